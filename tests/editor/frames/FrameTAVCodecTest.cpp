// The TAV12 and TAV14 records apart from the widgets, and the frames on their own.
#include <gtest/gtest.h>

#include <QLabel>

#include "frames/FrameTAV.h"
#include "widgets/RadioGroup.h"

namespace {
// Formats bytes as upper-case hex without separators, the form used by the case tables.
QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// ---------------------------------------------------------------------------------------------
// The codec
struct CodecCase {
  // Name of the case, used in test names and by PrintTo.
  const char* name;
  // Record bytes as hex. An empty string gives zero bytes.
  const char* input;
  // The expected Encode() result as upper-case hex.
  const char* encoded;
};
// Prints only the name, so gtest's failure output names the case instead of dumping the struct.
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class TavCodec : public ::testing::TestWithParam<CodecCase> {};

TEST_P(TavCodec, DecodesAndEncodes) {
  // fromHex of an empty string yields an empty array, so Decode gets a size of 0.
  const QByteArray input = QByteArray::fromHex(GetParam().input);
  // Decode takes a raw pointer and a byte count and must not read past that count.
  const TRecordTAV record =
      TRecordTAV::Decode(reinterpret_cast<const std::uint8_t*>(input.constData()), static_cast<int>(input.size()));
  EXPECT_EQ(Hex(record.Encode()), QString::fromLatin1(GetParam().encoded));
}

// For "123456789ABC", bytes 0 (12) and 5 (BC) are kept, and bytes 1 to 4 become fixed values
// chosen by whether byte 4 is zero. In ShortReadsZero, byte 4 is 01, which is non-zero, so the
// normal pattern is used, and the missing byte 5 is written as 00.
INSTANTIATE_TEST_SUITE_P(Records, TavCodec,
                         ::testing::Values(CodecCase{"NormalByAnyNonZeroByte4", "123456789ABC", "1200081001BC"},
                                           CodecCase{"AsvByZeroByte4", "1234567800BC", "1200001000BC"},
                                           CodecCase{"ExtraBytesDropped", "123456789ABCDEF0", "1200081001BC"},
                                           CodecCase{"ShortReadsZero", "1234567801", "120008100100"},
                                           CodecCase{"NoBytesReadAsAsv", "", "000000100000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TavCodec, NothingIsReadPastTheBytesGiven) {
  // Bytes 4 and 5 hold non-zero values, so reading them would change the result.
  const std::uint8_t bytes[6] = {0x12, 0, 0, 0, 0x01, 0x34};
  // Only two bytes are given: byte 4 and 5 must read as 0, not as what lies behind them.
  EXPECT_EQ(TRecordTAV::Decode(bytes, 2), (TRecordTAV{0x12, false, 0x00}));
  // A null pointer with a count of 6 reads as if no bytes were given.
  EXPECT_EQ(TRecordTAV::Decode(nullptr, 6), (TRecordTAV{0x00, false, 0x00}));
}

// ---------------------------------------------------------------------------------------------
// The frame on its own
TEST(TavFrames, CreateWithLanguageSetsTheTypeCodeAndTexts) {
  // Creates the frame with language 1 and no parent, so its texts are English.
  TFrameTAV12 tav12(1, nullptr);
  EXPECT_EQ(tav12.ProgId(), QStringLiteral("TAV12"));
  EXPECT_EQ(tav12.rg_Type->title(), QStringLiteral("TAV-Type : "));
  // The panel's objectName differs in case between the twins ("Tav12" against "TAV14"), and the
  // tests pin each name exactly.
  EXPECT_EQ(tav12.pnl_Tav->objectName(), QStringLiteral("pnl_Tav12"));
  TFrameTAV14 tav14(0, nullptr);
  EXPECT_EQ(tav14.ProgId(), QStringLiteral("TAV14"));
  EXPECT_EQ(tav14.pnl_Tav->objectName(), QStringLiteral("pnl_TAV14"));
  // A default-constructed frame has no type code.
  EXPECT_EQ(TFrameTAV12().ProgId(), QString());
}
}  // namespace
