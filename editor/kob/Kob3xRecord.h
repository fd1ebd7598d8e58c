#pragma once
// The records of the KOB frames with display options, two input pins and multi-purpose pins (the
// KOP30/KOP32 and KOP31/KOP33 editors), apart from their widgets.
//
// The frames differ in their tables, not in code: TKob3xTable gives a frame's byte layout (record
// length, default record, the option rows of its display part, the places of its input pins and
// multi-purpose pins, an option that takes pins for itself), its lists and texts, and the tables
// of its input pins (TKobPinScheme) and multi-purpose pins (TKobMultiPinFrame). The record codec
// and the frame (FrameKOB3x.h) walk it.
//
// The record: bytes 0-3 the KOB header, then the frame's bytes as its table places them, then
// the module data tail.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "kob/FrameKOB.h"
#include "kob/KobInputPin.h"
#include "kob/KobMultiPin.h"
#include "kob/KobOptionItems.h"

// An option of the display part that takes multi-purpose pins for itself: while its item is
// checked the pins keep code 0 and their code combos are locked; their stored codes and
// parameters are neither read nor written.
struct TKobPinTakeover {
  const char* List = nullptr;  // objectName of the option's check list; null: no such option
  int Item = 0;
  std::array<int, 2> Pins{};   // the pin numbers
};

// The items of a check list in both languages.
struct TKobListTexts {
  const char* Name;
  std::span<const char* const> German;
  std::span<const char* const> English;
};

struct TKob3xTable {
  const char* ProgId;                       // set by CreateWithLanguage
  int Length;                               // the record without the tail
  const char* DefaultData;                  // the default record as hex text
  const char* Prefix;                       // of the frame's own control names ("kob31_")
  const char* FloorText;                    // the floor-text edit until the host sets one
  std::span<const TKobOptionItem> Options;  // the display part's check-list items and bits
  TKobListTexts Modi;                       // the items of clbModi
  std::array<int, 2> InputPinNumbers;
  const TKobPinScheme* InputPins;           // with the places of the pins' bytes
  TKobMultiPinFrame MultiFrame;
  std::span<const TKobMultiPinSpec> MultiPins;  // in record order
  TKobPinTakeover Takeover;
};

struct TKob3xRecord {
  TKobHeader Header;
  TKobOptionChecks Options = 0;        // bit i: the table's option row i is checked
  std::array<TKobInputPin, 2> Inputs;  // the first and second input pin
  std::vector<TKobMultiPin> Multi;     // in the table's order

  // Missing bytes read as 0; nothing past `count` is read. No presets are applied; a pin that
  // the takeover holds loads as code 0, locked.
  static TKob3xRecord Decode(const TKob3xTable& table, const std::uint8_t* data, int count);
  // Whether the takeover option is checked.
  bool TakeoverChecked(const TKob3xTable& table) const;
  // The takeover rule of a click: while its option is checked, its pins select code 0 and are
  // locked (the controls of other codes keep their state); else they are free again.
  void ApplyTakeover(const TKob3xTable& table);
  // Rettung over Phase 1 on every pin. True when a multi-purpose pin's checked Phase-1 box was
  // cleared.
  bool ApplyEncodeRules();
  // The table's Length bytes.
  QByteArray Encode(const TKob3xTable& table) const;
};
