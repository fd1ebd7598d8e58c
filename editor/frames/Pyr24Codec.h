#pragma once
// The record of the PYR24 floor indicator, apart from the widgets.
//
// The record (26 bytes, then the module data tail):
//   0        floor 0 to 63 (a higher value loads as 0)
//   1        bits 0-1 door (0 A, 1 B, 2 C; 3 loads as A), bit 4 "Behinderten-GUW", bit 5 "kein
//            Feuerwehr-Haupttableau"; the other bits are written 0
//   2        written 0
//   3        left (bits 0-3) and right (bits 4-7) lift-control letter 0 A .. 7 H (8 to 15 load as A)
//   4        bit 0 mounting location (0 "Etage", 1 "Fahrkorb"), bit 1 acknowledgement (0 "LED",
//            1 "Lampe"); the other bits are written 0
//   5        written 0
//   6 + 2i   pin slot i (0 to 9): the function code in bits 0-4, option bits of codes 6 and 20 in
//            bits 5-7
//   7 + 2i   P, the parameter byte of pin slot i; its fields depend on the function code
//   26 on    module data tail
//
// Each of the 32 function codes has a row in one table: its names and the fields of its run-time
// panel. A field is described once (where its bits lie, its kind, its item list, its caption and
// where its control stands on the panel), and one codec walks the rows to decode and encode;
// only the rules of the fire code and of the input pins are code.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>

constexpr int kPyr24RecordLength = 26;
constexpr int kPyr24SlotCount = 10;
constexpr int kPyr24FunctionCount = 32;
// The most fields a function's panel holds.
constexpr int kPyr24MaxFields = 4;
// Slots 6 and 7 are input pins: their combos offer only these codes, item n standing for code n.
constexpr std::array<int, 12> kPyr24InputCodes = {0, 5, 7, 10, 11, 12, 13, 14, 15, 18, 21, 6};

// (value and (mask shifted left by shift)) shifted right by shift, as a byte.
std::uint8_t Pyr24GetBits(std::uint8_t value, int shift, std::uint8_t mask);

// The item lists of the frame; each language has its own texts.
enum class TPyr24List : std::uint8_t {
  None,
  BusNumbers,
  CallOptionNames,
  DirectionNames,
  FireOptionNames,
  InvertedInputNames,
  PrioOptionNames,
  QpxLetters,
  SelectiveNames,
  DoorNames,
  TavPortNumbers,
  SoftSwitchOptionNames,
  StatusOutputNames,
  RemoteInputNames,
};

// The texts of one language (0 German, 1 English; any other identifier: the German ones).
struct TPyr24Lists {
  QStringList PortFunctionNames;  // 32, index = code
  QStringList ParamLabels;
  QStringList BusNumbers;
  QStringList CallOptionNames;
  QStringList DirectionNames;
  QStringList FireOptionNames;
  QStringList InvertedInputNames;
  QStringList PrioOptionNames;
  QStringList QpxLetters;
  QStringList SelectiveNames;
  QStringList DoorNames;
  QStringList TavPortNumbers;
  QStringList SoftSwitchOptionNames;
  QStringList StatusOutputNames;  // 67
  QStringList RemoteInputNames;   // 26
  QString TavPortNote;

  static TPyr24Lists Build(int languageId);
  const QStringList& Items(TPyr24List list) const;
  // The names of a slot's combo items: the input list for slots 6 and 7, else all 32.
  QStringList ComboItems(int slot) const;
};

// How a field's control holds its value.
enum class TPyr24FieldKind : std::uint8_t {
  Single,  // check list "Input_", one item checked (tag 1); value: the item index
  Mask,    // check list "Input_", item i = bit i (tag 0); value: the bits
  Flag,    // one-item check list "Input_" (tag 0); value 0 or 1, stored as FlagValue
  Fire,    // the fire-recall list "Input_" (tag 0): items 0-4 bits 0-4, item 5 bit 7
  UpDown,  // "Input_UpDwn_" with its edit "Input_Edit_"; value: the position
  Combo,   // "Input_Cb_"; value: the item index, -1 when the stored value lies beyond the list
};

// One field of a function: where its bits lie and how its control looks.
struct TPyr24Field {
  TPyr24FieldKind Kind = TPyr24FieldKind::Single;
  std::uint8_t FieldDigit = 0;  // the name digits: "Input_" + slot + field digit + "_" + byte digit
  std::uint8_t ByteDigit = 1;   // 1: P, 0: the code byte
  std::uint8_t Shift = 0;       // the field's bits: (byte >> Shift) & Mask
  std::uint8_t Mask = 0xFF;
  TPyr24List Items = TPyr24List::None;
  const char* Caption = "";     // a caption of its own (the same in both languages), or
  int ParamLabel = -1;          // the item of ParamLabels (-1: Caption)
  int Top = 20;                 // pixels inside the panel
  int Height = 25;              // a combo's: the height of its drop-down list
  int Columns = 1;
  int Left = 5;
  int Width = 140;
  std::uint8_t Offset = 0;      // Single: value = bits - Offset (the TAV ports 62 to 69)
  std::uint8_t Fallback = 0;    // Single: the item of a value beyond the list
  std::uint8_t FlagValue = 1;   // Flag: the bits of a checked item
  std::uint8_t Max = 0;         // UpDown: the highest position
};

// One function code: its names and the fields of its panel.
struct TPyr24Function {
  const char* German;
  const char* English;
  std::span<const TPyr24Field> Fields;
  bool Note;  // the panel shows TavPortNote below its fields
};

const TPyr24Function& Pyr24Function(int code);
// The combo item of a code on a slot; -1 when the slot does not offer it.
int Pyr24ComboIndex(int slot, int code);
// The code of a combo item on a slot; -1 when there is no such item.
int Pyr24CodeOfItem(int slot, int item);
// The caption of a field in the given texts.
QString Pyr24FieldCaption(const TPyr24Field& field, const TPyr24Lists& lists);
// The number of items of a field's list (0 for up-downs).
int Pyr24ItemCount(const TPyr24Field& field);

// One pin slot as its controls hold it.
struct TPyr24Slot {
  int Code = 0;  // the function; -1 when the pin combo has no chosen item
  std::array<int, kPyr24MaxFields> Values{};  // per field of the function, in table order
  std::uint8_t LoadedCode = 0;  // the bytes as loaded: a combo whose value lies beyond its list
  std::uint8_t LoadedP = 0;     // keeps them

  // The slot as the decoder shows two loaded bytes. On slots 6 and 7 a code outside the input
  // list loads as "Keine Funktion".
  static TPyr24Slot Decode(int slot, std::uint8_t code, std::uint8_t p);
  // A function chosen in the pin combo: every field at 0 (first item, no bits, position 0).
  static TPyr24Slot Chosen(int code);
  // The code byte and P. A slot without a chosen function writes 0x00 0x00; a single-choice
  // field with no valid item writes item 0; fields never spill into other bits.
  std::array<std::uint8_t, 2> Encode() const;
  bool operator==(const TPyr24Slot&) const = default;
};

struct TRecordPYR24 {
  static constexpr int kLength = kPyr24RecordLength;
  static constexpr const char* kGuwDefault =
      "3F 00 00 00 01 00 08 00 08 01 08 02 08 03 08 04 08 05 0A 00 0C 00 09 00 0B 00";
  static constexpr const char* kKobPreset =
      "00 00 00 00 00 00 01 08 01 00 02 00 04 01 04 00 00 00 07 00 05 08 11 1F 06 FF ";

  int Floor = 0;            // 0..63
  int Door = 0;             // 0 A, 1 B, 2 C
  bool Behindert = false;   // CheckBox1
  bool KeinHaupttableau = false;  // CheckBox2
  int QpxLeft = 0;          // 0 A .. 7 H
  int QpxRight = 0;
  int Location = 0;         // 0 "Etage", 1 "Fahrkorb"
  int Confirmation = 0;     // 0 "LED", 1 "Lampe"
  std::array<TPyr24Slot, kPyr24SlotCount> Slots;

  // Reads bytes 0 to 25; missing bytes read as 0; nothing past `count` is read.
  static TRecordPYR24 Decode(const std::uint8_t* data, int count);
  // The 26 bytes; a value out of its range is written as 0.
  QByteArray Encode() const;
  bool operator==(const TRecordPYR24&) const = default;
};

// The EN81-76 rule on a check list: for every checked item whose text contains "EN81-76", the
// next item is unchecked when its text contains "Phase". True when an item was unchecked.
bool Pyr24ApplyRescueRule(const QStringList& texts, std::uint32_t& checks);

// The hex panel: the record in the lift control's numbering of 41 bytes.
struct TPyr24HexPanel {
  static constexpr const char* kUnused1 = "?? ?? ?? ?? ?? ??";
  static constexpr const char* kUnused2 = "?? ?? ?? ?? ?? ?? ?? ?? ??";
  QString Edit1;  // record bytes 0 to 5, pairs separated by one blank
  QString Edit3;  // record bytes 6 to 25

  static TPyr24HexPanel FromRecord(const QByteArray& record);
  // The record of the two fields: exactly 6 and 20 pairs of hex digits (blanks between them
  // are free); false for anything else.
  static bool ToRecord(const QString& edit1, const QString& edit3, QByteArray& record);
};
