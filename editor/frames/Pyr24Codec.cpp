// The record of the PYR24 floor indicator, apart from the widgets.
#include "frames/Pyr24Codec.h"

#include <algorithm>
#include <optional>

#include "win/HexConversions.h"

#include "RecordBytes.h"

namespace {
using K = TPyr24FieldKind;
using L = TPyr24List;

// ParamLabels items.
constexpr int kDownUp = 0;
// Each value indexes ParamLabels, so the order here must match the label lists in
// TPyr24Lists::Build.
constexpr int kFireRecall = 1;
constexpr int kSelective = 2;
constexpr int kDoor = 3;
constexpr int kFloor = 4;
// These two labels read the same in both languages.
constexpr int kPickUpDoor = 5;
constexpr int kPickUpFloor = 6;
constexpr int kUserGroup = 7;

// The fields of each function's panel, in the order the panel shows them.
constexpr TPyr24Field kLandingCall[] = {
    {.Kind = K::Single, .Mask = 0x07, .Items = L::BusNumbers, .Caption = "Bus:", .Height = 40, .Columns = 4},
    {.Kind = K::Single, .FieldDigit = 3, .Shift = 3, .Mask = 0x01, .Items = L::DirectionNames, .ParamLabel = kDownUp,
     .Top = 80, .Columns = 2},
    {.Kind = K::Mask, .FieldDigit = 4, .Shift = 4, .Mask = 0x03, .Items = L::CallOptionNames, .Caption = "Parameter:",
     .Top = 120, .Height = 40},
};
constexpr TPyr24Field kLandingRelease[] = {
    {.Kind = K::Single, .Items = L::BusNumbers, .Caption = "Bus: ", .Height = 40, .Columns = 4},
};
constexpr TPyr24Field kDirectionArrow[] = {
    {.Kind = K::Single, .Items = L::DirectionNames, .ParamLabel = kDownUp, .Columns = 2},
};
// Fallback 1 makes a direction outside the two items load as "Auf"/"Up".
constexpr TPyr24Field kForwardArrow[] = {
    {.Kind = K::Single, .Items = L::DirectionNames, .ParamLabel = kDownUp, .Columns = 2, .Fallback = 1},
};
// A Fire field decodes the whole byte itself, without Shift and Mask.
constexpr TPyr24Field kFireRecallFields[] = {
    {.Kind = K::Fire, .Items = L::FireOptionNames, .ParamLabel = kFireRecall, .Height = 112},
};
constexpr TPyr24Field kPrio[] = {
    {.Kind = K::Mask, .FieldDigit = 5, .ByteDigit = 0, .Shift = 5, .Mask = 0x07, .Items = L::PrioOptionNames,
     .Caption = "Optionen: ", .Height = 55},
    {.Kind = K::Mask, .Items = L::QpxLetters, .Caption = "QPX Mask", .Top = 100, .Height = 40, .Columns = 4},
};
constexpr TPyr24Field kLiftOff[] = {
    {.Kind = K::Flag, .Items = L::SelectiveNames, .ParamLabel = kSelective, .FlagValue = 0x01},
};
constexpr TPyr24Field kCarCall[] = {
    {.Kind = K::Single, .FieldDigit = 6, .Shift = 6, .Mask = 0x03, .Items = L::DoorNames, .ParamLabel = kDoor,
     .Columns = 3},
    {.Kind = K::UpDown, .Mask = 0x3F, .ParamLabel = kFloor, .Top = 60, .Height = 20, .Width = 30, .Max = 63},
};
constexpr TPyr24Field kDoorButton[] = {
    {.Kind = K::Single, .Items = L::DoorNames, .ParamLabel = kDoor, .Columns = 3},
};
constexpr TPyr24Field kFireService[] = {
    {.Kind = K::Flag, .Items = L::InvertedInputNames, .Caption = "Feuerwehr", .FlagValue = 0x08},
};
constexpr TPyr24Field kTavPort[] = {
    {.Kind = K::Single, .Items = L::TavPortNumbers, .Caption = "TAV: ", .Height = 65, .Columns = 2, .Offset = 62},
};
constexpr TPyr24Field kProgrammableOutput[] = {
    {.Kind = K::Combo, .Items = L::StatusOutputNames, .Caption = "Funktion:", .Height = 65},
};
constexpr TPyr24Field kSoftSwitch[] = {
    {.Kind = K::Mask, .FieldDigit = 6, .Shift = 6, .Mask = 0x03, .Items = L::SoftSwitchOptionNames,
     .Caption = "Soft Switch", .Height = 40},
    {.Kind = K::Combo, .Mask = 0x3F, .Items = L::RemoteInputNames, .Caption = "Spezial: ", .Top = 75, .Height = 65},
};
constexpr TPyr24Field kAttikaButton[] = {
    {.Kind = K::Single, .FieldDigit = 6, .Shift = 6, .Mask = 0x03, .Items = L::DoorNames, .ParamLabel = kPickUpDoor,
     .Columns = 3},
    {.Kind = K::UpDown, .Mask = 0x3F, .ParamLabel = kPickUpFloor, .Top = 60, .Height = 20, .Width = 30, .Max = 63},
};
constexpr TPyr24Field kBankCall[] = {
    {.Kind = K::Single, .Mask = 0x07, .Items = L::BusNumbers, .Caption = "Bus:", .Height = 40, .Columns = 4},
    {.Kind = K::Single, .FieldDigit = 7, .Shift = 7, .Mask = 0x01, .Items = L::DirectionNames, .ParamLabel = kDownUp,
     .Top = 80, .Columns = 2, .Width = 75},
    {.Kind = K::UpDown, .FieldDigit = 3, .Shift = 3, .Mask = 0x0F, .ParamLabel = kUserGroup, .Top = 80, .Left = 85,
     .Width = 30, .Max = 15},
    {.Kind = K::Mask, .FieldDigit = 6, .ByteDigit = 0, .Shift = 6, .Mask = 0x03, .Items = L::CallOptionNames,
     .Caption = "Parameter:", .Top = 120, .Height = 40},
};

// An empty field list; these functions show no parameters and write 0 as their parameter byte.
constexpr std::span<const TPyr24Field> None() { return {}; }

// The index is the function code, stored in the low five bits of the slot's code byte, so the 32
// entries cover codes 0-31.
const TPyr24Function kFunctions[kPyr24FunctionCount] = {
    {"Keine Funktion", "No Function", None(), false},
    {"KOB Außen-Drücker", "KOB Landing-Call", kLandingCall, false},
    {"KOB Außen-Freigabe", "KOB Landing-Call Release", kLandingRelease, false},
    {"KOB / GUW Richtung-Pfeil", "KOB GUW-Direction Arrow", kDirectionArrow, false},
    {"KOB Weiterfahrt-Pfeil", "KOB Forward-Drive Arrow", kForwardArrow, false},
    {"KOB Brandfall", "KOB Fire-Recall", kFireRecallFields, false},
    {"KOB Prio", "KOB Prio", kPrio, false},
    {"KOB Fernausschaltung", "KOB Lift-Off", kLiftOff, false},
    {"GUW Innen-Drücker", "GUW Car-Call", kCarCall, false},
    {"GUW Innen-Freigabe", "GUW Car-Call Release", None(), false},
    {"GUW Tür-Auf Taste", "GUW Door-Open Button", kDoorButton, false},
    {"GUW Tür-Zu Taste", "GUW Door-Close Button", kDoorButton, false},
    {"GUW Innen-Prio", "GUW Car-Priority", None(), false},
    {"GUW Lade-Taster", "GUW Loading-Button", kDoorButton, false},
    {"GUW Feuerwehr", "GUW Fire-Service", kFireService, false},
    {"GUW Ventilator", "GUW Fan", None(), false},
    {"TAV Port", "TAV Port", kTavPort, true},
    {"Programmierbarer Ausgang", "Programmable Output", kProgrammableOutput, false},
    {"KOB Soft Switch", "KOB Soft Switch", kSoftSwitch, false},
    {"KOB Attika-Taster", "KOB Attika-Button", kAttikaButton, false},
    {"KOB Banken-Ruf", "KOB Bank-Call", kBankCall, false},
    {"Außensteuerung AUS", "Außensteuerung AUS", None(), false},
    {"GUW 2. Innenfreigabe", "GUW 2. Innenfreigabe", None(), false},
    {"GUW Pin-34 Fkt", "GUW Pin-34 Fkt", None(), false},
    {"Funktion 1", "Funktion 1", None(), false},
    {"Funktion 2", "Funktion 2", None(), false},
    {"Funktion 3", "Funktion 3", None(), false},
    {"Funktion 4", "Funktion 4", None(), false},
    {"Funktion 5", "Funktion 5", None(), false},
    {"Funktion 6", "Funktion 6", None(), false},
    {"Funktion 7", "Funktion 7", None(), false},
    {"Funktion 8", "Funktion 8", None(), false},
};

// The 50 fixed status outputs; indexes 50 to 66 are "Funktion 1" to "Funktion 17".
constexpr const char* kStatusOutputs[] = {
    "Brandfall", "Feuerwehr", "Brandfall oder Feuerwehr", "Innen-Prio", "Außen Prio", "Innen- oder Außenprio",
    "Super-Prio", "Außer Betrieb", "Überlast", "Lademodus", "Ladezeit < 20s", "Besetzt-Anzeige",
    "Aufzug in Fahrt", "Gong abwärts", "Gong aufwärts", "Aufzug hier", "Inspektion", "Rückholung",
    "Inspektion oder Rückholung", "Sonder-Ausgang HEV", "Soft-Output 0", "Soft-Output 1",
    "Soft-Output 0 invertiert", "Soft-Output 1 invertiert", "linker Aufzug kommt", "rechter Aufzug kommt",
    "linker Aufzug hier", "rechter Aufzug hier", "GUW-Anzeige-0", "GUW-Anzeige-1", "GUW-Anzeige-2",
    "akust. Rufquittierung", "Besetzt(Sonderf+A-Betrieb)", "Überlast (blinkend)", "VIP-Modus", "Wartung",
    "YJX-Modus", "APRIO-Quitt. Pin2", "APRIO-Quitt. Pin3", "APRIO-Quitt. Pin4", "APRIO-Quitt. Pin5",
    "APRIO-Quitt. Pin6", "APRIO-Quitt. Pin7", "APRIO-Quitt. Pin8", "APRIO-Quitt. Pin9", "APRIO-Quitt. Pin11",
    "APRIO-Quitt. Pin12", "keine ARUF-Freigabe", "Brandfall Phase-1", "Liftboy-Modus aktiv",
};
// 50 named outputs plus "Funktion 1" to "Funktion 17" make 67.
constexpr int kStatusOutputCount = 67;
// 5 named entries, 16 "Remote Input" entries and 5 more make 26; each item's number prefix equals
// its index.
constexpr int kRemoteInputCount = 26;

QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

QStringList Numbers(int first, int last) {
  QStringList list;
  for (int n = first; n <= last; ++n) list << QString::number(n);
  return list;
}

// Item counts are fixed here, apart from the texts, so range checks in decoding and encoding do
// not depend on the language; they must match the lists Build makes.
int ItemCountOf(TPyr24List list) {
  switch (list) {
    case L::None: return 0;
    case L::BusNumbers: return 8;
    case L::CallOptionNames: return 2;
    case L::DirectionNames: return 2;
    case L::FireOptionNames: return 6;
    case L::InvertedInputNames: return 1;
    case L::PrioOptionNames: return 3;
    case L::QpxLetters: return 8;
    case L::SelectiveNames: return 1;
    case L::DoorNames: return 3;
    case L::TavPortNumbers: return 8;
    case L::SoftSwitchOptionNames: return 2;
    case L::StatusOutputNames: return kStatusOutputCount;
    case L::RemoteInputNames: return kRemoteInputCount;
  }
  return 0;
}

// Slots 6 and 7 offer only the functions in kPyr24InputCodes.
bool IsInputSlot(int slot) { return slot == 6 || slot == 7; }

// The fire-recall list: items 0-4 are bits 0-4, item 5 ("Brandfall Phase 1") is bit 7.
constexpr std::uint8_t kFirePhase1Bit = 0x80;
constexpr std::uint8_t kFireLowBits = 0x1F;
constexpr int kFirePhase1Item = 5;

// Turns a field's bits into the widget value: an item index, raw bits, a check state or a number.
int DecodeField(const TPyr24Field& f, std::uint8_t byte) {
  const int bits = Pyr24GetBits(byte, f.Shift, f.Mask);
  switch (f.Kind) {
    case K::Single: {
      // For the TAV port, bits 62-69 become items 0-7. Anything else falls back to f.Fallback.
      const int value = bits - f.Offset;
      return value >= 0 && value < ItemCountOf(f.Items) ? value : f.Fallback;
    }
    case K::Mask:
      return bits;
    case K::Flag:
      return bits == f.FlagValue ? 1 : 0;
    case K::Fire:
      // Without bit 7 a set bit 5 checks "Brandfall Phase 1" too.
      return (byte & kFireLowBits) | ((byte & (kFirePhase1Bit | 0x20)) ? (1 << kFirePhase1Item) : 0);
    case K::UpDown:
      // The up-down value is capped at Max, not masked again.
      return std::min<int>(bits, f.Max);
    case K::Combo:
      // A Combo value past the list becomes -1, and its loaded bits are kept on writing.
      return bits < ItemCountOf(f.Items) ? bits : -1;
  }
  return 0;
}

// The field's bits in its byte (already shifted into place).
std::uint8_t EncodeField(const TPyr24Field& f, int value, std::uint8_t loadedByte) {
  // Masks the value before shifting, so an oversized value cannot spill into a neighbouring
  // field's bits.
  const auto place = [&f](int bits) { return static_cast<std::uint8_t>((bits & f.Mask) << f.Shift); };
  switch (f.Kind) {
    case K::Single: {
      // An item outside the list writes item 0 plus Offset. For a TAV port that is 62.
      const int item = value >= 0 && value < ItemCountOf(f.Items) ? value : 0;
      return place(item + f.Offset);
    }
    case K::Mask:
      return place(value);
    case K::Flag:
      return value == 1 ? place(f.FlagValue) : 0;
    case K::Fire:
      // Item 5 goes to bit 7, so the value 0x21 writes 0x81.
      return static_cast<std::uint8_t>((value & kFireLowBits) | ((value >> kFirePhase1Item) & 1 ? kFirePhase1Bit : 0));
    case K::UpDown:
      return place(std::clamp<int>(value, 0, f.Max));
    case K::Combo:
      // A value beyond the list keeps the loaded bits.
      return value >= 0 && value < ItemCountOf(f.Items) ? place(value)
                                                         : static_cast<std::uint8_t>(loadedByte & (f.Mask << f.Shift));
  }
  return 0;
}
}  // namespace

// For example, 0xC5 with shift 6 and mask 0x03 gives 3.
std::uint8_t Pyr24GetBits(std::uint8_t value, int shift, std::uint8_t mask) {
  return static_cast<std::uint8_t>((value & (mask << shift)) >> shift);
}

// ---------------------------------------------------------------------------------------------
// Texts
TPyr24Lists TPyr24Lists::Build(int languageId) {
  // Only id 1 selects English; every other id gets German.
  const bool english = languageId == 1;
  TPyr24Lists l;
  // The names follow kFunctions in code order, so for an output slot the combo item equals the
  // function code.
  for (const TPyr24Function& f : kFunctions) l.PortFunctionNames << QString::fromUtf8(english ? f.English : f.German);
  l.ParamLabels = english ? Texts({"Down/Up:", "Fire Recall:", "Selective:", "Door:", "Floor:", "Abhol-Tür:",
                                   "Abhol-Etage:", "UserGr.:"})
                          : Texts({"Ab/Auf:", "Brandfall:", "Selektiv:", "Tür:", "Etage:", "Abhol-Tür:",
                                   "Abhol-Etage:", "NutzerGr.:"});
  l.BusNumbers = Numbers(0, 7);
  l.CallOptionNames = english ? Texts({"Preselect", "Disabled Mode"}) : Texts({"Selektiv", "Behindert"});
  l.DirectionNames = english ? Texts({"Down", "Up"}) : Texts({"Ab", "Auf"});
  l.FireOptionNames = english ? Texts({"Selective", "Reset", "Smoke Alarm", "Inverted Input", "EN81-76 Rescue",
                                       "Brandfall Phase 1"})
                              : Texts({"Selektiv", "Reset", "Rauch-Melder", "Invertierter Eingang", "EN81-76 Rettung",
                                       "Brandfall Phase 1"});
  l.InvertedInputNames = english ? Texts({"Inverted Input"}) : Texts({"Invertierter Eingang"});
  l.PrioOptionNames = english ? Texts({"Selective", "Secure", "Super Prio"}) : Texts({"Selektiv", "Secure", "Super Prio"});
  for (char c = 'A'; c <= 'H'; ++c) l.QpxLetters << QString(QLatin1Char(c));
  l.SelectiveNames = english ? Texts({"Selective"}) : Texts({"Selektiv"});
  l.DoorNames = Texts({"A", "B", "C"});
  // The numbers 62-69 match the Offset of the TAV port field.
  l.TavPortNumbers = Numbers(62, 69);
  l.SoftSwitchOptionNames = english ? Texts({"Inverted", "Automat. Repeat"}) : Texts({"Invertiert", "Automat. Wiederholung"});
  for (const char* text : kStatusOutputs) l.StatusOutputNames << QString::fromUtf8(text);
  // Only these two status outputs have English texts; the rest stay German in both languages.
  if (english) {
    l.StatusOutputNames[48] = QStringLiteral("Fireman Phase-1");
    l.StatusOutputNames[49] = QStringLiteral("Liftboy mode active");
  }
  // Pads the 50 named outputs with "Funktion 1" to "Funktion 17" up to kStatusOutputCount.
  for (int n = 1; l.StatusOutputNames.size() < kStatusOutputCount; ++n)
    l.StatusOutputNames << QStringLiteral("Funktion ") + QString::number(n);
  l.RemoteInputNames = Texts({"0 = Keine Funktion", "1 = Aussensteuerung Aus", "2 = Überlast", "3 = Custom", "4 = TOLVAN"});
  for (int n = 0; n < 16; ++n)
    l.RemoteInputNames << QString::number(n + 5) + QStringLiteral(" = Remote Input ") + QString::number(n);
  l.RemoteInputNames << Texts({"21 = Freischaltg. A-Ruf", "22 = ZOQ-Freigabe", "23 = Inspektions-Zugang",
                               "24 = Inspektions-Reset", "25 = Reserve 3"});
  // The runs of blanks break the lines in the narrow note.
  l.TavPortNote =
      english ? QStringLiteral("Use:                                 max. with one QLD.110       "
                               "no TAV with Port[56..67]   no HEV with Port[57..67]")
              : QStringLiteral("Verwendung:                   max. an einem QLD.110     "
                               "kein TAV mit Port[56..67]  kein HEV mit Port[57..67]");
  return l;
}

const QStringList& TPyr24Lists::Items(TPyr24List list) const {
  static const QStringList none;
  switch (list) {
    // Lists with no items share one empty list that lives for the whole run.
    case L::None: return none;
    case L::BusNumbers: return BusNumbers;
    case L::CallOptionNames: return CallOptionNames;
    case L::DirectionNames: return DirectionNames;
    case L::FireOptionNames: return FireOptionNames;
    case L::InvertedInputNames: return InvertedInputNames;
    case L::PrioOptionNames: return PrioOptionNames;
    case L::QpxLetters: return QpxLetters;
    case L::SelectiveNames: return SelectiveNames;
    case L::DoorNames: return DoorNames;
    case L::TavPortNumbers: return TavPortNumbers;
    case L::SoftSwitchOptionNames: return SoftSwitchOptionNames;
    case L::StatusOutputNames: return StatusOutputNames;
    case L::RemoteInputNames: return RemoteInputNames;
  }
  return none;
}

QStringList TPyr24Lists::ComboItems(int slot) const {
  if (!IsInputSlot(slot)) return PortFunctionNames;
  QStringList items;
  // A code past PortFunctionNames would give an empty item text.
  for (const int code : kPyr24InputCodes) items << PortFunctionNames.value(code);
  return items;
}

// ---------------------------------------------------------------------------------------------
// Functions
const TPyr24Function& Pyr24Function(int code) {
  // An out-of-range code gets "Keine Funktion", which has no fields.
  return kFunctions[code >= 0 && code < kPyr24FunctionCount ? code : 0];
}

int Pyr24ComboIndex(int slot, int code) {
  if (code < 0 || code >= kPyr24FunctionCount) return -1;
  // Output slots list every function, so the combo index is the code itself.
  if (!IsInputSlot(slot)) return code;
  const auto* found = std::find(kPyr24InputCodes.begin(), kPyr24InputCodes.end(), code);
  // For input slots the index is the code's position in kPyr24InputCodes; a code not there gives
  // -1.
  return found == kPyr24InputCodes.end() ? -1 : static_cast<int>(found - kPyr24InputCodes.begin());
}

int Pyr24CodeOfItem(int slot, int item) {
  if (IsInputSlot(slot))
    return item >= 0 && item < static_cast<int>(kPyr24InputCodes.size()) ? kPyr24InputCodes[static_cast<std::size_t>(item)] : -1;
  return item >= 0 && item < kPyr24FunctionCount ? item : -1;
}

QString Pyr24FieldCaption(const TPyr24Field& field, const TPyr24Lists& lists) {
  // A field with a ParamLabel of 0 or more shows the translated label. Others show their fixed
  // Caption.
  return field.ParamLabel >= 0 ? lists.ParamLabels.value(field.ParamLabel) : QString::fromUtf8(field.Caption);
}

int Pyr24ItemCount(const TPyr24Field& field) { return ItemCountOf(field.Items); }

// ---------------------------------------------------------------------------------------------
// Slots
TPyr24Slot TPyr24Slot::Decode(int slot, std::uint8_t code, std::uint8_t p) {
  TPyr24Slot s;
  // Bits 5-7 of the code byte are not part of the function; they belong to fields with ByteDigit
  // 0.
  const int function = code & 0x1F;
  if (Pyr24ComboIndex(slot, function) < 0) return s;  // "Keine Funktion", written 0x00 0x00
  s.Code = function;
  // The loaded bytes are kept so that a Combo value outside its list can write back its loaded
  // bits.
  s.LoadedCode = code;
  s.LoadedP = p;
  const auto fields = Pyr24Function(function).Fields;
  for (std::size_t i = 0; i < fields.size(); ++i)
    s.Values[i] = DecodeField(fields[i], fields[i].ByteDigit == 0 ? code : p);
  return s;
}

TPyr24Slot TPyr24Slot::Chosen(int code) {
  TPyr24Slot s;
  // A freshly chosen function starts with no loaded bytes, so its Combo fields write 0 for a value
  // outside their list.
  s.Code = code >= 0 && code < kPyr24FunctionCount ? code : -1;
  return s;
}

std::array<std::uint8_t, 2> TPyr24Slot::Encode() const {
  if (Code < 0 || Code >= kPyr24FunctionCount) return {0, 0};
  // The code byte starts with the function code; fields with ByteDigit 0 are ORed in above it.
  std::array<std::uint8_t, 2> bytes = {static_cast<std::uint8_t>(Code), 0};
  const auto fields = Pyr24Function(Code).Fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const TPyr24Field& f = fields[i];
    const std::size_t at = f.ByteDigit == 0 ? 0 : 1;
    bytes[at] |= EncodeField(f, Values[i], at == 0 ? LoadedCode : LoadedP);
  }
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// The record
TRecordPYR24 TRecordPYR24::Decode(const std::uint8_t* data, int count) {
  const auto b = RecordBytes<kLength>(data, count);
  TRecordPYR24 r;
  // A floor above 63 loads as 0, not capped at 63.
  r.Floor = b[0] <= 63 ? b[0] : 0;
  // Door 3 loads as door 0.
  r.Door = (b[1] & 0x03) == 3 ? 0 : b[1] & 0x03;
  r.Behindert = (b[1] & 0x10) != 0;
  r.KeinHaupttableau = (b[1] & 0x20) != 0;
  const int left = b[3] & 0x0F;
  const int right = b[3] >> 4;
  // Each QPX nibble of 8-15 loads as 0.
  r.QpxLeft = left < 8 ? left : 0;
  r.QpxRight = right < 8 ? right : 0;
  r.Location = b[4] & 0x01;
  r.Confirmation = (b[4] >> 1) & 0x01;
  // Slot i sits at bytes 6 + 2i and 7 + 2i: slot 0 at 6 and 7, slot 3 at 12 and 13.
  for (int i = 0; i < kPyr24SlotCount; ++i) r.Slots[static_cast<std::size_t>(i)] = TPyr24Slot::Decode(i, b[6 + 2 * i], b[7 + 2 * i]);
  return r;
}

QByteArray TRecordPYR24::Encode() const {
  const auto in = [](int value, int count) { return value >= 0 && value < count ? value : 0; };
  // Bytes 2 and 5 are never set, so they are always written as 0.
  QByteArray bytes(kPyr24RecordLength, '\0');
  bytes[0] = static_cast<char>(in(Floor, 64));
  bytes[1] = static_cast<char>(in(Door, 3) | (Behindert ? 0x10 : 0) | (KeinHaupttableau ? 0x20 : 0));
  bytes[3] = static_cast<char>(in(QpxLeft, 8) | (in(QpxRight, 8) << 4));
  // Location is bit 0 and Confirmation bit 1; any value outside 0-1 writes 0.
  bytes[4] = static_cast<char>(in(Location, 2) | (in(Confirmation, 2) << 1));
  for (int i = 0; i < kPyr24SlotCount; ++i) {
    const auto slot = Slots[static_cast<std::size_t>(i)].Encode();
    bytes[6 + 2 * i] = static_cast<char>(slot[0]);
    bytes[7 + 2 * i] = static_cast<char>(slot[1]);
  }
  return bytes;
}

// ---------------------------------------------------------------------------------------------
bool Pyr24ApplyRescueRule(const QStringList& texts, std::uint32_t& checks) {
  bool unchecked = false;
  const int n = std::min<int>(static_cast<int>(texts.size()), 32);
  for (int i = 0; i + 1 < n; ++i) {
    if (!((checks >> i) & 1u) || !texts[i].contains(QLatin1String("EN81-76"))) continue;
    // i + 1 is at most 31, so the shift stays inside 32 bits.
    const std::uint32_t next = std::uint32_t(1) << (i + 1);
    if ((checks & next) && texts[i + 1].contains(QLatin1String("Phase"))) {
      checks &= ~next;
      unchecked = true;
    }
  }
  return unchecked;
}

// ---------------------------------------------------------------------------------------------
namespace {
// Exactly `count` pairs of hex digits; blanks anywhere are skipped.
bool ReadPairs(const QString& text, int count, QByteArray& bytes) {
  // Only spaces are removed before the count check. Edit 1 must hold exactly 12 hex digits and
  // edit 3 exactly 40.
  if (QString(text).remove(QLatin1Char(' ')).size() != 2 * count) return false;
  const std::optional<QByteArray> read = HexStringToByteString(text);
  if (!read) return false;
  // Appends, so the two calls in ToRecord build the record in order.
  bytes += *read;
  return true;
}
}  // namespace

TPyr24HexPanel TPyr24HexPanel::FromRecord(const QByteArray& record) {
  QByteArray r = record.left(kPyr24RecordLength);
  // A short record is padded with zero bytes and a long one is cut, so the edits always show
  // kPyr24RecordLength bytes.
  r.append(QByteArray(kPyr24RecordLength - r.size(), '\0'));
  // The first six bytes go to one edit and the slot bytes to the other.
  return {StringToHex(r.left(6), true), StringToHex(r.mid(6), true)};
}

bool TPyr24HexPanel::ToRecord(const QString& edit1, const QString& edit3, QByteArray& record) {
  QByteArray bytes;
  // Edit 1 gives bytes 0-5 and edit 3 the 20 slot bytes. On any failure `record` stays untouched.
  if (!ReadPairs(edit1, 6, bytes) || !ReadPairs(edit3, 20, bytes)) return false;
  record = bytes;
  return true;
}
