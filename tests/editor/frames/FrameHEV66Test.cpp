// The HEV66 editor through the control as the program hosts it, with the user's clicks
// and keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "FrameHostTest.h"

namespace {
// Drives the HEV66 editor through the hosting control in TFrameHostTest. Each table row loads a
// hex record, replays clicks, list toggles, keys or language changes, and then compares the last
// OnHexData report and the number of reports. The shared contract rows come from
// FrameContractCases, fed this frame's sample records. The fixed tests read widgets by objectName
// after a load, check that a binary load logs a single report, change the label language, and
// confirm that the frame has no floor text.
constexpr const char* kCode = "HEV66";
constexpr const char* kFrame = "FrameHEV661";
// Positions of the letters in clbQpx, whose columns read A B C D and E F G H.
constexpr int kA = 0;
constexpr int kD = 6;
// Letter 07 shows as H, so a toggle at kH stores 07 in byte 2.
constexpr int kH = 7;

class Hev66Edits : public TFrameHostTest, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(Hev66Edits, LastReport) {
  ASSERT_NO_FATAL_FAILURE(Start(kCode, kFrame));
  Run(GetParam());
}

// Each row gives a name, the loaded hex, the actions, the last report and the report count. The
// load counts as one report, so a single edit that changes the record expects 2. Toggling the
// already checked A changes nothing and stays at 1. In FloorUpAndDown each of the two up keys and
// the one down key reports, 05 ends at 06, and the total is 4. Letter 09 is out of range and
// encodes as 00, while the tail AABB passes through unchanged.
const TEditCase kHev66Cases[] = {
    // Loads: the normalised record, then the tail from byte 4 (the frame contract: below).
    {"FloorDoorLetterSelective", "05020701", {}, "05020701", 1},
    {"SelectiveOnlyFor01", "05020702", {}, "05020700", 1},
    {"NoDoorNoLetter", "05030900", {}, "05000000", 1},
    {"TailFollowsByte3WithALetter", "05000301AABB", {}, "05000301AABB", 1},
    {"TailFollowsByte3WithoutALetter", "05000901AABB", {}, "05000001AABB", 1},
    // The user's edits.
    {"SelectiveOn", "05020700", {Click("cbSelektiv")}, "05020701", 2},
    {"SelectiveOff", "05020701AABB", {Click("cbSelektiv")}, "05020700AABB", 2},
    {"LetterH", "05020000", {Toggle("clbQpx", kH)}, "05020700", 2},
    {"LetterSingleChoice", "05020000", {Toggle("clbQpx", kD), Toggle("clbQpx", kH)}, "05020700", 3},
    {"CheckedLetterClickedStaysChecked", "05020000", {Toggle("clbQpx", kA)}, "05020000", 1},
    {"DoorWhereNoneWasChecked", "05030900", {Toggle("clbDoor", 1)}, "05010000", 2},
    {"FloorUpAndDown", "05020701", {KeyUp("udEtageNr", 2), KeyDown("udEtageNr")}, "06020701", 4},
    // Languages change two labels only: every choice stays.
    {"EnglishKeepsTheChoices", "05020701", {Language(1), Toggle("clbDoor", 0)}, "05000701", 2},
};

// Names each test after its row.
INSTANTIATE_TEST_SUITE_P(Cases, Hev66Edits, ::testing::ValuesIn(kHev66Cases),
                         [](const auto& info) { return std::string(info.param.name); });
// The contract needs a full record, a one-byte short record, the all-zero record, what the default
// load gives, and a tail.
INSTANTIATE_TEST_SUITE_P(Contract, Hev66Edits,
                         ::testing::ValuesIn(FrameContractCases({.Record = "05020701", .Short = "05", .Zero = "00000000",
                                                                 .Default = "00000000", .Tail = "AABB"})),
                         [](const auto& info) { return std::string(info.param.name); });

class Hev66Host : public TFrameHostTest {};

TEST_F(Hev66Host, ShowsTheRecord) {
  ASSERT_NO_FATAL_FAILURE(Start(kCode, kFrame));
  // Door byte 02 checks C and letter 07 checks H. The default data then shows floor 0, A in both
  // lists, and the box clear.
  ASSERT_EQ(host->InitializeData(QStringLiteral("05020701")), S_OK);
  EXPECT_EQ(Find<QLineEdit>("edEtageNr")->text(), QStringLiteral("5"));
  EXPECT_EQ(Checked("clbDoor"), QStringList({"C"}));
  EXPECT_EQ(Checked("clbQpx"), QStringList({"H"}));
  EXPECT_TRUE(Find<QCheckBox>("cbSelektiv")->isChecked());
  ASSERT_EQ(host->InitializeDefaultData(), S_OK);
  EXPECT_EQ(Find<QLineEdit>("edEtageNr")->text(), QStringLiteral("0"));
  EXPECT_EQ(Checked("clbDoor"), QStringList({"A"}));
  EXPECT_EQ(Checked("clbQpx"), QStringList({"A"}));
  EXPECT_FALSE(Find<QCheckBox>("cbSelektiv")->isChecked());
}

// The check box changes while the record is read: one report, after the whole record and its tail.
TEST_F(Hev66Host, ALoadThatChangesTheSelectiveBoxReportsOnceAtTheEnd) {
  ASSERT_NO_FATAL_FAILURE(Start(kCode, kFrame));
  ASSERT_EQ(host->InitializeData(QStringLiteral("05020701")), S_OK);
  // Clearing the log keeps only what the binary load itself produces: the begin entry, one
  // OnHexData with the whole record and its tail, and the end entry.
  host->Log.clear();
  ASSERT_EQ(host->InitializeDataBin(QByteArray::fromHex("05020700AABB")), S_OK);
  EXPECT_EQ(host->Log, QStringList({"begin Editor_InitializeDataBin", "OnHexData 05020700AABB",
                                   "end Editor_InitializeDataBin"}));
}

TEST_F(Hev66Host, Languages) {
  ASSERT_NO_FATAL_FAILURE(Start(kCode, kFrame));
  ASSERT_EQ(host->InitializeData(QStringLiteral("05020701")), S_OK);
  // Language 1 changes only the floor and door labels. The QPX label, Label1, the check box text
  // and the checked H all stay as they were.
  Do(Language(1));
  EXPECT_EQ(Find<QLabel>("lblFloor")->text(), QStringLiteral("Floor:"));
  EXPECT_EQ(Find<QLabel>("lblDoor")->text(), QStringLiteral("Door:"));
  EXPECT_EQ(Find<QLabel>("lblQPX")->text(), QStringLiteral("QPX:"));
  EXPECT_EQ(Find<QLabel>("Label1")->text(), QStringLiteral("Optionen:"));
  EXPECT_EQ(Find<QCheckBox>("cbSelektiv")->text(), QStringLiteral("Selektiv"));
  EXPECT_EQ(Checked("clbQpx"), QStringList({"H"}));
  // Language 3 keeps the English labels, and language 0 brings back the German ones.
  Do(Language(3));
  EXPECT_EQ(Find<QLabel>("lblFloor")->text(), QStringLiteral("Floor:"));
  Do(Language(0));
  EXPECT_EQ(Find<QLabel>("lblFloor")->text(), QStringLiteral("Etage:"));
  EXPECT_EQ(Find<QLabel>("lblDoor")->text(), QStringLiteral("Tür:"));
  // Only the first load reported; none of the language changes added a report.
  EXPECT_EQ(Reports(), 1);
}

TEST_F(Hev66Host, HasNoFloorText) {
  ASSERT_NO_FATAL_FAILURE(Start(kCode, kFrame));
  // The frame has no edEtageText child, and the control's get_FloorText gives an empty string.
  EXPECT_EQ(host->ShownFrame()->findChild<QWidget*>(QStringLiteral("edEtageText")), nullptr);
  EXPECT_EQ(host->Control().get_FloorText(), QString());
}
}  // namespace
