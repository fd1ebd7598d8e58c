// The KOP21 editor through the control, as the program hosts it: module data goes in through the
// control's data calls, the user's clicks, choices and keys go to the controls found by objectName,
// and the reports are read from OnHexData.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "FrameHostTest.h"

namespace {
// Drives the KOP21 editor, FrameKOB211, through the hosting control, with the same rows as the
// KOP20 tests: a load, the user's actions, the last report and the report count. Separate tables
// cover the display and door bytes, the functions of pins 12 and 13 with their presets and soft
// switches, and language changes. The fixed tests check which panels each function shows and how
// pin 12's letters and pin 13's soft switch share byte 10, each locking the other's controls. They
// also check the texts in German, in English and in an unknown language.
constexpr int kRecordLength = 11;

// An 11-byte record as hex text: zero bytes but those given, then the tail.
QString Rec(std::initializer_list<std::pair<int, int>> bytes, const char* tail = "") {
  return RecordHex(kRecordLength, bytes, tail);
}

// Matches the KOP20 default except that byte 1 is 00: byte 5 is 01 and byte 8 is 10.
const QString kDefault = QStringLiteral("0000000000010000100000");

class Kob21Host : public TFrameHostTest {
 protected:
  void Start() { TFrameHostTest::Start("KOP21", "FrameKOB211"); }
};

// ---------------------------------------------------------------------------------------------
// Tables of (load, the user's actions, the last report, the number of reports)
class Kob21Edits : public Kob21Host, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(Kob21Edits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Run(GetParam());
}

// Loading a 10-byte record with byte 6 at 31 and byte 7 at 78 reports both as 00, while byte 5
// keeps 01. Toggling both clbModi items turns byte 5 from 01 into 83 over three reports. The two
// arrow lists share one choice: after both toggles, 05 becomes 09. A byte 8 of 21 reads as pin
// 14's item 0 and reports 00, and door B stores 01 in byte 1.
const TEditCase kRecordCases[] = {
    {"UnknownIdWrittenAsNone", QString(), {Load("00000000000131780000")}, Rec({{5, 0x01}}), 1},
    {"BehindertAndSelektiv", Rec({{5, 0x01}}), {Toggle("clbModi", 0), Toggle("clbModi", 1)}, Rec({{5, 0x83}}), 3},
    {"ArrowsSingleChoice", Rec({{5, 0x05}}), {Toggle("clbPfeilePYR", 1), Toggle("clbPfeile", 0)}, Rec({{5, 0x09}}), 3},
    {"BusyDisplay", Rec({{5, 0x01}}), {Toggle("clbBesetzt", 1)}, Rec({{5, 0x41}}), 2},
    {"Pin7Gong", Rec({{5, 0x01}}), {Toggle("clbFuncPin7", 1)}, Rec({{5, 0x01}, {8, 0x10}}), 2},
    {"Pin14SoftOutput1", kDefault, {Toggle("clbFuncPin14", 3)}, Rec({{5, 0x01}, {8, 0x14}}), 2},
    {"Pin14Code1ReadsItem0", QString(), {Load("0000000000010000210000")}, Rec({{5, 0x01}}), 1},
    {"DoorB", Rec({{5, 0x01}}), {Toggle("clbDoor", 1)}, Rec({{1, 0x01}, {5, 0x01}}), 2},
};

// Choosing Fire turns byte 6 to 12, not 02. Any click rewrites both pin bytes from their
// functions: in AnyClickPresetsAutoRepeat, a clbModi toggle takes byte 6 from 02 to 12 and byte 7
// from 19 to 09. Pin 12's combo stores its item in byte 9 and leaves byte 6 alone. Pin 13's item 4
// stores 04 in byte 10 and turns byte 7 from 0A to 5A. Pin 13's soft switch replaces pin 12's
// letters 05 with 03. Once pin 13 is on item 0, letter 0 writes 01. Typing x stores 00 in byte 9.
const TEditCase kPinCases[] = {
    {"FirePresetsAutoRepeat", Rec({{5, 0x01}}), {Toggle("clbFuncPin12", 1)}, Rec({{5, 0x01}, {6, 0x12}}), 2},
    {"Pin13FireInverted", Rec({{5, 0x01}}), {Toggle("clbFuncPin13", 1), Click("cbFuncPin13_Inverted")},
     Rec({{5, 0x01}, {7, 0x52}}), 3},
    {"SecureOption", Rec({{5, 0x01}, {6, 0x03}}), {Click("cbFuncPin12_Secure")}, Rec({{5, 0x01}, {6, 0x23}}), 2},
    {"AnyClickPresetsAutoRepeat", Rec({{5, 0x01}, {6, 0x02}, {7, 0x19}}), {Toggle("clbModi", 0)},
     Rec({{5, 0x81}, {6, 0x12}, {7, 0x09}}), 2},
    // No letter rule: choosing the function again keeps the letters.
    {"AussenPrioSelektivKeepsItsLetters", Rec({{5, 0x01}, {6, 0x09}, {10, 0x05}}), {Toggle("clbFuncPin12", 4), Toggle("clbFuncPin12", 5)},
     Rec({{5, 0x01}, {6, 0x09}, {10, 0x05}}), 3},
    {"Pin12Letters", Rec({{5, 0x01}, {6, 0x09}}), {Toggle("clbFuncPin12_QPX", 1), Toggle("clbFuncPin12_QPX", 6)},
     Rec({{5, 0x01}, {6, 0x09}, {10, 0x18}}), 3},
    {"Pin12SoftSwitchInByte9", Rec({{5, 0x01}, {6, 0x0A}}), {Choose("cbFuncPin12_Special", 20)},
     Rec({{5, 0x01}, {6, 0x0A}, {9, 20}}), 2},
    {"Pin12Item4PresetsNothing", Rec({{5, 0x01}, {6, 0x0A}}), {Choose("cbFuncPin12_Special", 4)},
     Rec({{5, 0x01}, {6, 0x0A}, {9, 0x04}}), 2},
    {"Pin13TolvanPresets", Rec({{5, 0x01}, {7, 0x0A}}), {Choose("cbFuncPin13_Special", 4)},
     Rec({{5, 0x01}, {7, 0x5A}, {10, 0x04}}), 2},
    // Pin 13's soft switch takes byte 10 from pin 12's letters.
    {"Pin13SoftSwitchTakesByte10", Rec({{5, 0x01}, {6, 0x09}, {10, 0x05}}),
     {Toggle("clbFuncPin13", 10), Choose("cbFuncPin13_Special", 3)}, Rec({{5, 0x01}, {6, 0x09}, {7, 0x0A}, {10, 0x03}}), 3},
    {"Pin12LettersBackWhenPin13IsFree", Rec({{5, 0x01}, {6, 0x09}, {7, 0x0A}, {10, 0x03}}),
     {Toggle("clbFuncPin13", 0), Toggle("clbFuncPin12_QPX", 0)}, Rec({{5, 0x01}, {6, 0x09}, {10, 0x01}}), 3},
    {"TypedSoftSwitchCountsAsZero", Rec({{5, 0x01}, {6, 0x0A}, {9, 0x03}}), {Type("cbFuncPin12_Special", "x")},
     Rec({{5, 0x01}, {6, 0x0A}}), 2},
};

// After language 1, a load keeps every choice, but an edit made after the switch writes only the
// door and 01 in byte 5, because the lists were rebuilt unchecked. With language 5, a load with
// byte 5 at CF reports just 01.
const TEditCase kLanguageCases[] = {
    {"EnglishThenARebuild", Rec({{5, 0xCF}, {6, 0x12}, {8, 0x15}}), {Language(1), Toggle("clbDoor", 1)},
     Rec({{1, 0x01}, {5, 0x01}}), 2},
    {"LoadInEnglish", QString(), {Language(1), Load("0000000000CF1200150000")}, Rec({{5, 0xCF}, {6, 0x12}, {8, 0x15}}), 1},
    {"OtherLanguageThenLoad", QString(), {Language(5), Load("0000000000CF")}, Rec({{5, 0x01}}), 1},
};

// One name generator for the four instantiations below, naming each test after its row.
std::string CaseName(const ::testing::TestParamInfo<TEditCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Record, Kob21Edits, ::testing::ValuesIn(kRecordCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Pins, Kob21Edits, ::testing::ValuesIn(kPinCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Languages, Kob21Edits, ::testing::ValuesIn(kLanguageCases), CaseName);
// The contract record is byte 5 at 83, the value that toggling both clbModi items produces.
INSTANTIATE_TEST_SUITE_P(Contract, Kob21Edits,
                         ::testing::ValuesIn(FrameContractCases({.Record = Rec({{5, 0x83}}), .Short = "051100000001",
                                                                 .Zero = Rec({{5, 0x01}}), .Default = kDefault})),
                         CaseName);

// ---------------------------------------------------------------------------------------------
// What the controls show
TEST_F(Kob21Host, AussenPrioSelektivShowsItsOptionsAndLocksTheOtherPin) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 6 at 19 with 05 in byte 10 shows auto repeat checked and letters A and C. It also
  // disables pin 13's item 5 and hides pin 13's panel. Setting pin 12 to item 0 undoes both.
  ASSERT_EQ(host->InitializeData(Rec({{6, 0x19}, {10, 0x05}})), S_OK);
  EXPECT_EQ(ShownPanels("KOB21_pnlPin12Func"),
            QStringList({"pnlFuncPin12_AutoRepeat", "pnlFuncPin12_Secure", "pnlFuncPin12_QPX"}));
  EXPECT_TRUE(Find<QCheckBox>("cbFuncPin12_AutoRepeat")->isChecked());
  EXPECT_EQ(Checked("clbFuncPin12_QPX"), QStringList({"A", "C"}));
  EXPECT_FALSE(ItemEnabled("clbFuncPin13", 5));
  EXPECT_TRUE(Find("KOB21_pnlPin13Func")->isHidden());
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbFuncPin12", 0)));
  EXPECT_TRUE(ItemEnabled("clbFuncPin13", 5));
  EXPECT_TRUE(Find("KOB21_pnlPin12Func")->isHidden());
}

TEST_F(Kob21Host, PanelsOfEachFunction) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct Row {
    int byte6;
    int byte7;
    QStringList pin12;
    QStringList pin13;
  };
  // Each row gives bytes 6 and 7 and the panels each pin should then show; 00 shows none. Only pin
  // 13 lists Inverted, shown here for 02 and 0A.
  const Row rows[] = {
      {0x02, 0x02, {"pnlFuncPin12_AutoRepeat"}, {"pnlFuncPin13_AutoRepeat", "pnlFuncPin13_Inverted"}},
      {0x0C, 0x03, {"pnlFuncPin12_AutoRepeat", "pnlFuncPin12_Secure"}, {"pnlFuncPin13_AutoRepeat", "pnlFuncPin13_Secure"}},
      {0x0A, 0x0A, {"pnlFuncPin12_AutoRepeat", "pnlFuncPin12_Special"},
       {"pnlFuncPin13_AutoRepeat", "pnlFuncPin13_Inverted", "pnlFuncPin13_Special"}},
      {0x00, 0x00, {}, {}},
  };
  for (const Row& r : rows) {
    ASSERT_EQ(host->InitializeData(Rec({{6, r.byte6}, {7, r.byte7}})), S_OK);
    // The streamed byte value tells which row failed.
    EXPECT_EQ(ShownPanels("KOB21_pnlPin12Func"), r.pin12) << r.byte6;
    EXPECT_EQ(ShownPanels("KOB21_pnlPin13Func"), r.pin13) << r.byte7;
  }
}

// Pin 12's letters cannot be stored while pin 13's soft switch owns byte 10: the list is disabled.
TEST_F(Kob21Host, LettersThatCannotBeStoredAreDisabled) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(host->InitializeData(Rec({{6, 0x09}, {10, 0x05}})), S_OK);
  EXPECT_TRUE(Find("clbFuncPin12_QPX")->isEnabled());
  // Pin 13's item 10 takes byte 10, which disables pin 12's letters and enables pin 13's combo.
  // Item 7 gives byte 10 back.
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbFuncPin13", 10)));
  EXPECT_FALSE(Find("clbFuncPin12_QPX")->isEnabled());
  EXPECT_TRUE(Find("cbFuncPin13_Special")->isEnabled());
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbFuncPin13", 7)));
  EXPECT_TRUE(Find("clbFuncPin12_QPX")->isEnabled());
  // A record that stores pin 13's code shows pin 12's letters unchecked and locked.
  ASSERT_EQ(host->InitializeData(Rec({{6, 0x09}, {7, 0x0A}, {10, 0x03}})), S_OK);
  EXPECT_TRUE(Checked("clbFuncPin12_QPX").isEmpty());
  EXPECT_FALSE(Find("clbFuncPin12_QPX")->isEnabled());
  // Byte 10's 03 is read as pin 13's code and shown as 3 = Custom.
  EXPECT_EQ(Find<QComboBox>("cbFuncPin13_Special")->currentText(), QStringLiteral("3 = Custom"));
}

TEST_F(Kob21Host, GermanTexts) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(Find<QGroupBox>("KOB21_gb1")->title(), QStringLiteral("Anzeige :"));
  EXPECT_EQ(Find<QGroupBox>("KOB21_gb2")->title(), QStringLiteral("Eingang-Funktionen:"));
  EXPECT_EQ(Find<QGroupBox>("KOB21_gb3")->title(), QStringLiteral("Ausgang-Funktionen :"));
  EXPECT_EQ(Find<QLabel>("KOB21_lbBesetztAnzeige")->text(), QStringLiteral("Besetzt-Anzeige zeigt:"));
  EXPECT_EQ(Items("clbBesetzt"), QStringList({"\"Auss. Betr.\" / \"Sonderf.\"", "\"Ausser Betrieb\""}));
  EXPECT_EQ(Items("clbFuncPin14"),
            QStringList({"PYR-Bit4", "Aussen-Prio Anzeige", "Soft-Output 0", "Soft-Output 1", "Klickgeräusch"}));
  EXPECT_EQ(Items("clbFuncPin12"), Items("clbFuncPin13"));
  EXPECT_EQ(Items("clbFuncPin12").value(10), QStringLiteral("Spezial (Soft-Switch)"));
  EXPECT_EQ(Find<QLabel>("KOB21_lbSpecialPin12")->text(), QStringLiteral("Spezial"));
  EXPECT_EQ(Find<QLabel>("pnl_funcPin13_Headline")->text(), QStringLiteral("PIN-13 Optionen"));
  // The soft switch combo holds 21 items. Choosing item 20 stores 20 in byte 9, as in
  // Pin12SoftSwitchInByte9.
  EXPECT_EQ(Find<QComboBox>("cbFuncPin12_Special")->count(), 21);
  EXPECT_EQ(Find<QComboBox>("cbFuncPin12_Special")->itemText(4), QStringLiteral("4 = -"));
  EXPECT_EQ(Find<QComboBox>("cbFuncPin13_Special")->itemText(4), QStringLiteral("4 = Tolvan"));
  EXPECT_EQ(Find<QLabel>("Label3")->text(), QStringLiteral("PIN-14 :"));
}

TEST_F(Kob21Host, EnglishTextsAndOtherLanguages) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 5 at CF and byte 6 at 02 are loaded in German. After language 1 every list shows
  // unchecked and no report is added.
  ASSERT_EQ(host->InitializeData(Rec({{5, 0xCF}, {6, 0x02}})), S_OK);
  ASSERT_NO_FATAL_FAILURE(Do(Language(1)));
  EXPECT_EQ(Find<QGroupBox>("KOB21_gb3")->title(), QStringLiteral("Output-Functions :"));
  EXPECT_EQ(Find<QLabel>("KOB21_lbBesetztAnzeige")->text(), QStringLiteral("Busy Display shows :"));
  EXPECT_EQ(Items("clbModi"), QStringList({"Disabled", "Selective"}));
  EXPECT_EQ(Items("clbBesetzt"), QStringList({"\"No Service\" / \"Spec. Drive\"", "\"No Service\""}));
  EXPECT_EQ(Items("clbFuncPin7"), QStringList({"PYR-Bit5", "Chime"}));
  EXPECT_EQ(Items("clbFuncPin13").value(10), QStringLiteral("Special (Soft-Switch)"));
  EXPECT_EQ(Find<QLabel>("KOB21_lbSpecialPin13")->text(), QStringLiteral("Special"));
  EXPECT_EQ(Find<QComboBox>("cbFuncPin13_Special")->itemText(1), QStringLiteral("1 = Landingcalls Off"));
  for (const char* list : {"clbModi", "clbPfeile", "clbBesetzt", "clbFuncPin12"}) EXPECT_TRUE(Checked(list).isEmpty()) << list;
  EXPECT_EQ(Reports(), 1);  // a language change reports nothing

  // Language 7 leaves the lists and the combo empty, while group titles keep their English texts.
  ASSERT_NO_FATAL_FAILURE(Do(Language(7)));
  EXPECT_TRUE(Items("clbModi").isEmpty());
  EXPECT_TRUE(Items("clbFuncPin12").isEmpty());
  EXPECT_EQ(Find<QComboBox>("cbFuncPin12_Special")->count(), 0);
  EXPECT_EQ(Find<QGroupBox>("KOB21_gb3")->title(), QStringLiteral("Output-Functions :"));
}
}  // namespace
