#pragma once
// The option lists of a KOB frame's display part ("Behindert", "Selektiv", the arrows and what they
// show...) as a table: one row per check-list item and the bits it stands for, walked by one codec
// to decode and encode and by the frame to show and read the lists. Frames differ in their rows,
// not in code.
//
// A row's item is checked exactly when (record[Byte] & Mask) == Value; a checked item writes Value
// into those bits. So a flag is one row (Value == Mask), an item with its opposite is two rows of
// one mask (Value 0 and Value == Mask), and a choice of several values of one field is a row per
// value. A row without a list holds bits that are always written and never read.
#include <QWidget>
#include <cstdint>
#include <span>

// The items of the display lists that the KOB frames share, in German and English: the arrows, what
// the indicator-driven arrows show, and what the busy display shows.
inline constexpr const char* kKobPfeileGerman[] = {"Pfeile QPX-gesteuert", "Pfeile PYR-gesteuert"};
inline constexpr const char* kKobPfeileEnglish[] = {"Arrows QPX-controlled", "Arrows PYR-controlled"};
inline constexpr const char* kKobPfeilePYRGerman[] = {"Richtung", "Weiterfahrt"};
inline constexpr const char* kKobPfeilePYREnglish[] = {"Direction", "Departure"};
inline constexpr const char* kKobBesetztGerman[] = {"\"Auss. Betr.\" / \"Sonderf.\"", "\"Ausser Betrieb\""};
inline constexpr const char* kKobBesetztEnglish[] = {"\"No Service\" / \"Spec. Drive\"", "\"No Service\""};

struct TKobOptionItem {
  int Byte;             // the record byte
  std::uint8_t Mask;    // the bits of the field
  std::uint8_t Value;   // the item's value of the field
  const char* List;     // objectName of the check list; null: Value is always written
  int Item;             // the item's position in its list
};

// The checked rows of a table: bit i for row i (a table holds at most 32 rows).
using TKobOptionChecks = std::uint32_t;

// The rows checked by the bytes of a record of `length` bytes (rows past it count as byte 0).
TKobOptionChecks KobDecodeOptions(std::span<const TKobOptionItem> rows, const std::uint8_t* record, int length);
// Ors the values of the checked rows and of the rows without a list into the record's bytes.
void KobEncodeOptions(std::span<const TKobOptionItem> rows, TKobOptionChecks checks, std::uint8_t* record, int length);
// Whether the row of a list's item is checked; false when the table has no such row.
bool KobOptionChecked(std::span<const TKobOptionItem> rows, TKobOptionChecks checks, const char* list, int item);

// The check lists of a frame: each row's item is checked by `checks`, and back. Lists the frame
// lacks and items beyond a list (an emptied list) are skipped; nothing raises an event.
void KobShowOptions(std::span<const TKobOptionItem> rows, TKobOptionChecks checks, QWidget* frame);
TKobOptionChecks KobReadOptions(std::span<const TKobOptionItem> rows, const QWidget* frame);
