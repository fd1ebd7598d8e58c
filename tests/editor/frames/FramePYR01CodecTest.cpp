// The PYR01 record apart from the widgets, and the frame on its own.
#include <gtest/gtest.h>

#include <QLabel>

#include "frames/FramePYR01.h"
#include "widgets/CheckListBox.h"

namespace {
QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// ---------------------------------------------------------------------------------------------
// The codec
struct CodecCase {
  const char* name;
  const char* input;
  // The four decoded values are compared with the record's operator==.
  TRecordPYR01 decoded;
  const char* encoded;
};
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class Pyr01Codec : public ::testing::TestWithParam<CodecCase> {};

TEST_P(Pyr01Codec, DecodesAndEncodes) {
  const QByteArray input = QByteArray::fromHex(GetParam().input);
  const TRecordPYR01 record =
      TRecordPYR01::Decode(reinterpret_cast<const std::uint8_t*>(input.constData()), static_cast<int>(input.size()));
  EXPECT_EQ(record, GetParam().decoded);
  EXPECT_EQ(Hex(record.Encode()), QString::fromLatin1(GetParam().encoded));
}

// In these cases, byte 0 of 9 and byte 1 of 5 decode to -1 and encode as 00. Byte 2 above 63
// becomes 63, and only the low four bits of byte 3 remain (F5 gives 05). The encoding is always
// eight bytes, with bytes 4 to 7 written 00 01 00 00 whatever the input held. Missing bytes read
// as 0.
INSTANTIATE_TEST_SUITE_P(
    Records, Pyr01Codec,
    ::testing::Values(CodecCase{"AllSet", "0201050F", {2, 1, 5, 0x0F}, "0201050F00010000"},
                      CodecCase{"LetterAndDoorOutOfRange", "09050500", {-1, -1, 5, 0x00}, "0000050000010000"},
                      CodecCase{"FixedBytesWhateverTheyHeld", "07020000FFFFFFFF", {7, 2, 0, 0}, "0702000000010000"},
                      CodecCase{"HighDisplayBitsDropped", "000000F5", {0, 0, 0, 0x05}, "0000000500010000"},
                      CodecCase{"FloorAbove63Is63", "00004000", {0, 0, 63, 0}, "00003F0000010000"},
                      CodecCase{"ShortReadsZero", "03", {3, 0, 0, 0}, "0300000000010000"},
                      CodecCase{"NoBytes", "", {0, 0, 0, 0}, "0000000000010000"}),
    [](const auto& info) { return std::string(info.param.name); });


// Language 1 gives the English label, and clbModi gets two items.
TEST(Pyr01Frame, CreateWithLanguageSetsTheTypeCodeAndTexts) {
  TFramePYR01 frame(1, nullptr);
  EXPECT_EQ(frame.ProgId(), QStringLiteral("PYR01"));
  EXPECT_EQ(frame.lbModi->text(), QStringLiteral("Modes:"));
  EXPECT_EQ(frame.clbModi->Count(), 2);
  EXPECT_EQ(TFramePYR01().ProgId(), QString());
}
}  // namespace
