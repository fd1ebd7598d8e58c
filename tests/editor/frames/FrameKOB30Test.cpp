// The KOP30 and KOP32 editor through the control, as the program hosts it: module data goes in
// through the control's data calls, the user clicks and types on the controls found by
// objectName, and the reports are read from OnHexData.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <vector>

#include "FrameHostTest.h"

namespace {
// Records here are 20 bytes, or 40 hex digits. The Contract Short value "0511" is only 2 bytes.
constexpr int kRecordLength = 20;

// A 20-byte record as hex text: zero bytes but those given, then the tail.
QString Rec(std::initializer_list<std::pair<int, int>> bytes, const char* tail = "") {
  return RecordHex(kRecordLength, bytes, tail);
}

// Byte 11 holds pin 11's code in its low four bits and pin 12's in its high four (0x35 is codes 5
// and 3, as the comment below says). The default's 0x01 puts pin 11 at code 1, which
// DefaultLoadShowsTheStartingState sees in cb11.
const QString kDefault = Rec({{5, 0x01}, {11, 0x01}});
// Pin 11 at code 5 ("Brandfall", inverted), pin 12 at code 3, pin 7 at code 4 (programmable output
// 10).
const QString kPins7And11 = Rec({{11, 0x35}, {16, 0x40}, {18, 0x04}, {19, 0x0A}});

// The editor's two instances: a type code and the frame the control shows for it.
struct TKob30Editor {
  // Type code handed to the host; CaseName also puts it in front of each test name.
  const char* code;
  // objectName of the frame the control must show for that code.
  const char* frame;
};
// gtest prints a parameter through a PrintTo found by argument lookup. Without it, a failure would
// print the struct as raw bytes.
void PrintTo(const TKob30Editor& e, std::ostream* os) { *os << e.code; }
// KOP30 and KOP32 share this editor, but each has its own frame; TheTwoInstancesKeepTheirOwnData
// switches between the two.
const TKob30Editor kKOP30{"KOP30", "FrameKOB301"};
const TKob30Editor kKOP32{"KOP32", "FrameKOB302"};

class FrameKOB30Host : public TFrameHostTest {
 protected:
  // Defaults to KOP30, so the TEST_F tests run on that instance only, while the parameterised
  // suites pass each instance in turn.
  void Start(const TKob30Editor& e = kKOP30) { TFrameHostTest::Start(e.code, e.frame); }
  // The host shows the editor of another type code in the same control.
  void Activate(const char* code) {
    // A failed ASSERT in a void helper only leaves the helper, so callers wrap Activate in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    ASSERT_EQ(host->Activate(QString::fromLatin1(code)), S_OK);
    ASSERT_NE(host->ShownFrame(), nullptr);
  }
};

// ---------------------------------------------------------------------------------------------
// Tables of (input, the user's actions, the last report, the number of reports)
class FrameKOB30Edits : public FrameKOB30Host,
                        public ::testing::WithParamInterface<std::tuple<TKob30Editor, TEditCase>> {};

TEST_P(FrameKOB30Edits, LastReport) {
  // Each parameter pairs one instance with one row, so every row runs once on KOP30 and once on
  // KOP32.
  const auto& [editor, c] = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(editor));
  Run(c);
}

// Byte 5 keeps only known bits. 0x10 and 0x70 load back as 0x01, 0x8F survives, and bit 0 is set
// in every report here. Byte 4 keeps only bit 1: 0xFF reports 0x02 and 0xFD reports 0. The default
// button resets bytes 0, 5 and 8 but keeps the tail beyond the 20 bytes. clbModi item 1 is byte 5
// bit 1, and bit 7 is left as it was (0x81 becomes 0x83).
const TEditCase kRecordCases[] = {
    {"DefaultRecord", Rec({{11, 0x01}}), {}, kDefault, 1},
    {"ZeroRecordSetsByte5Bit0", Rec({}), {}, Rec({{5, 0x01}}), 1},
    {"AllDisplayOptions", Rec({{4, 0x02}, {5, 0x8F}}), {}, Rec({{4, 0x02}, {5, 0x8F}}), 1},
    {"Byte5Bit4HasNoMeaning", Rec({{5, 0x10}}), {}, Rec({{5, 0x01}}), 1},
    {"Byte5UnusedBitsDropped", Rec({{5, 0x70}}), {}, Rec({{5, 0x01}}), 1},
    {"Byte4ByBit1AloneOn", Rec({{4, 0xFF}}), {}, Rec({{4, 0x02}, {5, 0x01}}), 1},
    {"Byte4ByBit1AloneOff", Rec({{4, 0xFD}}), {}, Rec({{5, 0x01}}), 1},
    {"UnusedBytesWrittenZero", Rec({{12, 0xBB}, {13, 0xCC}}), {}, Rec({{5, 0x01}}), 1},
    {"DefaultButtonKeepsTheTail", Rec({{0, 0x05}, {5, 0x9F}, {8, 0x44}}, "ABCD"), {Click("btnInitDefaults")},
     Rec({{5, 0x01}, {11, 0x01}}, "ABCD"), 2},
    {"DefaultButtonReportsAnEqualRecord", kDefault, {Click("btnInitDefaults")}, kDefault, 2},
    {"SelektivKeepsBehindert", Rec({{5, 0x81}}), {Toggle("clbModi", 1)}, Rec({{5, 0x83}}), 2},
    {"ArrowsSingleChoice", Rec({{5, 0x05}}), {Toggle("clbPfeilePYR", 1), Toggle("clbPfeile", 0)}, Rec({{5, 0x09}}), 3},
    // A click on "Richtung" takes the check from "Weiterfahrt", whose bit 3 would stay set beside it.
    {"DirectionAfterDeparture", Rec({{5, 0x0D}}), {Toggle("clbPfeilePYR", 0)}, Rec({{5, 0x05}}), 2},
    {"DoorC", Rec({}), {Toggle("clbDoor", 2)}, Rec({{1, 0x02}, {5, 0x01}}), 2},
};

// The directional gong in byte 4 takes pins 7 and 11.
const TEditCase kGongCases[] = {
    {"LoadHoldsPins7And11", Rec({{4, 0x02}, {11, 0x35}, {16, 0x40}, {18, 0x04}, {19, 0x1F}}), {},
     Rec({{4, 0x02}, {5, 0x01}, {11, 0x30}}), 1},
    {"CheckingSetsPins7And11ToCode0", kPins7And11, {Toggle("clbModi", 2)}, Rec({{4, 0x02}, {5, 0x01}, {11, 0x30}}), 2},
    {"UncheckingLeavesThemAtCode0", kPins7And11, {Toggle("clbModi", 2), Toggle("clbModi", 2)},
     Rec({{5, 0x01}, {11, 0x30}}), 3},
    // The pins are free again; the controls of their former codes kept their state while hidden.
    {"UncheckingFreesTheCombos", kPins7And11,
     {Toggle("clbModi", 2), Toggle("clbModi", 2), Choose("cb7", 4), Choose("cb11", 5)},
     Rec({{5, 0x01}, {11, 0x35}, {16, 0x40}, {18, 0x04}, {19, 0x0A}}), 5},
    {"KeepsTheOtherOptionsAndPin12", Rec({{5, 0x83}, {11, 0x31}}), {Toggle("clbModi", 2)},
     Rec({{4, 0x02}, {5, 0x83}, {11, 0x30}}), 2},
    {"DefaultButtonClearsIt", Rec({{4, 0x02}}), {Click("btnInitDefaults")}, kDefault, 2},
};

// Multi-purpose pin 7: code in byte 18 (bits 0-3), parameter in byte 19.
const TEditCase kPin7Cases[] = {
    {"Output31", Rec({{18, 0x04}, {19, 0x1F}}), {}, Rec({{5, 0x01}, {18, 0x04}, {19, 0x1F}}), 1},
    {"HighBitsOfByte18Dropped", Rec({{18, 0xF4}, {19, 0x1F}}), {}, Rec({{5, 0x01}, {18, 0x04}, {19, 0x1F}}), 1},
    {"LastOutput", Rec({{18, 0x04}, {19, 54}}), {}, Rec({{5, 0x01}, {18, 0x04}, {19, 54}}), 1},
    {"OutputBeyondTheList", Rec({{18, 0x04}, {19, 55}}), {}, Rec({{5, 0x01}, {18, 0x04}}), 1},
    {"FireRettungWins", Rec({{18, 0x06}, {19, 0xD0}}), {}, Rec({{5, 0x01}, {18, 0x06}, {19, 0x50}}), 1},
    {"TwoLettersWriteTheFirst", Rec({{18, 0x0C}, {19, 0x05}}), {}, Rec({{5, 0x01}, {18, 0x0C}, {19, 0x01}}), 1},
    {"SoftSwitchRoundTrip", Rec({{18, 0x0E}, {19, 0xC4}}), {}, Rec({{5, 0x01}, {18, 0x0E}, {19, 0xC4}}), 1},
    {"SoftSwitch63WritesNumber0", Rec({{18, 0x0E}, {19, 0x3F}}), {}, Rec({{5, 0x01}, {18, 0x0E}}), 1},
    {"OtherCodeWritesZero", Rec({{18, 0x07}, {19, 0xFF}}), {}, Rec({{5, 0x01}, {18, 0x07}}), 1},
    {"ChoosingASoftSwitch", Rec({}), {Choose("cb7", 14), Choose("cbSSPnl7", 4), Click("chbAutoPnl7")},
     Rec({{5, 0x01}, {18, 0x0E}, {19, 0x84}}), 4},
    {"ChoosingAnOutput", Rec({}), {Choose("cb7", 4), Choose("cbPnl7", 31)}, Rec({{5, 0x01}, {18, 0x04}, {19, 31}}), 3},
    {"ChoosingALetter", Rec({}), {Choose("cb7", 12), Toggle("clbQpxPnl7", 3)}, Rec({{5, 0x01}, {18, 0x0C}, {19, 0x08}}), 3},
    {"LetterSingleChoice", Rec({{18, 0x0C}, {19, 0x05}}), {Toggle("clbQpxPnl7", 7)},
     Rec({{5, 0x01}, {18, 0x0C}, {19, 0x80}}), 2},
    {"FireBoxes", Rec({{18, 0x05}}), {Click("chbPnl7"), Click("chbPhase1Pnl7"), Click("chbRettungPnl7")},
     Rec({{5, 0x01}, {18, 0x05}, {19, 0x50}}), 4},
    {"HiddenControlsNotWritten", Rec({{18, 0x05}, {19, 0x40}}), {Choose("cb7", 7)}, Rec({{5, 0x01}, {18, 0x07}}), 2},
    {"TypedOutputCountsAsZero", Rec({{18, 0x04}, {19, 0x07}}), {Type("cbPnl7", "?"), Toggle("clbModi", 0)},
     Rec({{5, 0x81}, {18, 0x04}}), 2},
};

// The other multi-purpose pins and the input pins work as in the KOP31 editor.
const TEditCase kPinCases[] = {
    {"Pin5OutputAtPosition31", Rec({{8, 0x04}, {14, 0x1F}}), {}, Rec({{5, 0x01}, {8, 0x04}, {14, 0x1F}}), 1},
    {"Pin12SoftSwitch", Rec({{11, 0xE0}}), {Choose("cbSSPnl12", 25), Click("chbInvPnl12")},
     Rec({{5, 0x01}, {11, 0xE0}, {17, 0x59}}), 3},
    {"AussenPrioTakesAllLetters", Rec({}), {Toggle("clbFuncPin9", 4)}, Rec({{5, 0x01}, {7, 0x03}, {10, 0xFF}}), 2},
    {"FunctionListSingleChoice", Rec({{6, 0x02}}), {Toggle("clbFuncPin8", 9)}, Rec({{5, 0x01}, {6, 0x17}}), 2},
    {"SpaceKeyOnAFunction", Rec({}), {Space("clbFuncPin8", 7)}, Rec({{5, 0x01}, {6, 0x14}}), 2},
    {"BrandfallPresetsOnTheNextClick", Rec({{6, 0x02}}), {Toggle("clbModi", 0)}, Rec({{5, 0x81}, {6, 0x52}}), 2},
    {"AussenPrioSelektivLosesAutoRepeat", Rec({{6, 0x19}, {9, 0x01}}), {Toggle("clbFuncPin9", 0)},
     Rec({{5, 0x01}, {6, 0x09}, {9, 0x01}}), 2},
    {"TolvanOnPin9", Rec({{7, 0x0A}}), {Choose("cbFuncPin9_Special", 4)}, Rec({{5, 0x01}, {7, 0x5A}, {10, 0x04}}), 2},
    {"InputPinRettungWins", Rec({{6, 0x02}, {9, 0x90}}), {}, Rec({{5, 0x01}, {6, 0x02}, {9, 0x10}}), 1},
    {"InputPinLetters", Rec({{7, 0x03}, {10, 0x05}}), {Toggle("clbFuncPin9_QPX", 1)},
     Rec({{5, 0x01}, {7, 0x03}, {10, 0x15}}), 2},
};

// Languages: the refilled lists lose their choices; loads work in every language.
const TEditCase kLanguageCases[] = {
    {"EnglishThenARebuild", Rec({{4, 0x02}, {5, 0x8F}, {6, 0x52}, {8, 0x04}, {14, 0x05}, {18, 0x04}}),
     {Language(1), Toggle("clbDoor", 1)}, Rec({{1, 0x01}, {5, 0x01}}), 2},
    {"OtherLanguageThenLoad", Rec({}), {Language(5)}, Rec({{5, 0x01}}), 1},
};

// Puts the type code in front of the row name, because the same row names run for both instances
// and gtest needs unique names.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<TKob30Editor, TEditCase>>& info) {
  return std::string(std::get<0>(info.param).code) + "_" + std::get<1>(info.param).name;
}
// Every suite below runs each of its rows on both instances through Combine.
const auto kCodes = ::testing::Values(kKOP30, kKOP32);
INSTANTIATE_TEST_SUITE_P(Record, FrameKOB30Edits, ::testing::Combine(kCodes, ::testing::ValuesIn(kRecordCases)), CaseName);
// Checking clbModi item 2 sets byte 4 to 0x02 and forces pins 7 and 11 to code 0. So kPins7And11
// reports byte 11 as 0x30 and bytes 16, 18 and 19 as 0. After unchecking, the pins stay at 0 until
// cb7 and cb11 are chosen again. Then the parameters kept in their hidden controls come back: 0x40
// in byte 16 and 0x0A in byte 19.
INSTANTIATE_TEST_SUITE_P(Gong, FrameKOB30Edits, ::testing::Combine(kCodes, ::testing::ValuesIn(kGongCases)), CaseName);
// Byte 18 keeps only its low four bits (0xF4 reports 0x04). At code 4, byte 19 is a cbPnl7 index:
// 54 is kept and 55 is cleared. Code 6 drops Phase 1 (0x80) when Rettung (0x10) is set, so 0xD0
// becomes 0x50. Code 12 writes only the lowest letter bit (0x05 becomes 0x01). Code 14 keeps 0xC4
// (auto 0x80, inverted 0x40, number 4) but writes 63 as 0. Code 7 writes 0.
INSTANTIATE_TEST_SUITE_P(Pin7, FrameKOB30Edits, ::testing::Combine(kCodes, ::testing::ValuesIn(kPin7Cases)), CaseName);
// Byte 8 holds pin 5's code, with its parameter in byte 14. Pin 12's parameter is byte 17: soft
// switch 25 plus the inverted box gives 0x59. Bytes 6/9 and 7/10 hold the input pins 8 and 9. Item
// 4 on pin 9 sets byte 7 to 0x03 and byte 10 to 0xFF. A clbModi click after byte 6 loaded 0x02
// adds 0x50 to it.
INSTANTIATE_TEST_SUITE_P(Pins, FrameKOB30Edits, ::testing::Combine(kCodes, ::testing::ValuesIn(kPinCases)), CaseName);
// After Language(1) the refilled lists hold no checks. The next rebuild, here a door click,
// therefore writes byte 5 as bare 0x01 and clears bytes 4, 6, 8, 14 and 18, which the load had
// set.
INSTANTIATE_TEST_SUITE_P(Languages, FrameKOB30Edits, ::testing::Combine(kCodes, ::testing::ValuesIn(kLanguageCases)),
                         CaseName);
// Unlike the KOP31 contract, Zero and Default differ here, because the default also sets byte 11.
INSTANTIATE_TEST_SUITE_P(Contract, FrameKOB30Edits,
                         ::testing::Combine(kCodes, ::testing::ValuesIn(FrameContractCases(
                                                        {.Record = Rec({{5, 0x83}}), .Short = "0511",
                                                         .Zero = Rec({{5, 0x01}}), .Default = kDefault}))),
                         CaseName);

// ---------------------------------------------------------------------------------------------
// What the controls show
TEST_F(FrameKOB30Host, DefaultLoadShowsTheStartingState) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Before any data is loaded, the control's floor text reads XX.
  EXPECT_EQ(host->Control().get_FloorText(), QStringLiteral("XX"));
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  // A default load reports exactly once, and that report equals kDefault.
  ASSERT_EQ(host->HexEvents.size(), 1u);
  EXPECT_EQ(Last(), kDefault);
  EXPECT_EQ(Checked("clbDoor"), QStringList({"A"}));
  EXPECT_TRUE(Checked("clbModi").isEmpty());
  // With byte 5 bit 2 clear, the QPX arrows item is the checked one.
  EXPECT_EQ(Checked("clbPfeile"), QStringList({"Pfeile QPX-gesteuert"}));
  EXPECT_EQ(Checked("clbFuncPin8"), QStringList({"Keine Funktion"}));
  // cb11 shows pin 11's code 1 from the default's byte 11. cb6, cb7 and cb12 show the code-0 texts
  // that BackToGermanShowsCode0AndGermanTexts also lists.
  EXPECT_EQ(Find<QComboBox>("cb11")->currentText(), QStringLiteral("Akust. RufQuittung"));
  EXPECT_EQ(Find<QComboBox>("cb7")->currentText(), QStringLiteral("Gong (std) bzw. Gong Auf"));
  EXPECT_EQ(Find<QComboBox>("cb6")->currentText(), QStringLiteral("Pfeil Abwärts"));
  EXPECT_EQ(Find<QComboBox>("cb12")->currentText(), QStringLiteral("APRIO-Quittung Pin-9"));
  // With byte 4's gong bit clear, no pin combo is locked.
  for (const char* cb : {"cb5", "cb6", "cb7", "cb11", "cb12"}) EXPECT_TRUE(Find(cb)->isEnabled()) << cb;
}

TEST_F(FrameKOB30Host, GongLocksPins7And11AndHidesTheirControls) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 4 0x02 checks the gong item. Pin 11's code 5 and pin 7's code 4 are not read, so cb7 and
  // cb11 sit at index 0, while cb12 shows pin 12's code 3 from byte 11's high nibble.
  ASSERT_EQ(host->InitializeData(Rec({{4, 0x02}, {11, 0x35}, {18, 0x04}, {19, 0x1F}})), S_OK);
  EXPECT_EQ(Checked("clbModi"), QStringList({"Rtg.Gong P7 Auf/P11 Ab"}));
  for (const char* cb : {"cb7", "cb11"}) {
    EXPECT_FALSE(Find(cb)->isEnabled()) << cb;
    EXPECT_EQ(Find<QComboBox>(cb)->currentIndex(), 0) << cb;
  }
  EXPECT_EQ(Find<QComboBox>("cb12")->currentIndex(), 3);
  // At code 0 neither pin shows a parameter control.
  EXPECT_TRUE(ShownPanels("pnl7").isEmpty());
  EXPECT_TRUE(ShownPanels("pnl11").isEmpty());

  // Unchecking frees both combos but leaves them at code 0.
  Do(Toggle("clbModi", 2));  // the gong off
  for (const char* cb : {"cb7", "cb11"}) {
    EXPECT_TRUE(Find(cb)->isEnabled()) << cb;
    EXPECT_EQ(Find<QComboBox>(cb)->currentIndex(), 0) << cb;
  }
  Do(Toggle("clbModi", 2));  // on again: locked at once
  EXPECT_FALSE(Find("cb7")->isEnabled());
  EXPECT_FALSE(Find("cb11")->isEnabled());
  // After the re-check, byte 11 reports 0x30: pin 12 stays at 3 and pin 11 at 0, and pin 7's bytes
  // 18 and 19 are gone.
  EXPECT_EQ(Last(), Rec({{4, 0x02}, {5, 0x01}, {11, 0x30}}));
}

// A load with the gong on does not read the held pins: nothing of their stored parameters, nor of
// the module before, stays behind in their controls.
TEST_F(FrameKOB30Host, GongLoadResetsTheHeldPinsControls) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The first module sets pin 11 to code 14 with soft-switch parameter 0xC4 and pin 7 to output
  // 0x1F, which fills their parameter controls.
  ASSERT_EQ(host->InitializeData(Rec({{11, 0x0E}, {16, 0xC4}, {18, 0x04}, {19, 0x1F}})), S_OK);
  // The second module has the gong on. The test checks that the controls left from the first
  // module were reset, rather than kept while hidden.
  ASSERT_EQ(host->InitializeData(Rec({{4, 0x02}, {11, 0x05}, {16, 0x40}, {18, 0x04}, {19, 0x1F}})), S_OK);
  Do(Toggle("clbModi", 2));
  Do(Choose("cb7", 4));
  Do(Choose("cb11", 14));
  // Freed and set to codes 4 and 14, the pins show index 0. That is neither 0x1F from either load
  // nor soft switch 4 from 0xC4.
  EXPECT_EQ(Find<QComboBox>("cbPnl7")->currentIndex(), 0);
  EXPECT_EQ(Find<QComboBox>("cbSSPnl11")->currentIndex(), 0);
  // Byte 11 reports 0x0E (pin 11 code 14, pin 12 code 0), and byte 18 is 4 with byte 19 at 0.
  EXPECT_EQ(Last(), Rec({{5, 0x01}, {11, 0x0E}, {18, 0x04}}));
}

TEST_F(FrameKOB30Host, Pin7ShowsItsParameterControls) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Pin 5 and pin 7 both hold code 4 with parameter 0x1F, and both parameter combos show the same
  // item text.
  ASSERT_EQ(host->InitializeData(Rec({{8, 0x04}, {14, 0x1F}, {18, 0x04}, {19, 0x1F}})), S_OK);
  EXPECT_EQ(ShownPanels("pnl7"), QStringList({"lblPnl7", "cbPnl7"}));
  EXPECT_EQ(Find<QComboBox>("cbPnl7")->currentText(), QStringLiteral("APRIO-Quitt. Pin7"));
  EXPECT_EQ(Find<QComboBox>("cbPnl5")->currentText(), QStringLiteral("APRIO-Quitt. Pin7"));
  // Code 6 with 0xD0: the main box (0x40) and Rettung (0x10) are kept, and Phase 1 (0x80) shows
  // unchecked and disabled.
  ASSERT_EQ(host->InitializeData(Rec({{18, 0x06}, {19, 0xD0}})), S_OK);
  EXPECT_EQ(ShownPanels("pnl7"), QStringList({"chbPnl7", "chbPhase1Pnl7", "chbRettungPnl7"}));
  EXPECT_FALSE(Find<QCheckBox>("chbPhase1Pnl7")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("chbPhase1Pnl7")->isEnabled());
  // Code 12 with letter bits 0x05 checks both A and C on load, although a report writes only the
  // lower one.
  ASSERT_EQ(host->InitializeData(Rec({{18, 0x0C}, {19, 0x05}})), S_OK);
  EXPECT_EQ(Checked("clbQpxPnl7"), QStringList({"A", "C"}));
  // Code 14 with 0xC4 shows the auto and inverted boxes, and soft switch 4 from the low six bits.
  ASSERT_EQ(host->InitializeData(Rec({{18, 0x0E}, {19, 0xC4}})), S_OK);
  EXPECT_EQ(ShownPanels("pnl7"), QStringList({"chbAutoPnl7", "chbInvPnl7", "cbSSPnl7"}));
  EXPECT_EQ(Find<QComboBox>("cbSSPnl7")->currentText(), QStringLiteral("4 = Tolvan"));
}

TEST_F(FrameKOB30Host, AussenPrioSelektivOnOnePinOnly) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 6 0x09 disables item 5 of pin 9's list.
  ASSERT_EQ(host->InitializeData(Rec({{6, 0x09}})), S_OK);
  EXPECT_FALSE(ItemEnabled("clbFuncPin9", 5));
  // Choosing item 0 on pin 8 enables that item on pin 9. Taking it there then disables item 5 of
  // pin 8's list.
  Do(Toggle("clbFuncPin8", 0));
  EXPECT_TRUE(ItemEnabled("clbFuncPin9", 5));
  Do(Toggle("clbFuncPin9", 5));
  EXPECT_FALSE(ItemEnabled("clbFuncPin8", 5));
  // Byte 7 ends at 0x09, the value byte 6 had before, and byte 6 reads 0 after item 0 was chosen.
  EXPECT_EQ(Last(), Rec({{5, 0x01}, {7, 0x09}}));
}

TEST_F(FrameKOB30Host, GermanTexts) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(Find<QGroupBox>("KOB30_gb1")->title(), QStringLiteral("Anzeige :"));
  EXPECT_EQ(Find<QGroupBox>("KOB30_gb2")->title(), QStringLiteral("Eingang-Funktionen:"));
  EXPECT_EQ(Find<QLabel>("KOB30_lbPYRArrows")->text(), QStringLiteral("PYR-gesteuerte Pfeile zeigen:"));
  // The gong item keeps this German text in English too, as EnglishTextsAndEmptyChoices and
  // LoadsInEnglish expect.
  EXPECT_EQ(Items("clbModi").value(2), QStringLiteral("Rtg.Gong P7 Auf/P11 Ab"));
  for (const char* list : {"clbFuncPin8", "clbFuncPin9"}) {
    EXPECT_EQ(Items(list).value(8), QStringLiteral("Fernausschaltung Sel.")) << list;
    EXPECT_EQ(Items(list).value(10), QStringLiteral("Soft-Switch")) << list;
    EXPECT_EQ(Items(list).value(7), QStringLiteral("Fernausschaltung")) << list;
  }
  // The two inverted boxes differ in German but share one English text.
  EXPECT_EQ(Find<QCheckBox>("cbFuncPin8_Inverted")->text(), QStringLiteral("Invertiert"));
  EXPECT_EQ(Find<QCheckBox>("cbFuncPin9_Inverted")->text(), QStringLiteral("Invertiert (Öffner)"));
  EXPECT_EQ(Find<QLabel>("KOB30_lbSpecialPin8")->text(), QStringLiteral("Soft-Switch"));
  EXPECT_EQ(Find<QLabel>("KOB30_lbSpecialPin9")->text(), QStringLiteral("Soft-Switch"));
  EXPECT_EQ(Find<QLabel>("pnl_funcPIN8_Headline")->text(), QStringLiteral("PIN-8 Optionen"));
  const char* labels[][2] = {{"Label3", "PIN 5"}, {"Label4", "PIN 6"}, {"Label5", "PIN 7"},
                             {"lblPin11", "PIN 11"}, {"lblPin12", "PIN 12"}};
  for (const auto& [name, text] : labels) EXPECT_EQ(Find<QLabel>(name)->text(), QString::fromLatin1(text)) << name;
  EXPECT_NE(Find<QWidget>("KOB30_pnlPin8Func"), nullptr);
  // cbPnl7 holds 55 outputs, so byte 19 values 0 to 54 load and 55 is dropped
  // (OutputBeyondTheList).
  EXPECT_EQ(Find<QComboBox>("cbPnl7")->count(), 55);
  EXPECT_EQ(Find<QComboBox>("cb7")->itemText(1), QStringLiteral("Akust. RufQuittung"));
  // Index 15 is the last of the 16 items in each pin combo; the index is the pin's four-bit code.
  EXPECT_EQ(Find<QComboBox>("cb6")->itemText(15), QStringLiteral("Pfeil Abwärts"));
  EXPECT_EQ(Find<QComboBox>("cb11")->itemText(15), QStringLiteral("Reserviert"));
  EXPECT_EQ(Find<QComboBox>("cb5")->itemText(15), QStringLiteral("Pfeil Aufwärts"));
}

TEST_F(FrameKOB30Host, EnglishTextsAndEmptyChoices) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The load sets display options, pin 8's function and pin 5's code 4 in German, before the
  // switch.
  ASSERT_EQ(host->InitializeData(Rec({{4, 0x02}, {5, 0x8F}, {6, 0x02}, {8, 0x04}})), S_OK);
  Do(Language(1));
  EXPECT_EQ(Find<QGroupBox>("KOB30_gb1")->title(), QStringLiteral("Display :"));
  EXPECT_EQ(Find<QGroupBox>("KOB30_gb2")->title(), QStringLiteral("Input-Functions:"));
  EXPECT_EQ(Find<QLabel>("KOB30_lbOptions")->text(), QStringLiteral("Options:"));
  EXPECT_EQ(Items("clbModi").value(0), QStringLiteral("Disabled"));
  EXPECT_EQ(Items("clbModi").value(2), QStringLiteral("Rtg.Gong P7 Auf/P11 Ab"));
  for (const char* list : {"clbFuncPin8", "clbFuncPin9"}) {
    EXPECT_EQ(Items(list).value(8), QStringLiteral("Lift Off Selective")) << list;
    EXPECT_EQ(Items(list).value(10), QStringLiteral("Soft-Switch)")) << list;
  }
  for (const char* box : {"cbFuncPin8_Inverted", "cbFuncPin9_Inverted"})
    EXPECT_EQ(Find<QCheckBox>(box)->text(), QStringLiteral("Inverted (normally closed)")) << box;
  EXPECT_EQ(Find<QLabel>("KOB30_lbSpecialPin8")->text(), QStringLiteral("Soft-Switch"));
  EXPECT_EQ(Find<QComboBox>("cb7")->itemText(0), QStringLiteral("Gong (std) res. Gong Up"));
  EXPECT_EQ(Find<QComboBox>("cb11")->itemText(1), QStringLiteral("akust. RufQuittung"));
  EXPECT_EQ(Find<QComboBox>("cb5")->itemText(1), QStringLiteral("APRIO_Conf Pin 8"));
  EXPECT_EQ(Find<QComboBox>("cbPnl7")->itemText(0), QStringLiteral("Brandfall"));
  EXPECT_EQ(Find<QComboBox>("cbPnl7")->itemText(38), QStringLiteral("Liftboy mode active"));
  // Refilling drops every check. cb5 is back at index 0 although the load had set it to code 4.
  for (const char* list : {"clbModi", "clbPfeile", "clbPfeilePYR", "clbFuncPin8", "clbFuncPin9"})
    EXPECT_TRUE(Checked(list).isEmpty()) << list;
  for (const char* cb : {"cb5", "cb7", "cb12"}) EXPECT_EQ(Find<QComboBox>(cb)->currentIndex(), 0) << cb;
  EXPECT_EQ(host->HexEvents.size(), 1u);  // a language change reports nothing
}

TEST_F(FrameKOB30Host, LoadsInEnglish) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Do(Language(1));
  // Loaded after the switch: byte 11 keeps pin 12's code 3 and drops pin 11's 5, and bytes 18 and
  // 19 are dropped because byte 4's gong holds pins 7 and 11.
  ASSERT_EQ(host->InitializeData(Rec({{4, 0x02}, {5, 0x8F}, {6, 0x1A}, {11, 0x35}, {18, 0x04}, {19, 0x1F}})), S_OK);
  EXPECT_EQ(Last(), Rec({{4, 0x02}, {5, 0x8F}, {6, 0x1A}, {11, 0x30}}));
  // Byte 5 0x8F checks items 0 and 1, and byte 4 checks item 2.
  EXPECT_EQ(Checked("clbModi"), QStringList({"Disabled", "Selective", "Rtg.Gong P7 Auf/P11 Ab"}));
  EXPECT_EQ(Checked("clbFuncPin8"), QStringList({"Soft-Switch)"}));
  EXPECT_EQ(Find<QComboBox>("cb12")->currentText(), QStringLiteral("Reserved"));
  EXPECT_FALSE(Find("cb7")->isEnabled());
}

TEST_F(FrameKOB30Host, BackToGermanShowsCode0AndGermanTexts) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Before the switches, byte 8 0x64 sets pins 5 and 6 to codes 4 and 6, byte 11 0xEC sets pins 11
  // and 12 to 12 and 14, and byte 18 sets pin 7 to 14.
  ASSERT_EQ(host->InitializeData(Rec({{8, 0x64}, {11, 0xEC}, {18, 0x0E}})), S_OK);
  Do(Language(1));
  Do(Language(0));
  const char* combos[] = {"cb5", "cb6", "cb7", "cb11", "cb12"};
  const char* code0[] = {"Pfeil Aufwärts", "Pfeil Abwärts", "Gong (std) bzw. Gong Auf", "APRIO-Quittung Pin-8",
                         "APRIO-Quittung Pin-9"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Find<QComboBox>(combos[i])->currentIndex(), 0) << combos[i];
    EXPECT_EQ(Find<QComboBox>(combos[i])->currentText(), QString::fromUtf8(code0[i])) << combos[i];
    // Each pin combo is refilled with 16 items, one for each four-bit code.
    EXPECT_EQ(Find<QComboBox>(combos[i])->count(), 16) << combos[i];
  }
  EXPECT_EQ(Items("clbFuncPin8").value(8), QStringLiteral("Fernausschaltung Sel."));
  EXPECT_EQ(Find<QCheckBox>("cbFuncPin8_Inverted")->text(), QStringLiteral("Invertiert"));
}

TEST_F(FrameKOB30Host, TheTwoInstancesKeepTheirOwnData) {
  ASSERT_NO_FATAL_FAILURE(Start(kKOP30));
  // KOP30 gets a record with a two-digit tail, which must survive the switch to KOP32 and back.
  ASSERT_EQ(host->InitializeData(Rec({{4, 0x02}, {5, 0x83}}, "EE")), S_OK);
  ASSERT_NO_FATAL_FAILURE(Activate("KOP32"));
  EXPECT_EQ(host->ShownFrame()->objectName(), QStringLiteral("FrameKOB302"));
  // This load goes to KOP32's frame only.
  ASSERT_EQ(host->InitializeData(Rec({{18, 0x04}})), S_OK);
  ASSERT_NO_FATAL_FAILURE(Activate("KOP30"));
  EXPECT_EQ(host->ShownFrame()->objectName(), QStringLiteral("FrameKOB301"));
  // KOP30's frame still holds the first record, tail included, in its HexString property.
  EXPECT_EQ(host->ShownFrame()->property("HexString").toString(), Rec({{4, 0x02}, {5, 0x83}}, "EE"));
  // Byte 4 0x02 and byte 5 0x83 give three checked clbModi items.
  EXPECT_EQ(Checked("clbModi").size(), 3);
}
}  // namespace
