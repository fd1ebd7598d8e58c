// The KOP20 editor through the control, as the program hosts it: module data goes in through the
// control's data calls, the user's clicks, choices and keys go to the controls found by objectName,
// and the reports are read from OnHexData.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "FrameHostTest.h"

namespace {
// Drives the KOP20 editor, FrameKOB201, through the hosting control. Tables load 11-byte records,
// replay list toggles, combo choices and clicks, and compare the last report and the report count.
// In these rows byte 5 holds the display lists, bytes 6 and 7 hold the functions of pins 12 and
// 13, byte 8 holds pins 7 and 14, byte 9 holds pin 19, and byte 10 holds a soft switch code. The
// fixed tests check which option panels each function shows, the combo that is disabled while pin
// 12's soft switch owns byte 10, and the texts in German and English.
constexpr int kRecordLength = 11;

// An 11-byte record as hex text: zero bytes but those given, then the tail.
QString Rec(std::initializer_list<std::pair<int, int>> bytes, const char* tail = "") {
  // Rec({{5, 0x01}}) gives 0000000000010000000000: byte 5 is 01 and the other ten bytes are 00.
  return RecordHex(kRecordLength, bytes, tail);
}

// Read as bytes, the default report has byte 1 at 10, byte 5 at 01 and byte 8 at 10; all others
// are 00.
const QString kDefault = QStringLiteral("0010000000010000100000");

class Kob20Host : public TFrameHostTest {
 protected:
  // Every test here uses type code KOP20 with the frame object FrameKOB201.
  void Start() { TFrameHostTest::Start("KOP20", "FrameKOB201"); }
};

// ---------------------------------------------------------------------------------------------
// Tables of (load, the user's actions, the last report, the number of reports)
class Kob20Edits : public Kob20Host, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(Kob20Edits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Run(GetParam());
}

// A loaded six-byte record with byte 5 at FF comes back as a full 11-byte record with byte 5 at
// 4D. Pin19SoftOutput0Reloaded shows that byte 9's 03 survives an edit of another list. In
// BothSoftSwitchesByte10IsPin12s, pin 13 switching to its soft switch sets byte 7 to 0A but leaves
// pin 12's code 03 in byte 10. Choosing a side on pin 13 replaces the other side, so byte 7 goes
// from 76 to 56.
const TEditCase kCases[] = {
    {"OptionBitsOfKop21Dropped", QString(), {Load("0000000000FF")}, Rec({{5, 0x4D}}), 1},
    {"Pin19SoftOutput0", Rec({{5, 0x01}}), {Toggle("clbFuncPin19", 2)}, Rec({{5, 0x01}, {9, 0x03}}), 2},
    {"Pin19SoftOutput0Reloaded", Rec({{5, 0x01}, {9, 0x03}}), {Toggle("clbBesetzt", 1)}, Rec({{5, 0x41}, {9, 0x03}}), 2},
    {"Pin7SoftOutput1", Rec({{5, 0x01}}), {Toggle("clbFuncPin7", 3)}, Rec({{5, 0x01}, {8, 0x30}}), 2},
    // Pin 14's one item may be checked or not; the record stays.
    {"Pin14ChangesNothing", Rec({{5, 0x01}, {8, 0x10}}), {Toggle("clbFuncPin14", 0), Toggle("clbFuncPin14", 0)},
     Rec({{5, 0x01}, {8, 0x10}}), 1},
    {"Pin12CustomSoftSwitch", Rec({{5, 0x01}, {6, 0x0A}, {9, 0x02}}), {Choose("cbFuncPin12_Special", 3)},
     Rec({{5, 0x01}, {6, 0x0A}, {9, 0x02}, {10, 0x03}}), 2},
    {"BothSoftSwitchesByte10IsPin12s", Rec({{5, 0x01}, {6, 0x0A}, {10, 0x03}}), {Toggle("clbFuncPin13", 10)},
     Rec({{5, 0x01}, {6, 0x0A}, {7, 0x0A}, {10, 0x03}}), 2},
    {"FireSelectiveRightSide", Rec({{5, 0x01}}), {Toggle("clbFuncPin12", 2), Toggle("clbFuncPin12_Selectiv", 1)},
     Rec({{5, 0x01}, {6, 0x35}}), 3},
    {"SideSingleChoice", Rec({{5, 0x01}, {7, 0x76}}), {Toggle("clbfuncPin13_Selectiv", 0)}, Rec({{5, 0x01}, {7, 0x56}}), 2},
    {"LiftOffSelectiveLeftSide", Rec({{5, 0x01}}), {Toggle("clbFuncPin13", 8), Toggle("clbfuncPin13_Selectiv", 0)},
     Rec({{5, 0x01}, {7, 0x16}}), 2},
    {"SecureForAussenPrio", Rec({{5, 0x01}, {7, 0x03}}), {Click("cbFuncPin13_Secure")}, Rec({{5, 0x01}, {7, 0x23}}), 2},
};
INSTANTIATE_TEST_SUITE_P(Edits, Kob20Edits, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
// Here the short record is six bytes, Zero is given as only byte 5 at 01, and no tail is passed.
INSTANTIATE_TEST_SUITE_P(Contract, Kob20Edits,
                         ::testing::ValuesIn(FrameContractCases({.Record = Rec({{5, 0x41}, {9, 0x03}}), .Short = "051100000001",
                                                                 .Zero = Rec({{5, 0x01}}), .Default = kDefault})),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What the controls show
TEST_F(Kob20Host, SideListOfTheSelectiveFunctions) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 6 at 35 and byte 7 at 66 both show the right side, and pin 13 also shows Inverted,
  // checked. Byte 6 at 05 shows the left side. Byte 6 at 23 shows Secure checked with no side
  // checked.
  ASSERT_EQ(host->InitializeData(Rec({{6, 0x35}, {7, 0x66}})), S_OK);
  EXPECT_EQ(ShownPanels("KOB20_pnlPin12Func"), QStringList({"pnl_funcPin12_Selectiv", "pnlFuncPin12_AutoRepeat"}));
  EXPECT_EQ(ShownPanels("KOB20_pnlPin13Func"),
            QStringList({"pnl_funcPin13_Selectiv", "pnlFuncPin13_AutoRepeat", "pnlFuncPin13_Inverted"}));
  EXPECT_EQ(Checked("clbFuncPin12_Selectiv"), QStringList({"Qpx Rechts"}));
  EXPECT_EQ(Checked("clbfuncPin13_Selectiv"), QStringList({"Qpx Rechts"}));
  EXPECT_TRUE(Find<QCheckBox>("cbFuncPin13_Inverted")->isChecked());
  ASSERT_EQ(host->InitializeData(Rec({{6, 0x05}})), S_OK);
  EXPECT_EQ(Checked("clbFuncPin12_Selectiv"), QStringList({"Qpx Links"}));
  ASSERT_EQ(host->InitializeData(Rec({{6, 0x23}})), S_OK);
  EXPECT_EQ(ShownPanels("KOB20_pnlPin12Func"), QStringList({"pnlFuncPin12_AutoRepeat", "pnlFuncPin12_Secure"}));
  EXPECT_TRUE(Find<QCheckBox>("cbFuncPin12_Secure")->isChecked());
  EXPECT_TRUE(Checked("clbFuncPin12_Selectiv").isEmpty());
}

// While pin 12's soft switch owns byte 10, pin 13's soft switch cannot be stored: its combo shows
// item 0 and is disabled until pin 12 has another function.
TEST_F(Kob20Host, HiddenSoftSwitchIsDisabled) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 10's 03 belongs to pin 12 here, so pin 13's combo shows item 0 even though byte 7 is also
  // 0A.
  ASSERT_EQ(host->InitializeData(Rec({{6, 0x0A}, {7, 0x0A}, {10, 0x03}})), S_OK);
  EXPECT_EQ(Find<QComboBox>("cbFuncPin12_Special")->currentText(), QStringLiteral("3 = Custom"));
  EXPECT_EQ(Find<QComboBox>("cbFuncPin13_Special")->currentIndex(), 0);
  EXPECT_FALSE(Find("cbFuncPin13_Special")->isEnabled());
  // Moving pin 12 to item 0 frees byte 10 and drops byte 6 to 00. Choosing item 5 on pin 13 then
  // stores 05 in byte 10.
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbFuncPin12", 0)));
  ASSERT_TRUE(Find("cbFuncPin13_Special")->isEnabled());
  ASSERT_NO_FATAL_FAILURE(Do(Choose("cbFuncPin13_Special", 5)));
  EXPECT_EQ(Last(), Rec({{5, 0x01}, {7, 0x0A}, {10, 0x05}}));
}

TEST_F(Kob20Host, TextsInBothLanguages) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // KOP20 has no clbModi list, so FindWidget finds nothing.
  EXPECT_EQ(FindWidget(QStringLiteral("clbModi")), nullptr);
  EXPECT_EQ(Items("clbFuncPin7"), QStringList({"Gong - Linke QPX", "Sonderfahrtanzeige", "Soft-Output 0", "Soft-Output 1"}));
  EXPECT_EQ(Items("clbFuncPin19"), QStringList({"Gong - Rechte QPX", "Sonderfahrtanzeige", "Soft-Output 0", "Soft-Output 1"}));
  EXPECT_EQ(Items("clbFuncPin14"), QStringList({"Aussen-Prio Anzeige"}));
  EXPECT_EQ(Items("clbFuncPin12_Selectiv"), QStringList({"Qpx Links", "Qpx Rechts"}));
  EXPECT_EQ(Find<QLabel>("Label4")->text(), QStringLiteral("PIN-19 :"));
  EXPECT_EQ(Find<QGroupBox>("KOB20_gb1")->title(), QStringLiteral("Anzeige :"));
  // Language 1 replaces the item texts, labels and group titles in place.
  ASSERT_NO_FATAL_FAILURE(Do(Language(1)));
  EXPECT_EQ(Items("clbFuncPin7"), QStringList({"Chime - left QPX", "Special Drive Display", "Soft-Output 0", "Soft-Output 1"}));
  EXPECT_EQ(Items("clbFuncPin19").value(0), QStringLiteral("Chime - right QPX"));
  EXPECT_EQ(Items("clbFuncPin14"), QStringList({"Landing-Prio Display"}));
  EXPECT_EQ(Items("clbfuncPin13_Selectiv"), QStringList({"Qpx Left", "Qpx Right"}));
  EXPECT_EQ(Find<QLabel>("KOB20_lbPYRArrows")->text(), QStringLiteral("PYR-contr. arrows displays:"));
  EXPECT_EQ(Find<QGroupBox>("KOB20_gb2")->title(), QStringLiteral("Input-Functions:"));
}
}  // namespace
