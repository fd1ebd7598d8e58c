// The lift functions of the KOW03 and DUV02 pins, their panels and their item lists.
#include "pins/PinFunctions.h"

namespace {
using enum TPinControl;
using enum TPinByte;

// The direction labels of the functions. PinDirectionLabel compares a label with kIn and kOut to
// put a loaded one in lower case.
constexpr const char* kIn = "Input";
constexpr const char* kOut = "Output";
constexpr const char* kBi = "bi-directional";
// The same text PinDirectionLabel returns for a position outside the table.
constexpr const char* kNone = "-";

// The items of ParamLabels that the captions use.
constexpr int plPickupFloor = 4;
// Each pl value is a row index into kParamLabels. For example, plDoor 5 gives "Tür:" or "Door:",
// so these numbers and that table's order must change together.
constexpr int plDoor = 5;
constexpr int plFloor = 6;
constexpr int plUserGroup = 7;
constexpr int plDirection = 8;
constexpr int plFloorIndependent = 9;
constexpr int plDestinationFloor = 10;
constexpr int plOnlyUnlocked = 11;
constexpr int plInverted = 12;
constexpr int plWithAcknowledgement = 13;

// ---------------------------------------------------------------------------------------------
// The building blocks of the panels.

// F: the floor, P bits 0-5 (edit at 5, 20; up-down beside it).
constexpr TPinField Floor(int caption = plFloor) {
  // Mask 63 covers six bits and Max 63 lets the up-down reach every value they can hold. ValueOf
  // in the codec clamps any larger bits to Max.
  TPinField f;
  f.Control = UpDown;
  f.Field = '0';
  f.ByteDigit = '1';
  f.Mask = 63;
  f.ParamLabel = caption;
  f.Width = 30;
  f.Height = 20;
  f.Max = 63;
  return f;
}

// An up-down of its own.
constexpr TPinField Number(char field, char byteDigit, TPinByte byte, int max, int caption, int left, int top) {
  // Starts from Floor to inherit the up-down kind and size, then uses max as both mask and limit.
  // That only works for a max of the form 2^n - 1: 31 masks bits 0 to 4 of X. The max must also
  // fit in a byte.
  TPinField f = Floor(caption);
  f.Field = field;
  f.ByteDigit = byteDigit;
  f.Byte = byte;
  f.Mask = static_cast<std::uint8_t>(max);
  f.Max = static_cast<std::uint8_t>(max);
  f.Left = static_cast<std::int16_t>(left);
  f.Top = static_cast<std::int16_t>(top);
  return f;
}

// A single-choice list of two items in one row (D, R).
constexpr TPinField Choice(char field, char byteDigit, TPinByte byte, int bit, TPinList items, int caption, int top) {
  // One bit at Shift picks item 0 or item 1 of a two-item list, and Columns 2 lays the items side
  // by side. For Door, P bit 6 set gives item 1, "B".
  TPinField f;
  f.Control = SingleList;
  f.Field = field;
  f.ByteDigit = byteDigit;
  f.Byte = byte;
  f.Shift = static_cast<std::uint8_t>(bit);
  f.Mask = 1;
  f.Items = items;
  f.ParamLabel = caption;
  f.Top = static_cast<std::int16_t>(top);
  f.Columns = 2;
  return f;
}

// D: the door, P bit 6.
constexpr TPinField Door(int top = 60) { return Choice('6', '1', P, 6, TPinList::DoorNames, plDoor, top); }
// R: the direction, P bit 7.
constexpr TPinField Direction(int top = 100) { return Choice('7', '1', P, 7, TPinList::DirectionNames, plDirection, top); }

// The letters "A" to "H" in two rows of four: one letter, or a set of them.
constexpr TPinField Letters(TPinControl kind, char field, char byteDigit, TPinByte byte, int mask, TPinList items,
                            TPinText caption, int top) {
  // Height 40 with four columns gives two rows of four letters. For a MaskList, each mask bit is
  // one letter (0xFF for all eight). For a SingleList, the mask bounds the chosen index (7 for
  // indices 0 to 7).
  TPinField f;
  f.Control = kind;
  f.Field = field;
  f.ByteDigit = byteDigit;
  f.Byte = byte;
  f.Mask = static_cast<std::uint8_t>(mask);
  f.Items = items;
  f.Caption = caption;
  f.Top = static_cast<std::int16_t>(top);
  f.Height = 40;
  f.Columns = 4;
  return f;
}

// `loaded` is the caption TPinOptionLists::Caption uses after a load, when it is set; otherwise
// the normal text is shown.
constexpr TPinField Box(char field, char byteDigit, TPinByte byte, int bit, TPinText text, int top,
                        TPinText loaded = {}) {
  return PinCheckBox(field, byteDigit, byte, bit, text, top, loaded);
}

// The empty text is overridden by ParamLabel, which Caption checks first whenever it is 0 or more.
constexpr TPinField LabelBox(char field, char byteDigit, TPinByte byte, int bit, int caption, int top) {
  TPinField f = Box(field, byteDigit, byte, bit, {}, top);
  f.ParamLabel = caption;
  return f;
}

// B(text, top): the flag in P bit 7.
constexpr TPinField Flag(TPinText text, int top, TPinText loaded = {}) { return Box('7', '1', P, 7, text, top, loaded); }
// The same P bit 7 flag, captioned from a kParamLabels row instead of its own text.
constexpr TPinField Flag(int caption, int top) { return LabelBox('7', '1', P, 7, caption, top); }

// A combo box: the chosen item's index plus the offset.
constexpr TPinField ItemCombo(char field, char byteDigit, TPinByte byte, int shift, int mask, TPinList items,
                          TPinText caption, int top, TPinText loaded = {}) {
  // The stored bits are the chosen index plus Offset, masked at Shift. Example: Coding of 0x2F at
  // P shift 6, mask 3, with P = 0x80 gives (0x80 >> 6) & 3 = 2, which is "GRAY".
  TPinField f;
  f.Control = TPinControl::Combo;
  f.Field = field;
  f.ByteDigit = byteDigit;
  f.Byte = byte;
  f.Shift = static_cast<std::uint8_t>(shift);
  f.Mask = static_cast<std::uint8_t>(mask);
  f.Items = items;
  f.Caption = caption;
  f.LoadedCaption = loaded;
  f.Top = static_cast<std::int16_t>(top);
  return f;
}

// Copies the fields into Fields in the given order. FieldCount ends as their number, and that
// order is the order of the values in TPinState.
constexpr TPinFunction Fn(std::uint8_t code, const char* german, const char* english, const char* label,
                          std::initializer_list<TPinField> fields = {}) {
  TPinFunction f;
  f.Code = code;
  f.Name = {german, english};
  f.Label = label;
  for (const TPinField& field : fields) f.Fields[static_cast<std::size_t>(f.FieldCount++)] = field;
  return f;
}

// Recurring captions.
constexpr TPinText kOverridesLocking{"umgeht IRUF-Sperre", "overrides car call locking"};
// With English null, TPinText::In falls back to the German text, so "invers" shows in both
// languages.
constexpr TPinText kInvers{"invers", nullptr};
constexpr TPinText kSwapInput{"Türtausch-Eingang beachten", "observe door-swap input"};
constexpr TPinText kOpenOtherDoor{"nach 5s andere Tür öffnen", "after 5 sec open other door"};
constexpr TPinText kBothDoors{"wirkt auf beide Türen (Türkopplung)", "operates on both doors (door coupling)"};
constexpr TPinText kFunction{"Funktion:", "Function:"};

// Recurring panels.
constexpr TPinField kQpxSet = Letters(MaskList, '0', '1', X, 0xFF, TPinList::QpxLetters, {"QPX:", nullptr}, 138);
// Offset 1 makes the first item, "auf", store 1. With mask 3, stored bits 0 give index -1, which
// ValueOf turns into kNoPinValue. ParamLabel is set afterwards because ItemCombo takes only a text
// caption.
constexpr TPinField kGong = [] {
  TPinField f = ItemCombo('2', '0', X, 0, 3, TPinList::GongDirectionNames, {}, 140);
  f.ParamLabel = plDirection;
  f.Offset = 1;
  return f;
}();

// ---------------------------------------------------------------------------------------------
// The functions, in list order.
constexpr TPinFunction kFunctions[kPinFunctionCount] = {
    Fn(0x00, "Außenruf", "Landing call", kBi, {Floor(), Door(), Direction()}),
    Fn(0x01, "TAV-Port[70]", "TAV-Port[70]", kBi),
    Fn(0x02, "TAV-Port[71]", "TAV-Port[71]", kBi),
    Fn(0x03, "Fahrtrichtung AUF", "Drive direction Up", kOut),
    Fn(0x04, "Fahrtrichtung AB", "Drive direction Down", kOut),
    Fn(0x05, "Weiterfahrt AUF", "Departure direction Up", kOut, {Floor(), Flag(plFloorIndependent, 60)}),
    Fn(0x06, "Weiterfahrt AB", "Departure direction Down", kOut, {Floor(), Flag(plFloorIndependent, 60)}),
    Fn(0x07, "Fernabschaltung", "Lift-Off", kIn,
       {Flag({"selektiv", "selective"}, 20),
        Letters(SingleList, '0', '1', P, 7, TPinList::QpxLetters, {"selektiv:", "selective:"}, 60)}),
    Fn(0x08, "Außenprio", "Landing Priority", kIn,
       {Floor(), Door(), Flag({"mit Sicherheitsoption", "Secure mode"}, 90), kQpxSet}),
    Fn(0x09, "Außenprio Super", "Super Landing Priority", kIn, {Floor(), Door(), kQpxSet}),
    Fn(0x0A, "PYR-Bit", "PYR-Bit", kOut,
       {ItemCombo('0', '1', P, 0, 7, TPinList::BitNumbers, {"Bit-Nummer:", "Bit number:"}, 20)}),
    Fn(0x0B, "Außensteuerung AUS", "Landing Calls Off", kIn),
    Fn(0x0C, "Brandmelder", "Fire Alarm", kIn,
       {Floor(), Door(), Box('6', '2', X, 6, {"invers", "NC"}, 100, kInvers),
        Box('5', '2', X, 5, {"Brandfall Phase 1", "Fireman Phase 1"}, 120),
        Box('4', '2', X, 4, {"EN81-76 Rettung", "EN81-76 Evacuation"}, 140)}),
    Fn(0x0D, "Rauchmelder", "Smoke Alarm", kIn, {Floor(), Door()}),
    Fn(0x0E, "Brandfall-Reset", "Fire Alarm Reset", kIn),
    Fn(0x0F, "Ladetaster", "Loading mode switch", kBi, {Floor(), Door(), Flag(plFloorIndependent, 90)}),
    Fn(0x10, "Aufzug hier", "Lift in floor", kOut, {Floor(), LabelBox('6', '1', P, 6, plOnlyUnlocked, 60)}),
    Fn(0x11, "Türauf-Taster", "DOB Door Open Button", kBi,
       {Floor(), Door(), Flag(plFloorIndependent, 90),
        Box('0', '2', X, 0, kOpenOtherDoor, 115, {kOpenOtherDoor.German, "after 5sec open other door"}),
        Box('1', '2', X, 1, kSwapInput, 140)}),
    Fn(0x12, "Türzu-Taster", "DCB Door Close Button", kBi,
       {Floor(), Door(), Flag(plFloorIndependent, 90), Box('0', '2', X, 0, kBothDoors, 115),
        Box('1', '2', X, 1, kSwapInput, 140)}),
    Fn(0x13, "Innenruf", "Car call", kBi,
       {Floor(), Door(), Flag(kOverridesLocking, 90, {kOverridesLocking.German, kOverridesLocking.German})}),
    Fn(0x14, "ZOQ-Taster", "ZOQ Button", kBi, {Floor(), Door()}),
    Fn(0x15, "Progr. Ausgang", "Programmable Output", kOut,
       {ItemCombo('0', '1', P, 0, 0xFF, TPinList::StatusOutputNames, kFunction, 20),
        Box('6', '2', X, 6, kInvers, 60, {"invers", "inverted"})}),
    Fn(0x16, "Tür öffnet", "Door Opening", kOut, {Floor(), Door(), Flag(plFloorIndependent, 90)}),
    Fn(0x17, "Tür schließt", "Door Closing", kOut, {Floor(), Door(), Flag(plFloorIndependent, 90)}),
    Fn(0x18, "Tür öffnet/schließt", "Door Opening/Closing", kOut, {Floor(), Door(), Flag(plFloorIndependent, 90)}),
    Fn(0x19, "Tür ist offen", "Door is Open", kOut, {Floor(), Door(), Flag(plFloorIndependent, 90)}),
    Fn(0x1A, "Tür war offen", "Door been opened", kOut, {Floor(), Door(), Flag(plFloorIndependent, 90)}),
    Fn(0x1B, "Innenprio", "Car Priority", kIn, {Door(20)}),
    Fn(0x1C, "Innenruf (behindert)", "Car call (handicapped)", kBi, {Floor(), Door(), Flag(kOverridesLocking, 90)}),
    Fn(0x1D, "Etagenstand-Anzeige", "Floor Position Indicator", kOut, {Floor(), Flag(plInverted, 60)}),
    Fn(0x1E, "Kabinenlüfter", "Car Ventilator", kBi, {LabelBox('0', '1', P, 0, plWithAcknowledgement, 20)}),
    Fn(0x1F, "Vorraumüberwachung", "Landing Monitoring", kIn,
       {Floor(), Door(), Flag(plFloorIndependent, 90),
        Box('0', '2', X, 0, {"wirkt nicht beim Schließen", "disable during closing"}, 120)}),
    Fn(0x20, "Attika-Ruf", "Penthouse Call", kBi,
       {Floor(plDestinationFloor), Door(), Number('0', '2', X, 63, plPickupFloor, 5, 100),
        Choice('6', '2', X, 6, TPinList::DoorNames, plDoor, 140)}),
    Fn(0x21, "Banken-Ruf", "Bank Call", kBi,
       {Floor(), Number('0', '2', X, 31, plUserGroup, 75, 20), Door(), Direction()}),
    Fn(0x22, "Soft-Switch", "Soft Switch", kIn,
       {Floor(), Door(), ItemCombo('0', '2', X, 0, 63, TPinList::RemoteInputNames, kFunction, 100),
        Box('6', '2', X, 6, kInvers, 130), Box('7', '2', X, 7, {"auto", nullptr}, 150)}),
    Fn(0x23, "Ziel-Etagen-Anzeige", "Destination Floor Display", kOut, {Floor()}),
    Fn(0x24, "Sende-Innenruf", "Passenger-less Car Call", kBi, {Floor(), Door(), Flag(kOverridesLocking, 90)}),
    Fn(0x25, "Außenruf(selektiv)", "Landing Call (selective)", kBi,
       {Floor(), Door(), Direction(),
        Letters(SingleList, '0', '7', X, 7, TPinList::BusNumbers, {"Bus:", nullptr}, 138)}),
    Fn(0x26, "Außenruf(behindert)", "Landing Call (handicapped)", kBi, {Floor(), Door(), Direction()}),
    Fn(0x27, "Außenruf(durch Sperre)", "Landing Call (by locking)", kBi, {Floor(), Door(), Direction()}),
    Fn(0x28, "Rufe löschen & öffnen", "Clear Calls and Open Door", kBi,
       {Floor(), Door(), Flag({"etagen-unabhängig", "Floor independent"}, 90)}),
    Fn(0x29, "Tür geschlossen", "Door Closed", kOut, {Floor(), Door(), Flag(plFloorIndependent, 90)}),
    Fn(0x2A, "Drehtür geschlossen", "Manual Door Closed", kOut, {Floor(), Door(), Flag(plFloorIndependent, 90)}),
    Fn(0x2B, "Drehtür offen", "Manual Door Open", kOut, {Floor(), Door(), Flag(plFloorIndependent, 90)}),
    Fn(0x2C, "Innen-Gong", "Car Chime", kOut, {Floor(), Door(), Flag(plFloorIndependent, 90), kGong}),
    Fn(0x2D, "Außen-Gong", "Landing Chime", kOut, {Floor(), Door(), Flag(plFloorIndependent, 90), kGong}),
    Fn(0x2E, "Feuerwehr-Schlüssel", "Fireman’s Key", kIn, {Box('6', '2', X, 6, kInvers, 20, {"invers", "NC"})}),
    Fn(0x2F, "Zieletagen-Bit", "Target Floor Bit", kOut,
       {ItemCombo('0', '1', P, 0, 15, TPinList::BitNumbers, {"Bit-Nummer:", "Bit nubmer:"}, 20,
              {"Bit-Nummer:", "Bit number:"}),
        ItemCombo('1', '1', P, 6, 3, TPinList::CodingNames, {"Kodierung:", "Coding:"}, 70)}),
    Fn(0x30, "PYR-Innenruf", "PYR Car Call / Ack.", kBi, {Floor(), Door(), Flag(kOverridesLocking, 90)}),
    Fn(0x31, "Türöffnung ohne Attika", "Door opening (w/o Attika)", kOut, {Floor(), Door()}),
    Fn(0x32, "Zieletagen-Fahrt", "Target-Floor Arrival", kOut,
       {Floor(), ItemCombo('0', '1', X, 0, 7, TPinList::TravelTypeNames, {"Fahrttyp:", nullptr}, 60),
        ItemCombo('1', '1', P, 6, 3, TPinList::ApproachNames, {"Richtung:", nullptr}, 100)}),
    Fn(0x33, "Eingang ZOQ-Freigabe", "Input ZOQ-Request", kIn, {Floor(), Door()}),
    Fn(0x34, "Ausgang ZOQ-Quittung", "Output ZOQ-Acknowledgement", kOut, {Floor(), Door()}),
    Fn(0x35, "Türtausch bei Innenruf", "Door-swap", kIn),
    Fn(0x36, "Einzelstörmeldung", "Single Fault Announcement", kOut,
       {ItemCombo('0', '1', P, 0, 127, TPinList::FaultNames, {"Meldung:", "Fault / Event:"}, 20,
              {"Störmeldung:", "Störmeldung:"})}),
    Fn(0x37, "Einzelstörmeldung-Reset", "Single Fault Announce Reset", kBi),
    Fn(0x38, "Außenruf Tür-C", "Landing Call Door-C", kBi, {Floor(), Direction(60)}),
    Fn(0x39, "Innenruf Tür-C", "Car Call Door-C", kBi, {Floor(), Flag(kOverridesLocking, 100)}),
    Fn(0x3A, "Türauf-Taster Tür-C", "DOB Door Open Button Door-C", kBi, {Floor(), Flag(plFloorIndependent, 60)}),
    Fn(0x3B, "Türzu-Taster Tür-C", "DCB Door Close Button Door-C", kBi, {Floor(), Flag(plFloorIndependent, 60)}),
    Fn(0x3C, "Türauf-Taster (behindert)", "DOB (Handicapped)", kBi,
       {Floor(), Door(), Flag(plFloorIndependent, 90),
        Box('0', '2', X, 0, {kOpenOtherDoor.German, "After 5 sec open other door"}, 115, kOpenOtherDoor),
        Box('1', '2', X, 1, kSwapInput, 140)}),
    Fn(0x3D, "Türzu-Taster (behindert)", "DCB (Handicapped)", kBi,
       {Floor(), Door(), Flag(plFloorIndependent, 90), Box('0', '2', X, 0, kBothDoors, 115),
        Box('1', '2', X, 1, kSwapInput, 140)}),
    Fn(0x3E, "Türauf-Taster Tür-C (behindert)", "DOB Door-C (Handicapped)", kBi,
       {Floor(), Flag(plFloorIndependent, 60)}),
    Fn(0x3F, "Türzu-Taster Tür-C (behindert)", "DCB Door-C (Handicapped)", kBi,
       {Floor(), Flag(plFloorIndependent, 60)}),
    Fn(0x40, "Bestätigung Außenruf", "Aux. Landing Call Confirmation", kIn, {Floor(), Door()}),
    Fn(0x41, "Bestätigung Innenruf", "Aux. Car Call Confirmation", kIn, {Floor(), Door()}),
    Fn(0x42, "Liftboy-Schlüssel", "Liftboy-Key", kIn),
    Fn(0x43, "Funktion 1", "Function 1", kNone),
    Fn(0x44, "Funktion 2", "Function 2", kNone),
    Fn(0x45, "Funktion 3", "Function 3", kNone),
    Fn(0x46, "Funktion 4", "Function 4", kNone),
    Fn(0x47, "Funktion 5", "Function 5", kNone),
    Fn(0x48, "Funktion 6", "Function 6", kNone),
    Fn(kNoFunctionCode, "keine Funktion", "no Function", kNone),
};

// ---------------------------------------------------------------------------------------------
// The item lists.
struct TListTexts {
  // Selects the entry of TPinOptionLists::Lists that Build fills from this row.
  TPinList List;
  std::initializer_list<const char*> German;
  // Build uses German whenever English is empty.
  std::initializer_list<const char*> English;  // empty: as German
};

// Each English list has as many items as its German one, so item counts do not depend on the
// language. The codec counts items from Build(0).
const TListTexts kSmallLists[] = {
    {TPinList::DoorNames, {"A", "B"}, {}},
    {TPinList::DirectionNames, {"Auf", "Ab"}, {"up", "down"}},
    {TPinList::TravelTypeNames,
     {"für alle Fahrttypen", "nur für Normalfahrt", "nur für Parkfahrt", "nur für Rücksendefahrt"},
     {"for all travel types", "only for normal travel", "only for parking travel", "only for return travel"}},
    {TPinList::ApproachNames,
     {"aus jeder Richtung kommend", "von unterhalb kommend", "von oberhalb kommend"},
     {"coming from any direction", "coming from below", "coming from above"}},
    {TPinList::BusNumbers, {"0", "1", "2", "3", "4", "5", "6", "7"}, {}},
    {TPinList::GongDirectionNames, {"auf", "ab", "richtungsunabhängig"}, {}},
    {TPinList::QpxLetters, {"A", "B", "C", "D", "E", "F", "G", "H"}, {}},
    {TPinList::BitNumbers, {"0", "1", "2", "3", "4", "5"}, {}},
    {TPinList::CodingNames, {"HEX", "HEX+1", "GRAY", "GRAY+1"}, {}},
};

// Row i becomes ParamLabels[i] in Build, which is the row a field's ParamLabel selects. Column 0
// is German and column 1 is English.
constexpr const char* kParamLabels[][2] = {
    {"Ab/Auf:", "Down/Up:"},
    {"Brandfall:", "Fire Recall:"},
    {"Selektiv:", "QPX selective:"},
    {"Abhol-Tür:", "Door:"},
    {"Abhol-Etage:", "Floor:"},
    {"Tür:", "Door:"},
    {"Etage:", "Floor:"},
    {"NutzerGr.:", "UserGr.:"},
    {"Richtung:", "Direction"},
    {"etagen-unabhängig", "Floor independent"},
    {"Ziel-Etage", "Destination-Floor"},
    {"nur wenn entriegelt", "only when unlocked"},
    {"invertiert", "inverted"},
    {"mit Quittung", "with acknowlegement"},
};

// The soft-switch functions; items 5 to 20 are the remote inputs 0 to 15 in both languages.
constexpr const char* kRemoteInputsHead[][2] = {
    {"0 = Keine Funktion", "0 = no Function"},
    {"1 = Aussensteuerung Aus", "1 = landing calls off"},
    {"2 = Überlast", "2 = overload"},
    {"3 = Custom", "3 = Custom"},
    {"4 = TOLVAN", "4 = TOLVAN"},
};
// Follows the five head items and the sixteen generated remote inputs (5 to 20), so each item's
// index equals its leading number, from 0 to 25.
constexpr const char* kRemoteInputsTail[][2] = {
    {"21 = Freischaltg. A-Ruf", "21 = Freischaltg. A-Ruf"},
    {"22 = ZOQ-Freigabe", "22 = ZOQ-Release"},
    {"23 = Inspektions-Zugang", "23 = Inspection access"},
    {"24 = Inspektions-Reset", "24 = inspection reset"},
    {"25 = Reserve 3", "25 = Reserve 3"},
};

// The status signals of a programmable output; then "Funktion 1" to "Funktion 5".
constexpr const char* kStatusOutputs[][2] = {
    {"Brandfall aktiv", "fire recall active"},
    {"Feuerwehrfahrt aktiv", "fireman service active"},
    {"Brandfall / Feuerwehr aktiv", "fire recall or fireman service"},
    {"Innenprio aktiv", "car priority (not super)"},
    {"Außenprio aktiv ", "landing priority (not super)"},
    {"Innen- / Außenprio aktiv", "car/landing or super prio"},
    {"Außenprio Super aktiv", "super priority"},
    {"Außer Betrieb", "out of order"},
    {"Überlast", "overload"},
    {"Lademodus aktiv", "loading mode active"},
    {"Lademodus aktiv,Ladezeit < 20s", "loading time expires in 20s"},
    {"Besetzt", "occupied (out of order or loading)"},
    {"Eine Tür offen", "any door open"},
    {"Aufzug in Fahrt", "lift is driving"},
    {"CUSTOM Bit", "custom control"},
    {"Außenruf-Freigabe primär", "landing call enable"},
    {"Innenruf-Freigabe primär", "car call enable"},
    {"Soft-Output 0", "soft-output 0"},
    {"Soft-Output 1", "soft-output 1"},
    {"Inspektion aktiv", "inspection"},
    {"Rückholung aktiv", "auxiliary"},
    {"Inspekt. oder Rückholung aktiv", "inspection or auxiliary"},
    {"Klick für Innenrufe", "car call click"},
    {"Klick für Außenrufe", "landing call click"},
    {"Klick für Außen- u. Innenrufe", "car/landing call click"},
    {"Klick für alle Fahrkorb-Taster", "COP button click"},
    {"Klick für alle Taster-Arten", "all button click"},
    {"Innenruf-Freigabe sekundär", "secundary car call enable"},
    {"Status: Außensteuerung AUS", "status: landing calls off"},
    {"Fehler: ZKW-Laufzeitüberwachung", "DRM error"},
    {"Fehler: ZKW-Nothalt", "emergency stop error"},
    {"Status: Fernabschaltung aktiv", "lift-off"},
    {"Status: Volllast", "full-load"},
    {"Status: Evakuierung", "evacuation"},
    {"Soft-Output 0 inv.", "inverted soft-output 0"},
    {"Soft-Output 1 inv.", "inverted doft-output 1"},
    {"Überlast blinkend", "blinking overload"},
    {"Tür blockiert", "door blocked"},
    {"Leerlast", "car empty"},
    {"VIP-Modus", "VIP mode active"},
    {"Wartung", "service mode active"},
    {"YJX-Modus", "YJX mode active"},
    {"Eine Tür geöffnet", "one door opened"},
    {"alle Türen geschlossen", "all doors closed"},
    {"Parkfahrt", "parking drive active"},
    {"Rücksendefahrt", "homing drive active"},
    {"Außenruf vorhanden", "landing call entered"},
    {"Innenruf vorhanden", "car call entered"},
    {"A- o. I-Ruf vorhanden", "car/landing call entered"},
    {"Tür-A existiert in Etage", "door-A exists in current floor"},
    {"Tür-B existiert in Etage", "door-B exists in current floor"},
    {"Tür-C existiert in Etage", "door-C exists in current floor"},
    {"Brandfall Phase-1", "Fireman Phase-1"},
};
// The number of "Funktion n" items appended after the status outputs.
constexpr int kStatusFunctions = 5;

// The faults by number, the same in both languages; the numbers not listed read "-".
struct TFault {
  // The fault's number, which is also its index in the fault list.
  int Number;
  const char* Text;
};
// The fault list has entries 0 to 81, so every Number in kFaults must be below this count for
// Build's indexed write.
constexpr int kFaultCount = 82;
// The Single Fault Announcement combo stores index + 0 with mask 127, so stored values 82 to 127
// fall outside the list and leave it without a value.
constexpr TFault kFaults[] = {
    {3, "#3: Nothalt"},
    {4, "#4: QPX Reset ausgelöst"},
    {9, "#9: offener Türkontakt"},
    {10, "#10: Ziel verfehlt"},
    {11, "#11: Türöffnungs-Fehler"},
    {12, "#12: Türschließ-Fehler"},
    {13, "#13: Sperrmittelfehler"},
    {14, "#14: Anfahrfehler"},
    {15, "#15: Laufzeitfehler"},
    {16, "#16: Position außerhalb Schacht"},
    {17, "#17: Kabinen-Kommunikation"},
    {18, "#18: Geschw. > 80% Vn in Endetage"},
    {19, "#19: Zone verloren"},
    {20, "#20: Bremsenfehler"},
    {21, "#21: Motortemperatur"},
    {22, "#22: Zwangshalt"},
    {23, "#23: Notendschalter"},
    {24, "#24: Türfehler"},
    {25, "#25: Schützüberwachung"},
    {26, "#26: SONDER-IOPORT"},
    {27, "#27: rutscht aus Bündigzone"},
    {28, "#28: rutscht aus Türzone"},
    {31, "#31: Startabbruch"},
    {32, "#32: Stoppabbruch"},
    {33, "#33: Nachholfehler"},
    {34, "#34: Umgehungsfehler"},
    {35, "#35: Riegelfehler"},
    {36, "#36: Kabinenlichtfehler"},
    {37, "#37: Reglerfehler"},
    {39, "#39: Unterbrechung Sicherheits-LG"},
    {40, "#40: Fehler Sicherheits-LG"},
    {41, "#41: serielle Reglerverbindung fehlt"},
    {42, "#42: serielle Reglerverbindung schlecht"},
    {43, "#43: USV-Fehler"},
    {46, "#46: unerwarteter Stopp (seriell)"},
    {47, "#47: ASV-Fehler"},
    {48, "#48: Maschinenraumtemperatur"},
    {49, "#49: Übergeschw. Inspekt./Rückh."},
    {50, "#50: Schnellstart-Türschalterfehler"},
    {51, "#51: Zonenfehler"},
    {52, "#52: SHK-Überbrückung"},
    {53, "#53: RQD-Kommunikationsfehler"},
    {55, "#55: Geberrichtung falsch"},
    {56, "#56: Zusatzbremse-Fehler"},
    {57, "#57: Nachholungszeit-Fehler"},
    {58, "#58: Seildehnung zu groß (E/A-Port)"},
    {59, "#59: VTX-Kommunikation"},
    {60, "#60: Onboard-Batteriefehler"},
    {61, "#61: User-Fehler 1"},
    {62, "#62: User-Fehler 2"},
    {63, "#63: User-Fehler 3"},
    {64, "#64: Antriebsfehler"},
    {66, "#66: UCM-A3 Fehler"},
    {67, "#67: UCM-A3 Fahrtfehler"},
    {68, "#68: Festhaltevorrichtung"},
    {69, "#69: Inspekt.-Vorendschalter"},
    {70, "#70: Nachholung > 10x"},
    {71, "#71: Absinkschutzfehler"},
    {72, "#72: Überbrückung Umgehung"},
    {73, "#73: Schutzraum (E/A-Port #69)"},
    {74, "#74: Fang ausgelöst"},
    {75, "#75: Geschw.Begr. ausgelöst"},
    {76, "#76: EN81-20 Lichtschranke"},
    {77, "#77: EN81-20 SHK-Überbrückung"},
    {78, "#78: EN81-20 Glastürfehler"},
    {79, "#79: SHK-Überwachungsfahler"},
    {80, "#80: EN81-20 Lichtschranke (ZKW)"},
    {81, "#81: USV-Fehler (HEV-9Z)"},
};

// Picks column 1 for English with no fallback, so a pair needs both texts.
QString Text(const char* const (&pair)[2], bool english) { return QString::fromUtf8(english ? pair[1] : pair[0]); }

// In table order, so a combo index equals the function's list position.
QStringList NamesOfFunctions(int languageId) {
  QStringList names;
  for (const TPinFunction& f : kFunctions) names << f.Name.In(languageId);
  return names;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
QString TPinText::In(int languageId) const {
  // Only language 1 selects English, and only when an English text exists. Every other id gives
  // German.
  return QString::fromUtf8(languageId == 1 && English ? English : German);
}

// Builds prefix, pin, Field and ByteDigit into a name. For example, Floor on pin 3 gives
// "Input_UpDwn_30_1". Both list kinds keep the bare "Input_" prefix.
QString TPinField::Name(int pin) const {
  const char* prefix = "Input_";
  switch (Control) {
    case UpDown: prefix = "Input_UpDwn_"; break;
    case TPinControl::Combo: prefix = "Input_Cb_"; break;
    case CheckBox: prefix = "Input_Chb_"; break;
    case SingleList:
    case MaskList: break;
  }
  return QStringLiteral("%1%2%3_%4").arg(QLatin1String(prefix)).arg(pin).arg(QLatin1Char(Field)).arg(QLatin1Char(ByteDigit));
}

// The name of the edit beside an up-down, for example "Input_Edit_30_1" for the floor of pin 3.
QString TPinField::EditName(int pin) const {
  return QStringLiteral("Input_Edit_%1%2_%3").arg(pin).arg(QLatin1Char(Field)).arg(QLatin1Char(ByteDigit));
}

std::span<const TPinFunction> PinFunctions() { return kFunctions; }

// Works because kFunctions lists the codes from 0x00 upward without gaps before "keine Funktion",
// so a code's position is the code itself. Any other code gives -1.
int PinPositionOfCode(int code) {
  if (code >= 0 && code < kNoFunctionPosition) return code;
  return code == kNoFunctionCode ? kNoFunctionPosition : -1;
}

// The inverse of PinPositionOfCode. kNoFunctionPosition, and any position outside the coded
// functions, gives kNoFunctionCode.
std::uint8_t PinCodeOfPosition(int position) {
  return position >= 0 && position < kNoFunctionPosition ? static_cast<std::uint8_t>(position) : kNoFunctionCode;
}

// After a load, "Input" and "Output" become "input" and "output", while "bi-directional" and "-"
// stay as they are. Landing Priority thus reads "input" when loaded and "Input" when chosen.
QString PinDirectionLabel(int position, bool loaded) {
  if (position < 0 || position >= kPinFunctionCount) return QStringLiteral("-");
  const QString label = QString::fromLatin1(kFunctions[position].Label);
  // Rebuilt from data, "Input" and "Output" read in lower case.
  return loaded && (label == QLatin1String(kIn) || label == QLatin1String(kOut)) ? label.toLower() : label;
}

// ---------------------------------------------------------------------------------------------
TPinProfile::TPinProfile(std::span<const TPinFieldChange> changes, TUnknownPinCode unknown) : unknown_(unknown) {
  // Every function starts with the controls of its table row; the changes below then edit these
  // copies.
  for (int i = 0; i < kPinFunctionCount; ++i) {
    const auto controls = kFunctions[i].Controls();
    fields_[static_cast<std::size_t>(i)].assign(controls.begin(), controls.end());
  }
  // A change to a code outside the table is skipped. The code kNoFunctionCode maps to a position,
  // so it can still change "keine Funktion".
  for (const TPinFieldChange& change : changes) {
    const int position = PinPositionOfCode(change.Code);
    if (position < 0) continue;
    std::vector<TPinField>& fields = fields_[static_cast<std::size_t>(position)];
    bool replaced = false;
    for (TPinField& field : fields) {
      // Names built for pin 0 match on control kind, Field and ByteDigit. Every matching field is
      // replaced; if none matches, the change is appended as a new control.
      if (field.Name(0) == change.Field.Name(0)) {
        field = change.Field;
        replaced = true;
      }
    }
    if (!replaced) fields.push_back(change.Field);
  }
}

// Built once on first use, with no changes, and keeps loaded codes that name no function.
const TPinProfile& TPinProfile::Kow03() {
  static const TPinProfile profile({}, TUnknownPinCode::KeepRaw);
  return profile;
}

// A position outside the table, such as -1 for a raw code, gives no fields, so the codec loops
// over nothing.
std::span<const TPinField> TPinProfile::Fields(int position) const {
  if (position < 0 || position >= kPinFunctionCount) return {};
  return fields_[static_cast<std::size_t>(position)];
}

// ---------------------------------------------------------------------------------------------
TPinOptionLists TPinOptionLists::Build(int languageId) {
  // Any id other than 1 builds German lists and stores LanguageId 0.
  TPinOptionLists lists;
  const bool english = languageId == 1;
  lists.LanguageId = english ? 1 : 0;
  lists.PortFunctionNames = NamesOfFunctions(lists.LanguageId);
  for (const auto& pair : kParamLabels) lists.ParamLabels << Text(pair, english);
  for (const TListTexts& texts : kSmallLists) {
    // Lists is indexed by the TPinList value.
    QStringList& items = lists.Lists[static_cast<std::size_t>(texts.List)];
    for (const char* text : english && texts.English.size() ? texts.English : texts.German)
      items << QString::fromUtf8(text);
  }

  QStringList& remote = lists.Lists[static_cast<std::size_t>(TPinList::RemoteInputNames)];
  for (const auto& pair : kRemoteInputsHead) remote << Text(pair, english);
  // Items 5 to 20 read "5 = Remote Input 0" through "20 = Remote Input 15" in both languages.
  for (int n = 0; n < 16; ++n) remote << QStringLiteral("%1 = Remote Input %2").arg(n + 5).arg(n);
  for (const auto& pair : kRemoteInputsTail) remote << Text(pair, english);

  QStringList& outputs = lists.Lists[static_cast<std::size_t>(TPinList::StatusOutputNames)];
  for (const auto& pair : kStatusOutputs) outputs << Text(pair, english);
  // Appends "Funktion 1" to "Funktion 5", or "Function 1" to "Function 5", after the status
  // signals.
  for (int n = 1; n <= kStatusFunctions; ++n)
    outputs << (english ? QStringLiteral("Function %1") : QStringLiteral("Funktion %1")).arg(n);

  QStringList& faults = lists.Lists[static_cast<std::size_t>(TPinList::FaultNames)];
  // Every number starts as "-", then the listed faults overwrite their own index.
  for (int n = 0; n < kFaultCount; ++n) faults << QStringLiteral("-");
  for (const TFault& fault : kFaults) faults[fault.Number] = QString::fromUtf8(fault.Text);
  return lists;
}

QString TPinOptionLists::Caption(const TPinField& field, bool loaded) const {
  // A ParamLabel of 0 or more wins over any caption. QStringList::value gives an empty string for
  // an index outside the list.
  if (field.ParamLabel >= 0) return ParamLabels.value(field.ParamLabel);
  // The loaded caption is used only after a load and only when it is set. The Fireman's Key box
  // reads "invers" when chosen in English, but "NC" when loaded in English.
  const TPinText& text = loaded && field.LoadedCaption.IsSet() ? field.LoadedCaption : field.Caption;
  return text.IsSet() ? text.In(LanguageId) : QString();
}
