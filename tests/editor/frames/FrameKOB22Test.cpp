// The KOP22 editor through the control, as the program hosts it: module data goes in through the
// control's data calls, the user's clicks and keys go to the controls found by objectName, and the
// reports are read from OnHexData.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "FrameHostTest.h"

namespace {
// Every record built by Rec has this many bytes, 22 hex digits; the Contract Short value below has
// only 8 digits, fewer than one whole record.
constexpr int kRecordLength = 11;

// An 11-byte record as hex text: zero bytes but those given, then the tail.
QString Rec(std::initializer_list<std::pair<int, int>> bytes, const char* tail = "") {
  return RecordHex(kRecordLength, bytes, tail);
}

// This default is 22 hex digits, one whole record. DisplayCode1AusNThenHex expects it back
// unchanged after its two clicks cancel out, although those two clicks each add a report.
const QString kDefault = QStringLiteral("0020000000010000100000");

// Wraps the shared host fixture for type code KOP22 and adds checks on the second call's group.
class Kob22Host : public TFrameHostTest {
 protected:
  // Hands the host the type code KOP22 and the frame name FrameKOB221. Each test calls it under
  // ASSERT_NO_FATAL_FAILURE, so a failed start ends the test there.
  void Start() { TFrameHostTest::Start("KOP22", "FrameKOB221"); }
  // Whether the second call's group and its controls are enabled, and its caption's colour.
  bool SecondCallEnabled() const {
    // The group box's enabled state is the answer. Each listed control inside the group is
    // compared with it, so a control that is out of step fails with its own name even when the
    // returned value matches.
    bool enabled = Find("kob22_gb4")->isEnabled();
    for (const char* name : {"clbAttikaRuf2", "lbFloorA2", "lbDoorA2", "udFloorA2", "edFloorA2"})
      EXPECT_EQ(Find(name)->isEnabled(), enabled) << name;
    return enabled;
  }
  // Reads the group's own WindowText palette entry. SecondCallFollowsPin7 expects gray 128,128,128
  // while the group is disabled and 0,0,128 while it is enabled.
  QColor SecondCallColour() const { return Find("kob22_gb4")->palette().color(QPalette::WindowText); }
};

// ---------------------------------------------------------------------------------------------
// Tables of (load, the user's actions, the last report, the number of reports)
class Kob22Edits : public Kob22Host, public ::testing::WithParamInterface<TEditCase> {};

// Each parameter is one row of kCases or of the contract rows. The control is started anew for
// each row before Run plays it.
TEST_P(Kob22Edits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Run(GetParam());
}

// A call's floor sits in the low six bits of its byte. 0x45 goes up to 0x46, but 0x3F (63) stays
// put and adds no report. The top two bits carry the door: item 2 of clbAttikaRuf1 gives 0x80. In
// Call2KeptWhileDisabled, choosing Gong moves byte 8 from 0x20 to 0x10 while byte 10 keeps 0x85.
const TEditCase kCases[] = {
    {"NoDoorLoadsNone", QString(), {Load("000000000001000000C500")}, Rec({{5, 0x01}, {9, 0x05}}), 1},
    {"Attika2", kDefault, {Toggle("clbFuncPin7", 1)}, Rec({{1, 0x20}, {5, 0x01}, {8, 0x20}}), 2},
    {"DisplayCodeGray", kDefault, {Toggle("clbPYRCode", 1)}, Rec({{1, 0x20}, {5, 0x11}, {8, 0x10}}), 2},
    {"DisplayCode1AusNThenHex", kDefault, {Toggle("clbPYRCode", 2), Toggle("clbPYRCode", 0)}, kDefault, 3},
    {"ArrowsDriveTheirDisplay", kDefault, {Toggle("clbPfeile", 1), Toggle("clbPfeilePYR", 1)},
     Rec({{1, 0x20}, {5, 0x0D}, {8, 0x10}}), 3},
    {"Call1DoorC", kDefault, {Toggle("clbAttikaRuf1", 2)}, Rec({{1, 0x20}, {5, 0x01}, {8, 0x10}, {9, 0x80}}), 2},
    {"Call1FloorUp", Rec({{5, 0x01}, {9, 0x45}}), {Key("udFloorA1", Qt::Key_Up)}, Rec({{5, 0x01}, {9, 0x46}}), 2},
    {"Call1FloorStopsAt63", Rec({{5, 0x01}, {9, 0x3F}}), {Key("udFloorA1", Qt::Key_Up)}, Rec({{5, 0x01}, {9, 0x3F}}), 1},
    {"Call2WhileEnabled", Rec({{5, 0x01}, {8, 0x20}}), {Key("udFloorA2", Qt::Key_Up), Toggle("clbAttikaRuf2", 1)},
     Rec({{5, 0x01}, {8, 0x20}, {10, 0x41}}), 3},
    {"Call2KeptWhileDisabled", Rec({{5, 0x01}, {8, 0x20}, {10, 0x85}}), {Toggle("clbFuncPin7", 0)},
     Rec({{5, 0x01}, {8, 0x10}, {10, 0x85}}), 2},
    {"EnglishThenARebuild", Rec({{5, 0x2D}, {8, 0x10}, {9, 0x47}}), {Language(1), Toggle("clbDoor", 1)},
     Rec({{1, 0x01}, {5, 0x01}, {9, 0x47}}), 2},
};
// The name lambda uses each row's name field, so names must be unique and contain only letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Edits, Kob22Edits, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
// The shared contract rows are built from this editor's own records. Zero is the bare byte 5 bit 0
// record, and Default is kDefault.
INSTANTIATE_TEST_SUITE_P(Contract, Kob22Edits,
                         ::testing::ValuesIn(FrameContractCases({.Record = Rec({{5, 0x05}}), .Short = "00200000",
                                                                 .Zero = Rec({{5, 0x01}}), .Default = kDefault})),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The second penthouse call follows pin 7
TEST_F(Kob22Host, SecondCallFollowsPin7) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The default data checks Gong in the pin-7 list, which keeps the second call disabled and gray.
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  EXPECT_EQ(Checked("clbFuncPin7"), QStringList({"Gong"}));
  EXPECT_FALSE(SecondCallEnabled());
  EXPECT_EQ(SecondCallColour(), QColor(128, 128, 128));

  // Choosing item 1 of the pin-7 list enables the group and its controls and turns the caption
  // dark blue.
  ASSERT_NO_FATAL_FAILURE(Do(Toggle("clbFuncPin7", 1)));
  EXPECT_TRUE(SecondCallEnabled());
  EXPECT_EQ(SecondCallColour(), QColor(0, 0, 128));

  // No pin-7 function: the state stays as it was.
  ASSERT_EQ(host->InitializeData(Rec({{5, 0x01}})), S_OK);
  EXPECT_TRUE(Checked("clbFuncPin7").isEmpty());
  EXPECT_TRUE(SecondCallEnabled());
  EXPECT_EQ(Last(), Rec({{5, 0x01}}));
  // Both 0x10 and 0xF0 in byte 8 disable the second call again.
  ASSERT_EQ(host->InitializeData(Rec({{8, 0x10}})), S_OK);
  EXPECT_FALSE(SecondCallEnabled());
  ASSERT_EQ(host->InitializeData(Rec({{8, 0xF0}})), S_OK);
  EXPECT_FALSE(SecondCallEnabled());
}

TEST_F(Kob22Host, LoadShowsTheCalls) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Byte 9 0xC5 shows floor 5 with no door checked and is reported as 0x05. Byte 10 0x7F is kept
  // whole: floor 63 with door B (0x40). Byte 5 0x31 reports as 0x01 and leaves no display code
  // checked.
  ASSERT_EQ(host->InitializeData(Rec({{5, 0x31}, {8, 0x20}, {9, 0xC5}, {10, 0x7F}})), S_OK);
  EXPECT_EQ(Find<QLineEdit>("edFloorA1")->text(), QStringLiteral("5"));
  EXPECT_TRUE(Checked("clbAttikaRuf1").isEmpty());
  EXPECT_EQ(Find<QLineEdit>("edFloorA2")->text(), QStringLiteral("63"));
  EXPECT_EQ(Checked("clbAttikaRuf2"), QStringList({"B"}));
  EXPECT_TRUE(Checked("clbPYRCode").isEmpty());
  // With byte 5 loaded as 0x31, the PYR arrow list and its label are disabled.
  EXPECT_FALSE(Find("clbPfeilePYR")->isEnabled());
  EXPECT_FALSE(Find("KOB22_lbPYRArrows")->isEnabled());
  EXPECT_EQ(Last(), Rec({{5, 0x01}, {8, 0x20}, {9, 0x05}, {10, 0x7F}}));
}

TEST_F(Kob22Host, TextsInBothLanguages) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The control starts in German; these are its item texts.
  EXPECT_EQ(Items("clbPYRCode"), QStringList({"Hex", "Gray", "1 aus N"}));
  EXPECT_EQ(Items("clbFuncPin7"), QStringList({"Gong", "Attika-Ruf 2"}));
  EXPECT_EQ(Find<QGroupBox>("kob22_gb3")->title(), QStringLiteral("Attika-Ruf 1 :"));
  EXPECT_EQ(Find<QLabel>("lbDoorA2")->text(), QStringLiteral("Tür:"));
  // Language(1) refills the lists in English. The door letters A, B and C are the same in both
  // languages.
  ASSERT_NO_FATAL_FAILURE(Do(Language(1)));
  EXPECT_EQ(Items("clbPYRCode"), QStringList({"Hex", "Gray", "1 from N"}));
  EXPECT_EQ(Items("clbFuncPin7"), QStringList({"Chime", "Attika-Call 2"}));
  EXPECT_EQ(Items("clbPfeilePYR"), QStringList({"Direction", "Departure"}));
  EXPECT_EQ(Find<QGroupBox>("kob22_gb4")->title(), QStringLiteral("Attika-Call 2 :"));
  EXPECT_EQ(Find<QGroupBox>("KOB22_gb2")->title(), QStringLiteral("Output-Functions :"));
  EXPECT_EQ(Find<QLabel>("lbFloorA1")->text(), QStringLiteral("Floor:"));
  EXPECT_EQ(Find<QLabel>("KOB22_lbPyrCode")->text(), QStringLiteral("PYR-Code:"));
  EXPECT_EQ(Items("clbAttikaRuf1"), QStringList({"A", "B", "C"}));
  // Another language empties the lists and keeps the captions.
  ASSERT_NO_FATAL_FAILURE(Do(Language(3)));
  EXPECT_TRUE(Items("clbPYRCode").isEmpty());
  EXPECT_TRUE(Items("clbFuncPin7").isEmpty());
  // The caption still holds the English text from Language(1), not the German one.
  EXPECT_EQ(Find<QGroupBox>("kob22_gb4")->title(), QStringLiteral("Attika-Call 2 :"));
}
}  // namespace
