#pragma once
// The lift functions a connector pin of the KOW03 and DUV02 modules can take, as one table.
//
// A pin stores one function code and two parameter bytes, P and X. Codes 0x00 to 0x48 are the
// positions 0 to 72 of the function list; position 73 ("keine Funktion") is code 0xFF; the codes
// 0x49 to 0xFE name no function. Each function brings a small panel of parameter controls that the
// editor creates at run time; every control fills a field of bits in P or in X. The table
// describes a function by its names, its direction label and one row per control, the way a
// network dissector describes a packet: which byte, which bits, the control's name and place, its
// item list and caption. One codec (PinCodec.h) and one panel builder (PinPanel.h) walk these
// rows; the editors differ only in a few rows (TPinProfile).
//
// Control names: a prefix by kind ("Input_UpDwn_" up-down with its edit "Input_Edit_",
// "Input_Cb_" combo box, "Input_Chb_" check box, "Input_" check list), the pin number in
// decimal, the field digit, "_" and the byte digit.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// The kinds of parameter control.
enum class TPinControl : std::uint8_t {
  UpDown,      // a number, 0 to Max
  SingleList,  // a check list with exactly one item checked: the item's index
  MaskList,    // a check list of independent items: item i is bit i
  CheckBox,    // one bit
  Combo,       // the chosen item's index
};

enum class TPinByte : std::uint8_t { P, X };

// The item lists a parameter control can offer (built per language, PinOptionLists).
enum class TPinList : std::uint8_t {
  None,
  DoorNames,
  DirectionNames,
  TravelTypeNames,
  ApproachNames,
  BusNumbers,
  GongDirectionNames,
  QpxLetters,
  BitNumbers,
  CodingNames,
  RemoteInputNames,
  StatusOutputNames,
  FaultNames,
  Count
};

// A text in German and English; a null English text is the German one.
struct TPinText {
  const char* German = nullptr;
  const char* English = nullptr;
  QString In(int languageId) const;
  bool IsSet() const { return German != nullptr; }
};

// One parameter control of a function's panel and the bits it fills.
struct TPinField {
  TPinControl Control = TPinControl::CheckBox;
  char Field = '0';      // field digit of the name
  char ByteDigit = '1';  // byte digit of the name
  TPinByte Byte = TPinByte::P;
  std::uint8_t Shift = 0;  // the field's bits: (byte >> Shift) & Mask
  std::uint8_t Mask = 1;
  std::uint8_t Offset = 0;  // stored value = item index + Offset (the gong direction: 1)
  TPinList Items = TPinList::None;
  int ParamLabel = -1;    // the caption (text of a check box) is this item of ParamLabels, else:
  TPinText Caption;       // the caption when the user chose the function
  TPinText LoadedCaption;  // the caption when the panel is rebuilt from module data; unset: Caption
  std::int16_t Left = 5;  // the control (for an up-down: its edit); a caption label stands 15 above
  std::int16_t Top = 20;
  std::int16_t Width = 140;
  std::int16_t Height = 25;
  std::uint8_t Columns = 0;  // check lists
  std::uint8_t Max = 0;      // up-downs: the range is 0 to Max

  // The name of the control on pin `pin`'s panel ("Input_Edit_" is the up-down's edit).
  QString Name(int pin) const;
  QString EditName(int pin) const;
  // The bits of the field within its byte.
  std::uint8_t Bits() const { return static_cast<std::uint8_t>(Mask << Shift); }
};

// A check box for one bit of P or X, 140 x 25 at left 5; its text is its caption.
constexpr TPinField PinCheckBox(char field, char byteDigit, TPinByte byte, int bit, TPinText text, int top,
                                TPinText loaded = {}) {
  TPinField f;
  f.Control = TPinControl::CheckBox;
  f.Field = field;
  f.ByteDigit = byteDigit;
  f.Byte = byte;
  f.Shift = static_cast<std::uint8_t>(bit);
  f.Mask = 1;
  f.Caption = text;
  f.LoadedCaption = loaded;
  f.Top = static_cast<std::int16_t>(top);
  return f;
}

constexpr int kMaxPinFields = 6;
constexpr int kPinFunctionCount = 74;      // positions 0 to 73
constexpr int kNoFunctionPosition = 73;    // "keine Funktion"
constexpr std::uint8_t kNoFunctionCode = 0xFF;

struct TPinFunction {
  std::uint8_t Code = kNoFunctionCode;
  TPinText Name;
  const char* Label = "-";  // "Input", "Output", "bi-directional" or "-"
  std::array<TPinField, kMaxPinFields> Fields{};
  int FieldCount = 0;

  std::span<const TPinField> Controls() const { return {Fields.data(), static_cast<std::size_t>(FieldCount)}; }
};

// The 74 functions in list order.
std::span<const TPinFunction> PinFunctions();
// The list position of a code; -1 for the codes that name no function.
int PinPositionOfCode(int code);
// The code of a list position 0 to 73.
std::uint8_t PinCodeOfPosition(int position);
// The direction label: as chosen ("Input", "Output") or as rebuilt from data ("input", "output");
// "bi-directional" and "-" read the same in both. "-" for a position outside the list.
QString PinDirectionLabel(int position, bool loaded);

// What a code that names no function becomes when a pin is loaded.
enum class TUnknownPinCode : std::uint8_t {
  KeepRaw,     // shown without a function, written back with its code, P and X unchanged
  NoFunction,  // shown and written as "keine Funktion": 0xFF, 0x00, 0x00
};

// A change of one editor to the shared table: the field with the same name digits of the
// function is replaced, a field with new digits is added.
struct TPinFieldChange {
  std::uint8_t Code;
  TPinField Field;
};

// The functions as one editor lays them out: the shared table with the editor's changes.
class TPinProfile {
 public:
  TPinProfile(std::span<const TPinFieldChange> changes, TUnknownPinCode unknown);
  // The KOW03 editor: the table as it stands, unknown codes kept.
  static const TPinProfile& Kow03();

  std::span<const TPinField> Fields(int position) const;
  TUnknownPinCode Unknown() const { return unknown_; }

 private:
  std::array<std::vector<TPinField>, kPinFunctionCount> fields_;
  TUnknownPinCode unknown_;
};

// The item lists and captions of the panels in one language.
struct TPinOptionLists {
  int LanguageId = 0;  // 0 German, 1 English
  QStringList PortFunctionNames;
  QStringList ParamLabels;
  std::array<QStringList, static_cast<std::size_t>(TPinList::Count)> Lists;

  // Built anew for 0 (German) or 1 (English); any other id gives the German lists.
  static TPinOptionLists Build(int languageId);
  const QStringList& Items(TPinList list) const { return Lists[static_cast<std::size_t>(list)]; }
  // The caption of a field in this language, as chosen or as loaded.
  QString Caption(const TPinField& field, bool loaded) const;
};
