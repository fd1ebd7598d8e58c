// The pin-function table and the pin codec, without widgets.
#include <gtest/gtest.h>

#include <QSet>
#include <map>

#include "pins/PinCodec.h"
#include "pins/PinFunctions.h"

namespace {
// ---------------------------------------------------------------------------------------------
// The table
TEST(PinTable, SeventyFourFunctionsWithTheirCodesInListOrder) {
  // The table lists 74 functions in list order, and a function's position is its index in the
  // table.
  const auto functions = PinFunctions();
  ASSERT_EQ(functions.size(), 74u);
  QSet<int> codes;
  for (std::size_t i = 0; i < functions.size(); ++i) {
    const int code = functions[i].Code;
    EXPECT_FALSE(codes.contains(code)) << "code " << code << " twice";
    codes.insert(code);
    // Positions 0 to 72 carry the code equal to their position, and the last one, 73, carries
    // 0xFF. This is why later tests index lists by code, such as 0x2E for position 46.
    EXPECT_EQ(code, i < 73 ? int(i) : 0xFF) << "position " << i;
    // Code and position must map both ways for every entry, so a lookup round-trips.
    EXPECT_EQ(PinPositionOfCode(code), int(i));
    EXPECT_EQ(PinCodeOfPosition(int(i)), code);
  }
  // 0x49 is 73, the first code past the numbered ones. Every code up to 0xFE, and values outside a
  // byte, have no position.
  for (int code = 0x49; code <= 0xFE; ++code) EXPECT_EQ(PinPositionOfCode(code), -1) << code;
  EXPECT_EQ(PinPositionOfCode(-1), -1);
  EXPECT_EQ(PinPositionOfCode(0x100), -1);
}

// Each editor's layout: the shared table, and one with changes of the kind an editor makes (a
// further box, boxes moved down).
std::vector<const TPinProfile*> Profiles() {
  // Each change is keyed by function code. 0x0C gains a box on X bit 3 that sits at 160. The 0x11
  // entry leaves that function with five fields, the fourth placed at 120, as the last test
  // checks.
  static const TPinFieldChange kChanges[] = {
      {0x0C, PinCheckBox('3', '2', TPinByte::X, 3, {"QPX-selektiv", "QPX selective"}, 160)},
      {0x11, PinCheckBox('0', '2', TPinByte::X, 0, {"a", "b"}, 120)},
  };
  // Static, so the pointers returned below stay valid after the call. NoFunction makes this
  // profile decode codes it does not know as no function.
  static const TPinProfile changed(kChanges, TUnknownPinCode::NoFunction);
  // The shared table comes first; the last test takes the changed profile as element 1.
  return {&TPinProfile::Kow03(), &changed};
}

TEST(PinTable, ControlNamesAreUniqueOnEveryPanel) {
  for (const TPinProfile* profile : Profiles()) {
    for (int position = 0; position < kPinFunctionCount; ++position) {
      // Control names depend on the pin, so a few pins across the range are sampled.
      for (int pin : {0, 7, 12, 15}) {
        QSet<QString> names;
        for (const TPinField& field : profile->Fields(position)) {
          QStringList own = {field.Name(pin)};
          // An up-down control also owns an edit control, whose name must not clash either.
          if (field.Control == TPinControl::UpDown) own << field.EditName(pin);
          for (const QString& name : own) {
            EXPECT_FALSE(names.contains(name)) << name.toStdString() << " twice, position " << position;
            names.insert(name);
          }
        }
      }
    }
  }
}

TEST(PinTable, FieldsNeverShareABitAndFitTheirItems) {
  for (const TPinProfile* profile : Profiles()) {
    for (int position = 0; position < kPinFunctionCount; ++position) {
      // Bits already taken by earlier fields of this position: index 0 for byte P, index 1 for
      // byte X.
      std::uint8_t used[2] = {0, 0};
      for (const TPinField& field : profile->Fields(position)) {
        const std::string where = "position " + std::to_string(position) + ", " + field.Name(0).toStdString();
        const int shifted = field.Mask << field.Shift;
        // The field's mask, moved to its place, must still fit in one byte.
        EXPECT_LE(shifted, 0xFF) << where;
        std::uint8_t& byte = used[field.Byte == TPinByte::P ? 0 : 1];
        // A field must not reuse a bit that an earlier field of the same byte took.
        EXPECT_EQ(byte & field.Bits(), 0) << where;
        byte |= field.Bits();
        // Every item of a list can be stored in the field's bits.
        const int items = PinItemCount(field.Items);
        switch (field.Control) {
          case TPinControl::SingleList:
          case TPinControl::Combo:
            EXPECT_GT(items, 0) << where;
            // The last item is stored as its index plus Offset, so it has to fit in the mask. For
            // example, 8 items with Offset 0 need mask 7 or more.
            EXPECT_LE(items - 1 + field.Offset, field.Mask) << where;
            break;
          case TPinControl::MaskList:
            // A mask list stores one bit per item, so 3 items need mask 7 exactly.
            EXPECT_EQ((1 << items) - 1, field.Mask) << where;
            break;
          case TPinControl::UpDown:
            // An up-down's maximum must be exactly what the mask can hold.
            EXPECT_EQ(field.Max, field.Mask) << where;
            break;
          case TPinControl::CheckBox:
            EXPECT_EQ(field.Mask, 1) << where;
            break;
        }
        // The control stays inside its panel (160 x 172).
        EXPECT_GE(field.Top, 20) << where;
        EXPECT_LE(field.Left + field.Width, 160) << where;
      }
    }
  }
}

TEST(PinTable, ListsHaveTheirLengthsInBothLanguages) {
  for (int language : {0, 1}) {
    // Every list is built for one language at a time; both languages must give the same lengths.
    const TPinOptionLists lists = TPinOptionLists::Build(language);
    EXPECT_EQ(lists.PortFunctionNames.size(), 74);
    EXPECT_EQ(lists.ParamLabels.size(), 14);
    const std::map<TPinList, int> lengths = {
        {TPinList::DoorNames, 2},        {TPinList::DirectionNames, 2},    {TPinList::TravelTypeNames, 4},
        {TPinList::ApproachNames, 3},    {TPinList::BusNumbers, 8},        {TPinList::GongDirectionNames, 3},
        {TPinList::QpxLetters, 8},       {TPinList::BitNumbers, 6},        {TPinList::CodingNames, 4},
        {TPinList::RemoteInputNames, 26}, {TPinList::StatusOutputNames, 58}, {TPinList::FaultNames, 82}};
    // The list key is printed as a number, because TPinList has no printer.
    for (const auto& [list, length] : lengths) EXPECT_EQ(lists.Items(list).size(), length) << int(list);
  }
}

TEST(PinTable, NamesAndItemsByLanguage) {
  const TPinOptionLists de = TPinOptionLists::Build(0);
  const TPinOptionLists en = TPinOptionLists::Build(1);
  EXPECT_EQ(de.PortFunctionNames[0], QStringLiteral("Außenruf"));
  EXPECT_EQ(en.PortFunctionNames[0], QStringLiteral("Landing call"));
  EXPECT_EQ(de.PortFunctionNames[73], QStringLiteral("keine Funktion"));
  EXPECT_EQ(en.PortFunctionNames[73], QStringLiteral("no Function"));
  // Indexed by code, which equals the position below 73.
  EXPECT_EQ(en.PortFunctionNames[0x2E], QStringLiteral("Fireman’s Key"));
  EXPECT_EQ(de.PortFunctionNames[0x48], QStringLiteral("Funktion 6"));
  EXPECT_EQ(de.Items(TPinList::RemoteInputNames)[20], QStringLiteral("20 = Remote Input 15"));
  EXPECT_EQ(en.Items(TPinList::RemoteInputNames)[22], QStringLiteral("22 = ZOQ-Release"));
  EXPECT_EQ(de.Items(TPinList::StatusOutputNames)[4], QStringLiteral("Außenprio aktiv "));
  EXPECT_EQ(de.Items(TPinList::StatusOutputNames)[57], QStringLiteral("Funktion 5"));
  EXPECT_EQ(en.Items(TPinList::StatusOutputNames)[53], QStringLiteral("Function 1"));
  EXPECT_EQ(de.Items(TPinList::FaultNames)[2], QStringLiteral("-"));
  EXPECT_EQ(en.Items(TPinList::FaultNames)[81], QStringLiteral("#81: USV-Fehler (HEV-9Z)"));
  // The expected texts record the lists as built, including items that stay German in the English
  // lists.
  EXPECT_EQ(en.Items(TPinList::GongDirectionNames)[2], QStringLiteral("richtungsunabhängig"));
  EXPECT_EQ(en.Items(TPinList::DirectionNames), QStringList({"up", "down"}));
  EXPECT_EQ(en.ParamLabels[8], QStringLiteral("Direction"));
  // Any other language builds the German lists.
  EXPECT_EQ(TPinOptionLists::Build(5).PortFunctionNames, de.PortFunctionNames);
}

TEST(PinTable, DirectionLabelsAsChosenAndAsLoaded) {
  // The first argument is a position. The flag selects the label shown for a loaded pin over the
  // one shown when a function is chosen, which differ here in capitals.
  EXPECT_EQ(PinDirectionLabel(0x07, false), QStringLiteral("Input"));
  EXPECT_EQ(PinDirectionLabel(0x07, true), QStringLiteral("input"));
  EXPECT_EQ(PinDirectionLabel(0x03, false), QStringLiteral("Output"));
  EXPECT_EQ(PinDirectionLabel(0x03, true), QStringLiteral("output"));
  EXPECT_EQ(PinDirectionLabel(0x00, true), QStringLiteral("bi-directional"));
  // Position 0x43, no function, and -1 give "-" in place of a direction.
  EXPECT_EQ(PinDirectionLabel(0x43, false), QStringLiteral("-"));
  EXPECT_EQ(PinDirectionLabel(kNoFunctionPosition, false), QStringLiteral("-"));
  EXPECT_EQ(PinDirectionLabel(-1, false), QStringLiteral("-"));
}

// Captions that read otherwise on a panel rebuilt from data.
struct CaptionCase {
  int code;
  // Identifies the control by its name on pin 0, so one name can be looked up under several
  // functions.
  const char* name;  // the control's name on pin 0
  int language;
  // The caption shown after choosing the function in the editor; loaded is the caption on a panel
  // rebuilt from loaded bytes.
  const char* chosen;
  const char* loaded;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.code << " " << c.name; }

class PinCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(PinCaptions, ChosenAndLoaded) {
  const CaptionCase& c = GetParam();
  const TPinOptionLists lists = TPinOptionLists::Build(c.language);
  const TPinField* found = nullptr;
  // The position comes from the code. If two fields shared a name the last would win, but the
  // uniqueness test above rules that out.
  for (const TPinField& field : TPinProfile::Kow03().Fields(PinPositionOfCode(c.code)))
    if (field.Name(0) == QLatin1String(c.name)) found = &field;
  // Stops before dereferencing when the function has no control of that name.
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(lists.Caption(*found, false), QString::fromUtf8(c.chosen));
  EXPECT_EQ(lists.Caption(*found, true), QString::fromUtf8(c.loaded));
}

// The same control name reads differently by function and language; for 0x13 the loaded English
// caption stays German.
INSTANTIATE_TEST_SUITE_P(
    Table, PinCaptions,
    ::testing::Values(CaptionCase{0x11, "Input_Chb_00_2", 1, "after 5 sec open other door", "after 5sec open other door"},
                      CaptionCase{0x11, "Input_Chb_00_2", 0, "nach 5s andere Tür öffnen", "nach 5s andere Tür öffnen"},
                      CaptionCase{0x3C, "Input_Chb_00_2", 1, "After 5 sec open other door", "after 5 sec open other door"},
                      CaptionCase{0x15, "Input_Chb_06_2", 1, "invers", "inverted"},
                      CaptionCase{0x2E, "Input_Chb_06_2", 1, "invers", "NC"},
                      CaptionCase{0x0C, "Input_Chb_06_2", 1, "NC", "invers"},
                      CaptionCase{0x2F, "Input_Cb_00_1", 1, "Bit nubmer:", "Bit number:"},
                      CaptionCase{0x13, "Input_Chb_07_1", 1, "overrides car call locking", "umgeht IRUF-Sperre"},
                      CaptionCase{0x1C, "Input_Chb_07_1", 1, "overrides car call locking", "overrides car call locking"},
                      CaptionCase{0x36, "Input_Cb_00_1", 1, "Fault / Event:", "Störmeldung:"},
                      CaptionCase{0x36, "Input_Cb_00_1", 0, "Meldung:", "Störmeldung:"},
                      CaptionCase{0x20, "Input_UpDwn_00_1", 0, "Ziel-Etage", "Ziel-Etage"},
                      CaptionCase{0x2C, "Input_Cb_02_0", 1, "Direction", "Direction"},
                      CaptionCase{0x10, "Input_Chb_06_1", 0, "nur wenn entriegelt", "nur wenn entriegelt"}),
    [](const auto& info) { return "Code" + std::to_string(info.param.code) + "_" + info.param.name + "_" + std::to_string(info.param.language); });

// ---------------------------------------------------------------------------------------------
// The codec: a load's values, and the bytes they encode back to
struct CodecCase {
  const char* name;
  // Three bytes: function code, P, and X, in the order the tests below build them.
  TPinBytes loaded;
  // One value per field of the decoded position; kNone where the loaded bits match no item.
  std::vector<int> values;  // the controls' values, in table order
  TPinBytes encoded;
};
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class PinCodec : public ::testing::TestWithParam<CodecCase> {};

TEST_P(PinCodec, DecodeThenEncode) {
  const CodecCase& c = GetParam();
  const TPinState state = DecodePin(TPinProfile::Kow03(), c.loaded);
  const auto fields = TPinProfile::Kow03().Fields(state.Position);
  ASSERT_EQ(fields.size(), c.values.size());
  // On a mismatch, the field's pin-0 name says which control failed.
  for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(state.Values[i], c.values[i]) << fields[i].Name(0).toStdString();
  // The same state is then encoded, to compare against the bytes expected back.
  EXPECT_EQ(EncodePin(TPinProfile::Kow03(), state), c.encoded);
}

constexpr int kNone = kNoPinValue;
// Worked cases: the P byte 0xC5 decodes to floor 5 with two set flags, 1 and 1. A field with no
// matching item keeps its loaded bits, while bits outside every field are dropped. The Pyr case's
// 0x0E comes back as 0x06, losing 0x08, and 0x37 in the target-floor case comes back as 0x07. An
// unknown code such as 0x50 or 0xFE is kept whole, but no function, 0xFF, clears P and X.
const CodecCase kCodecCases[] = {
    {"LandingCallFloor5DoorBDown", {0x00, 0xC5, 0x00}, {5, 1, 1}, {0x00, 0xC5, 0x00}},
    {"ZeroLandingCall", {0x00, 0x00, 0x00}, {0, 0, 0}, {0x00, 0x00, 0x00}},
    {"XOfAFunctionWithoutXControlsIsDropped", {0x00, 0x3F, 0xAB}, {63, 0, 0}, {0x00, 0x3F, 0x00}},
    {"NoFunction", {0xFF, 0x12, 0x34}, {}, {0xFF, 0x00, 0x00}},
    {"CarPriorityKeepsOnlyTheDoor", {0x1B, 0x7F, 0x00}, {1}, {0x1B, 0x40, 0x00}},
    {"DoorOpeningWithoutAttikaDropsBit7", {0x31, 0xFF, 0x00}, {63, 1}, {0x31, 0x7F, 0x00}},
    {"TargetFloorArrival", {0x32, 0x83, 0x02}, {3, 2, 2}, {0x32, 0x83, 0x02}},
    {"ApproachAndTravelTypeBeyondTheirItemsStay", {0x32, 0xC1, 0x05}, {1, kNone, kNone}, {0x32, 0xC1, 0x05}},
    {"TravelTypeBitsAboveTheFieldAreDropped", {0x32, 0x00, 0xF9}, {0, 1, 0}, {0x32, 0x00, 0x01}},
    {"LiftOffSelectiveLetterH", {0x07, 0x87, 0x00}, {1, 7}, {0x07, 0x87, 0x00}},
    {"LandingPriorityLetters", {0x08, 0xC2, 0xA5}, {2, 1, 1, 0xA5}, {0x08, 0xC2, 0xA5}},
    {"PyrBitBeyondItsItemsStays", {0x0A, 0x0E, 0x00}, {kNone}, {0x0A, 0x06, 0x00}},
    {"FireAlarmBoxes", {0x0C, 0x01, 0x70}, {1, 0, 1, 1, 1}, {0x0C, 0x01, 0x70}},
    {"FireAlarmOtherXBitsDropped", {0x0C, 0x00, 0x8F}, {0, 0, 0, 0, 0}, {0x0C, 0x00, 0x00}},
    {"LiftInFloorOnlyUnlocked", {0x10, 0x44, 0x00}, {4, 1}, {0x10, 0x44, 0x00}},
    {"DoorOpenButtonXBits", {0x11, 0x00, 0x03}, {0, 0, 0, 1, 1}, {0x11, 0x00, 0x03}},
    {"ProgrammableOutput57", {0x15, 57, 0x40}, {57, 1}, {0x15, 57, 0x40}},
    {"ProgrammableOutputBeyondTheList", {0x15, 58, 0x00}, {kNone, 0}, {0x15, 58, 0x00}},
    {"CarVentilator", {0x1E, 0xFF, 0x00}, {1}, {0x1E, 0x01, 0x00}},
    {"PenthouseCall", {0x20, 0x4A, 0x7F}, {10, 1, 63, 1}, {0x20, 0x4A, 0x7F}},
    {"BankCallUserGroup", {0x21, 0x00, 0xFF}, {0, 31, 0, 0}, {0x21, 0x00, 0x1F}},
    {"SoftSwitch", {0x22, 0x01, 0xD9}, {1, 0, 25, 1, 1}, {0x22, 0x01, 0xD9}},
    {"SoftSwitchBeyondTheList", {0x22, 0x00, 0x3F}, {0, 0, kNone, 0, 0}, {0x22, 0x00, 0x3F}},
    {"SelectiveLandingCallBus7", {0x25, 0x00, 0xFF}, {0, 0, 0, 7}, {0x25, 0x00, 0x07}},
    {"GongDown", {0x2C, 0x00, 0x02}, {0, 0, 0, 1}, {0x2C, 0x00, 0x02}},
    {"GongWithoutDirection", {0x2C, 0x00, 0x00}, {0, 0, 0, kNone}, {0x2C, 0x00, 0x00}},
    {"GongBitsAboveTheFieldDropped", {0x2D, 0x00, 0x07}, {0, 0, 0, 2}, {0x2D, 0x00, 0x03}},
    {"TargetFloorBitGray", {0x2F, 0x85, 0x00}, {5, 2}, {0x2F, 0x85, 0x00}},
    {"TargetFloorBitBeyondItsItems", {0x2F, 0x37, 0x00}, {kNone, 0}, {0x2F, 0x07, 0x00}},
    {"FaultAnnouncement81", {0x36, 81, 0x00}, {81}, {0x36, 81, 0x00}},
    {"FaultAnnouncementTopBitDropped", {0x36, 0x83, 0x00}, {3}, {0x36, 0x03, 0x00}},
    {"FaultAnnouncementBeyondTheList", {0x36, 0x7F, 0x00}, {kNone}, {0x36, 0x7F, 0x00}},
    {"LandingCallDoorC", {0x38, 0xBF, 0x00}, {63, 1}, {0x38, 0xBF, 0x00}},
    {"FunctionWithoutParameters", {0x42, 0xFF, 0xFF}, {}, {0x42, 0x00, 0x00}},
    {"UnknownCodeKeptWhole", {0x50, 0x12, 0x34}, {}, {0x50, 0x12, 0x34}},
    {"UnknownCode0xFE", {0xFE, 0xFF, 0xFF}, {}, {0xFE, 0xFF, 0xFF}},
};

// The cases live in an array so that ValuesIn can take them; each is named by its own name field.
INSTANTIATE_TEST_SUITE_P(Table, PinCodec, ::testing::ValuesIn(kCodecCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PinCodec, ChoosingAFunctionStartsFromZero) {
  const TPinProfile& profile = TPinProfile::Kow03();
  for (int position = 0; position < kPinFunctionCount; ++position) {
    // Choosing a function starts every control at zero, so only the code byte is set.
    const TPinBytes bytes = EncodePin(profile, ChoosePin(profile, position));
    const int code = PinCodeOfPosition(position);
    // The gong directions start at their first item, "auf": X = 1.
    const std::uint8_t x = code == 0x2C || code == 0x2D ? 0x01 : 0x00;
    EXPECT_EQ(bytes, (TPinBytes{static_cast<std::uint8_t>(code), 0x00, x})) << "position " << position;
  }
  // Position 99 is beyond the table and encodes as no function.
  EXPECT_EQ(EncodePin(profile, ChoosePin(profile, 99)), (TPinBytes{0xFF, 0x00, 0x00}));
}

TEST(PinCodec, AControlWithoutAValueWritesTheLoadedBitsOfItsFieldOnly) {
  // The X byte 0xFF holds soft switch 63, which has no item, so that control has no value.
  TPinState state = DecodePin(TPinProfile::Kow03(), {0x22, 0x05, 0xFF});  // soft switch 63: no item
  ASSERT_EQ(state.Values[2], kNoPinValue);
  state.Values[0] = 9;  // the floor changes, the soft switch keeps its bits
  state.Values[3] = 0;  // "invers" off
  // P takes the new floor, 0x05 becoming 0x09. X loses only the 0x40 of "invers", 0xFF becoming
  // 0xBF, while the switch bits 0x3F come back from the load.
  EXPECT_EQ(EncodePin(TPinProfile::Kow03(), state), (TPinBytes{0x22, 0x09, 0xBF}));
}

TEST(PinCodec, AnEditorCanTurnUnknownCodesIntoNoFunction) {
  const TPinProfile& changed = *Profiles()[1];
  // The changed profile was built with NoFunction, so the unknown code 0x50 decodes as no function
  // and encodes as FF 00 00.
  const TPinState state = DecodePin(changed, {0x50, 0x12, 0x34});
  EXPECT_EQ(state.Position, kNoFunctionPosition);
  EXPECT_EQ(EncodePin(changed, state), (TPinBytes{0xFF, 0x00, 0x00}));
  // Its further box on 0x0C fills X bit 3; its moved box keeps its bit.
  EXPECT_EQ(EncodePin(changed, DecodePin(changed, {0x0C, 0x00, 0x18})), (TPinBytes{0x0C, 0x00, 0x18}));
  EXPECT_EQ(EncodePin(TPinProfile::Kow03(), DecodePin(TPinProfile::Kow03(), {0x0C, 0x00, 0x18})),
            (TPinBytes{0x0C, 0x00, 0x10}));
  // Fields takes a position; 0x11 serves directly because it is also the code's position.
  const auto fields = changed.Fields(0x11);
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[3].Top, 120);
  EXPECT_EQ(fields[3].Name(1), QStringLiteral("Input_Chb_10_2"));
}
}  // namespace
