// The KOP31 and KOP33 editor through the control, as the program hosts it: module data goes in
// through the control's data calls, the user's edits are made on the controls found by
// objectName, and the reports are read from OnHexData.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "FrameHostTest.h"

namespace {
// 18 bytes are 36 hex digits; OtherLanguageEmptiesTheListsAndLaterLoadsWork expects 36 as the
// shortest report.
constexpr int kRecordLength = 18;

// An 18-byte record as hex text: zero bytes but those given, then the tail.
QString Rec(std::initializer_list<std::pair<int, int>> bytes, const char* tail = "") {
  return RecordHex(kRecordLength, bytes, tail);
}

// The editor's two instances: a type code and the frame the control shows for it.
struct TKob31Editor {
  const char* code;
  const char* frame;
};
// Prints the instance as its code in failure messages, instead of raw bytes.
void PrintTo(const TKob31Editor& e, std::ostream* os) { *os << e.code; }
const TKob31Editor kKOP31{"KOP31", "FrameKOB311"};
const TKob31Editor kKOP33{"KOP33", "FrameKOB312"};

class FrameKOB31Host : public TFrameHostTest {
 protected:
  // TEST_F tests run on KOP31 only; the parameterised suite runs both instances.
  void Start(const TKob31Editor& e = kKOP31) { TFrameHostTest::Start(e.code, e.frame); }
  // The host shows the editor of another type code in the same control.
  void Activate(const char* code) {
    // Callers wrap this in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT here only leaves the
    // helper.
    ASSERT_EQ(host->Activate(QString::fromLatin1(code)), S_OK);
    ASSERT_NE(host->ShownFrame(), nullptr);
  }
};

// ---------------------------------------------------------------------------------------------
// Tables of (input, the user's actions, the last report, the number of reports)
class FrameKOB31Edits : public FrameKOB31Host,
                        public ::testing::WithParamInterface<std::tuple<TKob31Editor, TEditCase>> {};

TEST_P(FrameKOB31Edits, LastReport) {
  // Every row runs once on KOP31 and once on KOP33.
  const auto& [editor, c] = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(editor));
  Run(c);
}

// The default is all zero except byte 5 bit 0, so a zero load and the default button report the
// same record.
const QString kDefault = Rec({{5, 0x01}});

// clbModi item 0 is byte 5 bit 7 and item 1 is bit 1. In ArrowsSingleChoice, the already checked
// item 1 of clbPfeile adds no report, so 2 reports remain. At code 4, pin 6 (byte 8's high nibble)
// drops a parameter of 54 in byte 15. Pin 6's fire byte 0xD0 becomes 0x50 with Rettung. Clearing
// Phase 1 also presets byte 6 from 0x02 to 0x52. Codes 7 and 15 write parameter 0.
const TEditCase kEditCases[] = {
    // The record and its display byte.
    {"ZeroRecordSetsByte5Bit0", Rec({}), {}, kDefault, 1},
    {"AllDisplayOptions", Rec({{5, 0x9F}}), {}, Rec({{5, 0x9F}}), 1},
    {"UnusedDisplayBitsDropped", Rec({{5, 0x60}}), {}, kDefault, 1},
    {"UnusedBytesWrittenZero", Rec({{4, 0xAA}, {12, 0xBB}, {13, 0xCC}}), {}, kDefault, 1},
    {"DefaultButtonKeepsTheTail", Rec({{0, 0x05}, {5, 0x9F}}, "ABCD"), {Click("btnInitDefaults")}, Rec({{5, 0x01}}, "ABCD"), 2},
    {"DefaultButtonReportsAnEqualRecord", Rec({}), {Click("btnInitDefaults")}, kDefault, 2},
    {"SelektivKeepsBehindert", Rec({{5, 0x81}}), {Toggle("clbModi", 1)}, Rec({{5, 0x83}}), 2},
    {"BehindertOff", Rec({{5, 0x83}}), {Toggle("clbModi", 0)}, Rec({{5, 0x03}}), 2},
    {"QpxArrowsKeepTheDisplayArrowsChoice", Rec({{5, 0x0D}}), {Toggle("clbPfeile", 0)}, Rec({{5, 0x09}}), 2},
    {"ArrowsSingleChoice", Rec({{5, 0x05}}), {Toggle("clbPfeilePYR", 1), Toggle("clbPfeile", 1)}, Rec({{5, 0x0D}}), 2},
    // A click on "Richtung" takes the check from "Weiterfahrt", whose bit 3 would stay set beside it.
    {"DirectionAfterDeparture", Rec({{5, 0x0D}}), {Toggle("clbPfeilePYR", 0)}, Rec({{5, 0x05}}), 2},
    // Single-choice lists: exactly the clicked item ends checked, also when it was checked before.
    {"DoorC", Rec({}), {Toggle("clbDoor", 2)}, Rec({{1, 0x02}, {5, 0x01}}), 2},
    {"DoorCBySpace", Rec({}), {Space("clbDoor", 2)}, Rec({{1, 0x02}, {5, 0x01}}), 2},
    {"CheckedDoorAStaysChecked", Rec({}), {Toggle("clbDoor", 0)}, kDefault, 1},
    {"DoorBThenCheckedDoorBAgain", Rec({}), {Toggle("clbDoor", 1), Toggle("clbDoor", 1)}, Rec({{1, 0x01}, {5, 0x01}}), 2},
    {"Bus5", Rec({{2, 0x02}}), {Toggle("clbBus", 3)}, Rec({{2, 0x05}, {5, 0x01}}), 2},
    {"LetterG", Rec({}), {Toggle("clbQpx", 5)}, Rec({{3, 0x06}, {5, 0x01}}), 2},
    {"BrandfallOnPin8", Rec({}), {Toggle("clbFuncPin8", 1)}, Rec({{5, 0x01}, {6, 0x52}}), 2},
    {"PyrArrowsClickedWhileQpxArrowsChecked", Rec({{5, 0x01}}), {Toggle("clbPfeile", 1)}, Rec({{5, 0x05}}), 2},
    {"LetterOfAMultiPurposePin", Rec({{8, 0x0C}, {14, 0x01}}), {Toggle("clbQpxPnl5", 4)},
     Rec({{5, 0x01}, {8, 0x0C}, {14, 0x10}}), 2},
    // The input pins at bytes 6, 7, 9 and 10.
    {"AussenPrioSelektivLosesAutoRepeatOnAClick", Rec({{6, 0x19}, {9, 0x01}}), {Toggle("clbFuncPin9", 0)},
     Rec({{5, 0x01}, {6, 0x09}, {9, 0x01}}), 2},
    {"AussenPrioTakesAllLetters", Rec({}), {Toggle("clbFuncPin9", 4)}, Rec({{5, 0x01}, {7, 0x03}, {10, 0xFF}}), 2},
    {"TolvanOnPin9", Rec({{7, 0x0A}}), {Choose("cbFuncPin9_Special", 4)}, Rec({{5, 0x01}, {7, 0x5A}, {10, 0x04}}), 2},
    {"TolvanOnPin8PresetsNothing", Rec({{6, 0x0A}}), {Choose("cbFuncPin8_Special", 4)},
     Rec({{5, 0x01}, {6, 0x0A}, {9, 0x04}}), 2},
    {"InputPinRettungWins", Rec({{6, 0x02}, {9, 0x90}}), {}, Rec({{5, 0x01}, {6, 0x02}, {9, 0x10}}), 1},
    {"InputPinLetters", Rec({{7, 0x03}, {10, 0x05}}), {Toggle("clbFuncPin9_QPX", 1)},
     Rec({{5, 0x01}, {7, 0x03}, {10, 0x15}}), 2},
    // The multi-purpose pins: codes in bytes 8 and 11, parameters in bytes 14 to 17.
    {"OutputAtPosition31", Rec({{8, 0x04}, {14, 0x1F}}), {}, Rec({{5, 0x01}, {8, 0x04}, {14, 0x1F}}), 1},
    {"OutputBeyondTheList", Rec({{8, 0x40}, {15, 54}}), {}, Rec({{5, 0x01}, {8, 0x40}}), 1},
    {"ChoosingAnOutput", Rec({}), {Choose("cb5", 4), Choose("cbPnl5", 10)}, Rec({{5, 0x01}, {8, 0x04}, {14, 0x0A}}), 3},
    {"FireRettungWins", Rec({{8, 0x60}, {15, 0xD0}}), {}, Rec({{5, 0x01}, {8, 0x60}, {15, 0x50}}), 1},
    // Clearing the Phase-1 box acts like a click on it: the general check handler presets pin 8.
    {"FireRettungRunsTheCheckHandlerOnce", Rec({{6, 0x02}, {8, 0x60}, {15, 0xD0}}), {},
     Rec({{5, 0x01}, {6, 0x52}, {8, 0x60}, {15, 0x50}}), 1},
    {"RettungClickedOnAPin", Rec({{8, 0x05}, {14, 0x80}}), {Click("chbRettungPnl5")},
     Rec({{5, 0x01}, {8, 0x05}, {14, 0x10}}), 2},
    {"InvertedFire", Rec({{11, 0x05}}), {Click("chbPnl11"), Click("chbPhase1Pnl11")},
     Rec({{5, 0x01}, {11, 0x05}, {16, 0xC0}}), 3},
    {"TwoLettersWriteTheFirst", Rec({{11, 0x0C}, {16, 0x05}}), {}, Rec({{5, 0x01}, {11, 0x0C}, {16, 0x01}}), 1},
    {"LetterSingleChoice", Rec({{11, 0x0C}, {16, 0x05}}), {Toggle("clbQpxPnl11", 7)},
     Rec({{5, 0x01}, {11, 0x0C}, {16, 0x80}}), 2},
    {"SoftSwitchRoundTrip", Rec({{11, 0xE0}, {17, 0xC4}}), {}, Rec({{5, 0x01}, {11, 0xE0}, {17, 0xC4}}), 1},
    {"SoftSwitch63WritesNumber0", Rec({{11, 0xE0}, {17, 0x3F}}), {}, Rec({{5, 0x01}, {11, 0xE0}}), 1},
    {"SoftSwitchEdits", Rec({{11, 0xE0}}), {Choose("cbSSPnl12", 25), Click("chbAutoPnl12"), Click("chbInvPnl12")},
     Rec({{5, 0x01}, {11, 0xE0}, {17, 0xD9}}), 4},
    {"OtherCodesWriteZero", Rec({{8, 0x07}, {11, 0xF0}, {14, 0xFF}, {17, 0xFF}}), {},
     Rec({{5, 0x01}, {8, 0x07}, {11, 0xF0}}), 1},
    {"HiddenControlsAreNotWrittenAndKeepTheirState", Rec({{8, 0x05}, {14, 0xD0}}), {Choose("cb5", 7), Choose("cb5", 5)},
     Rec({{5, 0x01}, {8, 0x05}, {14, 0x50}}), 3},
    {"HiddenControlsNotWritten", Rec({{8, 0x05}, {14, 0x40}}), {Choose("cb5", 7)}, Rec({{5, 0x01}, {8, 0x07}}), 2},
    // Languages: the refilled lists lose their choices; a later load works in every language.
    {"EnglishThenARebuild", Rec({{5, 0x9F}, {6, 0x52}, {8, 0x04}, {14, 0x05}}), {Language(1), Toggle("clbDoor", 1)},
     Rec({{1, 0x01}, {5, 0x01}}), 2},
    {"OtherLanguageThenLoad", Rec({}), {Language(5)}, kDefault, 1},
};

// Puts the code in front of the row name, because both instances run the same row names.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<TKob31Editor, TEditCase>>& info) {
  return std::string(std::get<0>(info.param).code) + "_" + std::get<1>(info.param).name;
}
const auto kCodes = ::testing::Values(kKOP31, kKOP33);
INSTANTIATE_TEST_SUITE_P(Cases, FrameKOB31Edits, ::testing::Combine(kCodes, ::testing::ValuesIn(kEditCases)), CaseName);
// Here Zero and Default are both kDefault.
INSTANTIATE_TEST_SUITE_P(Contract, FrameKOB31Edits,
                         ::testing::Combine(kCodes, ::testing::ValuesIn(FrameContractCases(
                                                        {.Record = Rec({{5, 0x9F}}), .Short = "0511",
                                                         .Zero = kDefault, .Default = kDefault}))),
                         CaseName);

// ---------------------------------------------------------------------------------------------
// What the controls show
TEST_F(FrameKOB31Host, DisplayOptionsShowTheirBits) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Behindert is bit 7, Selektiv bit 1, Kein Klickgeräusch bit 4, PYR arrows bit 2 and Weiterfahrt
  // bit 3.
  ASSERT_EQ(host->InitializeData(Rec({{5, 0x9F}})), S_OK);
  EXPECT_EQ(Checked("clbModi"), QStringList({"Behindert", "Selektiv", "Kein Klickgeräusch"}));
  EXPECT_EQ(Checked("clbPfeile"), QStringList({"Pfeile PYR-gesteuert"}));
  EXPECT_EQ(Checked("clbPfeilePYR"), QStringList({"Weiterfahrt"}));
  EXPECT_TRUE(Find("clbPfeilePYR")->isEnabled());
  // 0x60 sets none of those bits, so QPX arrows and Richtung show, and the PYR list and its label
  // are disabled.
  ASSERT_EQ(host->InitializeData(Rec({{5, 0x60}})), S_OK);
  EXPECT_TRUE(Checked("clbModi").isEmpty());
  EXPECT_EQ(Checked("clbPfeile"), QStringList({"Pfeile QPX-gesteuert"}));
  EXPECT_EQ(Checked("clbPfeilePYR"), QStringList({"Richtung"}));
  EXPECT_FALSE(Find("clbPfeilePYR")->isEnabled());
  EXPECT_FALSE(Find("kob31_lbPYRArrows")->isEnabled());
}

TEST_F(FrameKOB31Host, QpxArrowsDisableTheDisplayArrowsAndKeepTheirChecks) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(Rec({{5, 0x0D}})), S_OK);
  // QPX arrows disable the PYR list but keep its Weiterfahrt check. Choosing PYR arrows again
  // brings bit 3 back, so the last report is the loaded 0x0D.
  Do(Toggle("clbPfeile", 0));
  EXPECT_FALSE(Find("clbPfeilePYR")->isEnabled());
  EXPECT_FALSE(Find("kob31_lbPYRArrows")->isEnabled());
  EXPECT_EQ(Checked("clbPfeilePYR"), QStringList({"Weiterfahrt"}));
  Do(Toggle("clbPfeile", 1));
  EXPECT_TRUE(Find("clbPfeilePYR")->isEnabled());
  EXPECT_EQ(Last(), Rec({{5, 0x0D}}));
}

TEST_F(FrameKOB31Host, DefaultLoadShowsTheStartingState) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Exactly one report, equal to the default record.
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  ASSERT_EQ(host->HexEvents.size(), 1u);
  EXPECT_EQ(Last(), kDefault);
  EXPECT_EQ(Checked("clbDoor"), QStringList({"A"}));
  EXPECT_EQ(Checked("clbFuncPin8"), QStringList({"Keine Funktion"}));
  EXPECT_EQ(Checked("clbFuncPin9"), QStringList({"Keine Funktion"}));
  for (const char* cb : {"cb5", "cb6", "cb11", "cb12"}) EXPECT_EQ(Find<QComboBox>(cb)->currentIndex(), 0) << cb;
  EXPECT_EQ(Find<QComboBox>("cb6")->currentText(), QStringLiteral("Pfeil Abwärts"));
  EXPECT_EQ(Find<QComboBox>("cb11")->currentText(), QStringLiteral("Gong Aufwärts"));
}

TEST_F(FrameKOB31Host, EachCodeShowsItsParameterControls) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 8 0x64 gives pin 5 code 4 and pin 6 code 6. Byte 11 0xEC gives pin 11 code 12 and pin 12
  // code 14. Bytes 14 to 17 are their parameters in that order.
  ASSERT_EQ(host->InitializeData(Rec({{8, 0x64}, {11, 0xEC}, {14, 0x1F}, {15, 0xD0}, {16, 0x05}, {17, 0xC4}})), S_OK);
  EXPECT_EQ(ShownPanels("pnl5"), QStringList({"lblPnl5", "cbPnl5"}));
  EXPECT_EQ(ShownPanels("pnl6"), QStringList({"chbPnl6", "chbPhase1Pnl6", "chbRettungPnl6"}));
  EXPECT_EQ(ShownPanels("pnl11"), QStringList({"clbQpxPnl11"}));
  EXPECT_EQ(ShownPanels("pnl12"), QStringList({"chbAutoPnl12", "chbInvPnl12", "cbSSPnl12"}));

  EXPECT_EQ(Find<QComboBox>("cbPnl5")->currentText(), QStringLiteral("APRIO-Quitt. Pin8"));
  EXPECT_TRUE(Find<QCheckBox>("chbPnl6")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("chbRettungPnl6")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("chbPhase1Pnl6")->isChecked());
  // Rettung is checked here, so Phase 1 is cleared and disabled.
  EXPECT_FALSE(Find<QCheckBox>("chbPhase1Pnl6")->isEnabled());
  EXPECT_EQ(Checked("clbQpxPnl11"), QStringList({"A", "C"}));
  EXPECT_TRUE(Find<QCheckBox>("chbAutoPnl12")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("chbInvPnl12")->isChecked());
  EXPECT_EQ(Find<QComboBox>("cbSSPnl12")->currentText(), QStringLiteral("4 = Tolvan"));

  Do(Click("chbRettungPnl6"));  // Rettung off: Phase 1 free again
  EXPECT_TRUE(Find<QCheckBox>("chbPhase1Pnl6")->isEnabled());
  // At code 0 pin 5 shows no parameter control.
  Do(Choose("cb5", 0));
  EXPECT_TRUE(ShownPanels("pnl5").isEmpty());

  // 0x3F in the soft-switch parameter leaves cbSSPnl12 with no selection, which
  // SoftSwitch63WritesNumber0 reports as number 0.
  ASSERT_EQ(host->InitializeData(Rec({{11, 0xE0}, {17, 0x3F}})), S_OK);
  EXPECT_EQ(Find<QComboBox>("cbSSPnl12")->currentIndex(), -1);
}

TEST_F(FrameKOB31Host, TypedOutputTextCountsAsZero) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(Rec({{8, 0x04}, {14, 0x07}})), S_OK);
  // Typed text that names no item is written as output 0 at the next rebuild. The clbModi click
  // only causes that rebuild, and it adds bit 7 to byte 5.
  Do(Type("cbPnl5", "?"));
  Do(Toggle("clbModi", 0));  // any rebuild
  EXPECT_EQ(Last(), Rec({{5, 0x81}, {8, 0x04}}));
}

TEST_F(FrameKOB31Host, EnglishCaptionsAndEmptyChoices) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The display options, pin 8's function and pin 5's code 4 set by this load are all lost in the
  // switch.
  ASSERT_EQ(host->InitializeData(Rec({{5, 0x9F}, {6, 0x02}, {8, 0x04}})), S_OK);
  Do(Language(1));
  EXPECT_EQ(Find<QGroupBox>("kob31_gb1")->title(), QStringLiteral("Display :"));
  EXPECT_EQ(Find<QGroupBox>("kob31_gb2")->title(), QStringLiteral("Input-Functions:"));
  EXPECT_EQ(Find<QLabel>("kob31_lbPYRArrows")->text(), QStringLiteral("PYR-contr. arrows displays:"));
  EXPECT_EQ(Find<QLabel>("kob_lblFloor")->text(), QStringLiteral("Floor:"));
  EXPECT_EQ(Find<QLabel>("pnl_funcPIN8_Headline")->text(), QStringLiteral("PIN-8 Options"));
  EXPECT_EQ(Find<QCheckBox>("cbFuncPin9_Inverted")->text(), QStringLiteral("Inverted (normally closed)"));
  EXPECT_EQ(Items("clbPfeilePYR").value(1), QStringLiteral("Departure"));
  EXPECT_EQ(Items("clbFuncPin9").value(10), QStringLiteral("Special (Soft-Switch)"));
  EXPECT_EQ(Find<QComboBox>("cb12")->itemText(0), QStringLiteral("Gong Down"));
  EXPECT_EQ(Find<QComboBox>("cbPnl5")->itemText(37), QStringLiteral("Liftboy mode avtive"));
  EXPECT_EQ(Find<QComboBox>("cbSSPnl5")->itemText(1), QStringLiteral("1 = Landingcalls Off"));
  for (const char* list : {"clbModi", "clbPfeile", "clbPfeilePYR", "clbFuncPin8", "clbFuncPin9"})
    EXPECT_TRUE(Checked(list).isEmpty()) << list;
  // The combos go back to index 0 as well.
  EXPECT_EQ(Find<QComboBox>("cb5")->currentIndex(), 0);
  EXPECT_EQ(Find<QComboBox>("cbPnl5")->currentIndex(), 0);
  // Texts that stay the same in both languages.
  EXPECT_EQ(Find<QPushButton>("btnInitDefaults")->text(), QStringLiteral("Alles auf Standard"));
  EXPECT_EQ(Find<QLabel>("Label82")->text(), QStringLiteral("PIN-8 :"));
  EXPECT_EQ(Find<QLabel>("lblPin12")->text(), QStringLiteral("PIN 12"));
  EXPECT_EQ(host->HexEvents.size(), 1u);  // a language change reports nothing
}

TEST_F(FrameKOB31Host, BackToGermanShowsCode0AndGermanTexts) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Every pin has a nonzero code before the two switches; afterwards each combo is at index 0 with
  // its German code-0 text.
  ASSERT_EQ(host->InitializeData(Rec({{8, 0x64}, {11, 0xEC}})), S_OK);
  Do(Language(1));
  Do(Language(0));
  const char* combos[] = {"cb5", "cb6", "cb11", "cb12"};
  const char* code0[] = {"Pfeil Aufwärts", "Pfeil Abwärts", "Gong Aufwärts", "Gong Abwärts"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Find<QComboBox>(combos[i])->currentIndex(), 0) << combos[i];
    EXPECT_EQ(Find<QComboBox>(combos[i])->currentText(), QString::fromUtf8(code0[i])) << combos[i];
    EXPECT_EQ(Find<QComboBox>(combos[i])->count(), 16);
  }
  EXPECT_EQ(Find<QGroupBox>("kob31_gb1")->title(), QStringLiteral("Anzeige :"));
  EXPECT_EQ(Items("clbModi").value(2), QStringLiteral("Kein Klickgeräusch"));
  // cbPnl5 is refilled with 54 items, so a stored output of 54 loads as none
  // (OutputBeyondTheList).
  EXPECT_EQ(Find<QComboBox>("cbPnl5")->count(), 54);
}

TEST_F(FrameKOB31Host, OtherLanguageEmptiesTheListsAndLaterLoadsWork) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Language 2 empties the lists and the special combo but keeps the captions.
  Do(Language(2));
  for (const char* list : {"clbModi", "clbPfeile", "clbPfeilePYR", "clbFuncPin8", "clbFuncPin9"})
    EXPECT_EQ(Find<QListWidget>(list)->count(), 0) << list;
  EXPECT_EQ(Find<QComboBox>("cbFuncPin8_Special")->count(), 0);
  EXPECT_EQ(Find<QGroupBox>("kob31_gb1")->title(), QStringLiteral("Anzeige :"));  // no caption changes
  // Loads and edits in the empty lists never fail and always report the whole record.
  for (const QString& data : {Rec({{5, 0x9F}, {6, 0x5A}, {7, 0x19}, {9, 0x19}, {10, 0xFF}}),
                              Rec({{8, 0x44}, {14, 0x03}}, "01"), QString()}) {
    ASSERT_EQ(host->InitializeData(data), S_OK);
    // No report is shorter than 36 digits, and the empty string reports 36. The input with tail 01
    // is longer and reports at its own length.
    EXPECT_EQ(Last().size(), data.size() <= 36 ? 36 : data.size());
  }
  // The last load was the empty string, which reports the default.
  EXPECT_EQ(Last(), kDefault);
  Do(Click("btnInitDefaults"));
  EXPECT_EQ(Last(), kDefault);
  Do(Language(0));
  // After going back to German, a load keeps bytes 5 and 6 unchanged, so the emptied lists were
  // refilled.
  ASSERT_EQ(host->InitializeData(Rec({{5, 0x9F}, {6, 0x19}})), S_OK);
  EXPECT_EQ(Last(), Rec({{5, 0x9F}, {6, 0x19}}));
}

TEST_F(FrameKOB31Host, TheTwoInstancesKeepTheirOwnData) {
  ASSERT_NO_FATAL_FAILURE(Start(kKOP31));
  // KOP31 gets a record with a two-digit tail, which must survive the switch to KOP33 and back.
  ASSERT_EQ(host->InitializeData(Rec({{5, 0x9F}}, "EE")), S_OK);
  ASSERT_NO_FATAL_FAILURE(Activate("KOP33"));
  ASSERT_EQ(host->InitializeData(Rec({{8, 0x04}})), S_OK);
  EXPECT_EQ(host->ShownFrame()->objectName(), QStringLiteral("FrameKOB312"));
  ASSERT_NO_FATAL_FAILURE(Activate("KOP31"));
  EXPECT_EQ(host->ShownFrame()->objectName(), QStringLiteral("FrameKOB311"));
  EXPECT_EQ(host->ShownFrame()->property("HexString").toString(), Rec({{5, 0x9F}}, "EE"));
  // Byte 5 0x9F checks three clbModi items on KOP31's frame.
  EXPECT_EQ(Checked("clbModi").size(), 3);
}

// Nothing of one module stays behind in a hidden control for the next one.
TEST_F(FrameKOB31Host, ALoadResetsTheHiddenParameterControls) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The first module sets every pin: pin 5 to 4, pin 6 to 5, pin 11 to 12 and pin 12 to 14, each
  // with a nonzero parameter.
  ASSERT_EQ(host->InitializeData(Rec({{8, 0x54}, {14, 0x1F}, {15, 0xD0}, {11, 0xEC}, {16, 0x80}, {17, 0xD9}})), S_OK);
  // The zero load sets every pin to code 0; the hidden parameter controls must be cleared too.
  ASSERT_EQ(host->InitializeData(Rec({})), S_OK);
  Do(Choose("cb5", 4));
  Do(Choose("cb6", 5));
  Do(Choose("cb11", 12));
  Do(Choose("cb12", 14));
  // With the earlier codes chosen again, every parameter byte reports 0.
  EXPECT_EQ(Last(), Rec({{5, 0x01}, {8, 0x54}, {11, 0xEC}}));
  // The soft-switch combo is at index 0, and Phase 1 is enabled because Rettung was cleared.
  EXPECT_EQ(Find<QComboBox>("cbSSPnl12")->currentIndex(), 0);
  EXPECT_TRUE(Find<QCheckBox>("chbPhase1Pnl6")->isEnabled());
}

// A floor above 63 is shown as 63: every host load of such data reports it, so the host's node
// never keeps a floor that the editor does not show.
TEST_F(FrameKOB31Host, EveryHostLoadOfAFloorAbove63ReportsFloor63) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 0 0xFE is above 63. Each binary and hex load of it reports byte 0 as 0x3F.
  ASSERT_EQ(host->InitializeDataBin(QByteArray::fromHex(Rec({{0, 0xFE}, {5, 0x01}}).toLatin1())), S_OK);
  ASSERT_EQ(host->InitializeDataBin(QByteArray::fromHex(Rec({{0, 0xFE}, {5, 0x01}}).toLatin1())), S_OK);
  ASSERT_EQ(host->InitializeData(Rec({{0, 0xFE}, {5, 0x01}})), S_OK);
  ASSERT_EQ(host->InitializeData(Rec({{0, 0x3F}, {5, 0x01}})), S_OK);  // what it shows: no report
  const QString shown = Rec({{0, 0x3F}, {5, 0x01}});
  // Three loads of 0xFE gave three reports. The load of 0x3F gave none, since its data equals what
  // the editor shows.
  EXPECT_EQ(Reported(), QStringList({shown, shown, shown}));
}
}  // namespace
