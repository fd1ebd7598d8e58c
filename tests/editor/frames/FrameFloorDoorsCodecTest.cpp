// The KOW02, GUW02 and GUW03 records apart from the widgets, and the frames on their own.
#include <gtest/gtest.h>

#include <QLabel>

#include "frames/FrameFloorDoors.h"

namespace {
// Upper-case hex, matching the case strings, which are written in upper case.
QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// One round trip: the input bytes decoded for a number of entries under a door reading, then
// encoded and compared with the encoded text.
struct CodecCase {
  const char* name;
  TDoorReading doors;
  int entries;
  const char* input;
  const char* encoded;
};
// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class FloorDoorsCodec : public ::testing::TestWithParam<CodecCase> {};

TEST_P(FloorDoorsCodec, DecodesAndEncodes) {
  const CodecCase& c = GetParam();
  const QByteArray input = QByteArray::fromHex(c.input);
  // The byte count is passed apart from the entry count, so cases can give fewer bytes than
  // entries (MissingBytesReadZero) or more (BytesPastTheEntriesAreNotRead).
  const TRecordFloorDoors record = TRecordFloorDoors::Decode(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                                             static_cast<int>(input.size()), c.entries, c.doors);
  ASSERT_EQ(static_cast<int>(record.Entries.size()), c.entries);
  EXPECT_EQ(Hex(record.Encode()), QString::fromLatin1(c.encoded));
}

// Under kThreeDoors C5, with both door bits, reads as no door and is written 05, and FF as 3F;
// under kDoorAOrB 85 becomes 45 and 87 becomes 47, so C reads as B, and FF becomes 7F.
INSTANTIATE_TEST_SUITE_P(
    Records, FloorDoorsCodec,
    ::testing::Values(CodecCase{"ThreeDoors", kThreeDoors, 4, "05458587", "05458587"},
                      CodecCase{"ThreeDoorsBothBitsNone", kThreeDoors, 2, "C5FF", "053F"},
                      CodecCase{"DoorAOrB", kDoorAOrB, 4, "05458587", "05454547"},
                      CodecCase{"DoorAOrBBothBits", kDoorAOrB, 1, "FF", "7F"},
                      CodecCase{"MissingBytesReadZero", kThreeDoors, 3, "41", "410000"},
                      CodecCase{"BytesPastTheEntriesAreNotRead", kThreeDoors, 2, "010203", "0102"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloorDoorsCodec, EntriesAreDecodedAsFloorAndDoor) {
  // Each byte splits into the floor in the low six bits and the door in the top two: 0x81 is floor
  // 1 door 2, 0x4A floor 10 door 1, and 0xC0 with both bits door -1.
  const std::uint8_t bytes[] = {0x3F, 0x81, 0xC0, 0x4A};
  const TRecordFloorDoors record = TRecordFloorDoors::Decode(bytes, 4, 4, kThreeDoors);
  const std::vector<TRecordFloorDoors::TEntry> expected = {{63, 0}, {1, 2}, {0, -1}, {10, 1}};
  EXPECT_EQ(record.Entries, expected);
  // Nothing is read past the bytes given.
  EXPECT_EQ(TRecordFloorDoors::Decode(bytes, 1, 2, kThreeDoors).Entries[1], (TRecordFloorDoors::TEntry{0, 0}));
  // A null pointer reads as zero bytes even with a size of 4.
  EXPECT_EQ(TRecordFloorDoors::Decode(nullptr, 4, 1, kThreeDoors).Entries[0], (TRecordFloorDoors::TEntry{0, 0}));
}

TEST(FloorDoorsCodec, EncodingNeverSpillsOutOfItsField) {
  TRecordFloorDoors record;
  // Encode masks each field: 64+5 keeps 5 and adds 0x40 for door 1 (45), floor -1 becomes 0x3F
  // with 0x80 for door 2 (BF), and doors 3 and -1 write no door bits (07).
  record.Entries = {{64 + 5, 1}, {-1, 2}, {7, 3}, {7, -1}};
  EXPECT_EQ(Hex(record.Encode()), QStringLiteral("45BF0707"));
}

// ---------------------------------------------------------------------------------------------
// The frames on their own
TEST(FloorDoorsFrames, CreateWithLanguageSetsTheTypeCodeAndTexts) {
  // The constructor argument 1 gives English texts and 0 German ones, as the heading checks show;
  // KOW02 has 14 up-downs and no standard button.
  TFrameKOW02 kow02(1, nullptr);
  EXPECT_EQ(kow02.ProgId(), QStringLiteral("KOW02"));
  EXPECT_EQ(kow02.lblFloor[0]->text(), QStringLiteral("Floor"));
  EXPECT_EQ(kow02.udEtageNr.size(), 14u);
  EXPECT_EQ(kow02.ButtonStandard, nullptr);
  TFrameGUW02 guw02(0, nullptr);
  EXPECT_EQ(guw02.ProgId(), QStringLiteral("GUW02"));
  EXPECT_EQ(guw02.lblDoor[1]->text(), QStringLiteral("Tür"));
  EXPECT_EQ(guw02.clbDoor.size(), 16u);
  TFrameGUW03 guw03(1, nullptr);
  EXPECT_EQ(guw03.ProgId(), QStringLiteral("GUW03"));
  EXPECT_EQ(guw03.pnl->objectName(), QStringLiteral("pnl_GUW03"));
  // A frame constructed without arguments has an empty type code.
  EXPECT_EQ(TFrameGUW03().ProgId(), QString());
}

TEST(FloorDoorsFrames, ReportsGoToTheBoundHandler) {
  TFrameGUW03 frame;
  QStringList reports;
  frame.OnDataChange = [&](const QString& hex) { reports << hex; };
  // One byte is refused: nothing is reported, and IsRefused holds until the standard button loads
  // the standard data.
  frame.InitializeData(QStringLiteral("C1"));
  EXPECT_TRUE(reports.isEmpty());
  EXPECT_TRUE(frame.IsRefused());
  frame.ButtonStandardClick();
  // The second click finds the standard already shown, so exactly one report arrives.
  frame.ButtonStandardClick();
  EXPECT_EQ(reports, QStringList{QString::fromLatin1(TFrameFloorDoors::kStandardData)});
  EXPECT_FALSE(frame.IsRefused());
}
}  // namespace
