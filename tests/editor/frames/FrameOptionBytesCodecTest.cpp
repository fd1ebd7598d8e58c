// The SOF01 and PYR45 records apart from the widgets, and the frames on their own.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "frames/FrameOptionBytes.h"

namespace {
QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }
const TOptionByte& Option(int byte) { return kOptionBytes.begin()[byte]; }
// Marks an option that has no chosen item, both as the shown choice passed in and as a decoded
// result.
constexpr int kNone = TRecordOptionBytes::kNoChoice;

// The choice a byte gives, from the choice shown before.
struct ChoiceCase {
  const char* name;
  int option;
  int byte;
  int shown;
  int chosen;
};
// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class OptionChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(OptionChoice, FromTheByte) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(TRecordOptionBytes::DecodeChoice(Option(c.option), static_cast<std::uint8_t>(c.byte), c.shown), c.chosen);
}

// A byte equal to an item's code picks that item whatever was shown; for example, byte 0x02 on
// option 1, whose codes are 00 01 02 FF, gives item 2. An unknown byte moves off the shown item:
// on two-item options 0 goes to 1 and 1 goes to 0, and on option 1 item 2 goes to 1, 3 goes to 0
// and 0 goes to 1. An unknown byte with no shown choice, or with a shown choice of 5 beyond the
// items, yields kNone.
INSTANTIATE_TEST_SUITE_P(Bytes, OptionChoice,
                         ::testing::Values(ChoiceCase{"KnownCodeWhateverWasShown", 0, 0x01, 1, 0},
                                           ChoiceCase{"FFIsTheLastItem", 1, 0xFF, 0, 3},
                                           ChoiceCase{"KnownCodeWithoutAChoice", 3, 0x02, kNone, 0},
                                           ChoiceCase{"Byte1Item2", 1, 0x02, 3, 2},
                                           ChoiceCase{"UnknownMovesFromItem0To1", 0, 0x00, 0, 1},
                                           ChoiceCase{"UnknownMovesFromItem1To0", 0, 0x05, 1, 0},
                                           ChoiceCase{"UnknownMovesByte1FromItem2To1", 1, 0x03, 2, 1},
                                           ChoiceCase{"UnknownMovesByte1FromItem3To0", 1, 0x80, 3, 0},
                                           ChoiceCase{"UnknownMovesByte1FromItem0To1", 1, 0x03, 0, 1},
                                           ChoiceCase{"UnknownWithoutAChoiceStaysWithout", 6, 0x01, kNone, kNone},
                                           ChoiceCase{"UnknownFromAChoiceBeyondTheItems", 2, 0x01, 5, kNone}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionBytesCodec, EveryOptionHasTwoCodesButByte1WithFourAndFFLast) {
  ASSERT_EQ(kOptionBytes.size(), 8u);
  // The expected item codes per option byte, in item order.
  const std::vector<std::vector<int>> codes = {{0x01, 0xFF}, {0x00, 0x01, 0x02, 0xFF}, {0x00, 0xFF}, {0x02, 0xFF},
                                               {0x01, 0xFF}, {0x01, 0xFF},             {0x00, 0xFF}, {0x00, 0xFF}};
  for (int byte = 0; byte < 8; ++byte) {
    std::vector<int> have;
    for (const TOptionItem& item : Option(byte).Items) have.push_back(item.Code);
    EXPECT_EQ(have, codes[byte]) << byte;
  }
}

TEST(OptionBytesCodec, DecodesTheOptionsAndEncodesThirtyBytes) {
  // The first eight bytes are each option's item-0 code from the table above, and the 22 bytes of
  // 0xFF make 30 bytes in all.
  const QByteArray sof = QByteArray::fromHex("0100000201010000") + QByteArray(22, '\xFF');
  const auto* data = reinterpret_cast<const std::uint8_t*>(sof.constData());
  // The size of the shown-choice vector sets how many options are decoded.
  const TRecordOptionBytes eight = TRecordOptionBytes::Decode(data, 30, std::vector<int>(8, 1));
  EXPECT_EQ(eight.Choices, std::vector<int>(8, 0));
  EXPECT_EQ(eight.Encode(), sof);
  // Seven options: byte 7 is not read and written 0xFF.
  const TRecordOptionBytes seven = TRecordOptionBytes::Decode(data, 30, std::vector<int>(7, 1));
  EXPECT_EQ(seven.Choices.size(), 7u);
  // 14 hex digits for seven bytes plus 46 F's give the 60 digits of 30 bytes.
  EXPECT_EQ(Hex(seven.Encode()), QStringLiteral("01000002010100") + QString(46, QLatin1Char('F')));
  // Missing bytes read as 0, nothing past the bytes given is read.
  EXPECT_EQ(TRecordOptionBytes::Decode(data, 1, {1, 1, 1}).Choices, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(TRecordOptionBytes::Decode(nullptr, 30, {1, kNone}).Choices, (std::vector<int>{0, 0}));
}

TEST(OptionBytesCodec, NoChoiceAndChoicesBeyondTheItemsAreWrittenFF) {
  TRecordOptionBytes record;
  record.Choices = {kNone, 2, 7, 0};
  // kNone gives FF, 2 on option 1 gives 02, 7 is beyond option 2's two items and gives FF, and 0
  // on option 3 gives 02; the 26 remaining bytes are 52 F's.
  EXPECT_EQ(Hex(record.Encode()), QStringLiteral("FF02FF02") + QString(52, QLatin1Char('F')));
  record.Choices.assign(12, 0);  // more choices than options: only the eight options are written
  EXPECT_EQ(Hex(record.Encode()), QStringLiteral("0100000201010000") + QString(44, QLatin1Char('F')));
}

// ---------------------------------------------------------------------------------------------
// The frames on their own
TEST(OptionBytesFrames, CreateWithLanguageSetsTheTypeCodeAndTexts) {
  // In these checks, language 1 gives English texts and 0 gives German ones. Each frame builds one
  // combo and one label per option.
  TFrameSOF01 sof01(1, nullptr);
  EXPECT_EQ(sof01.ProgId(), QStringLiteral("SOF01"));
  ASSERT_EQ(sof01.ComboBox.size(), 8u);
  EXPECT_EQ(sof01.Label[7]->text(), QStringLiteral("Duneskal drive plan:"));
  EXPECT_EQ(sof01.ComboBox[3]->currentText(), QStringLiteral("secondary call enable (switchable via I/O port)"));
  TFramePYR45 pyr45(0, nullptr);
  EXPECT_EQ(pyr45.ProgId(), QStringLiteral("PYR45"));
  ASSERT_EQ(pyr45.ComboBox.size(), 7u);
  EXPECT_EQ(pyr45.pnl->objectName(), QStringLiteral("pnl_PYR45"));
  EXPECT_EQ(pyr45.Label[6]->text(), QStringLiteral("zus. Ruflöschung:"));
  // A default-constructed frame has an empty type code.
  EXPECT_EQ(TFramePYR45().ProgId(), QString());
}
}  // namespace
