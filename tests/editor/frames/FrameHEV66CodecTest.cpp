// The HEV66 record apart from the widgets, and the frame on its own.
#include <gtest/gtest.h>

#include <QLabel>

#include "frames/FrameHEV66.h"

namespace {
// Checks the TRecordHEV66 codec on a table of byte strings, then builds a TFrameHEV66 alone to
// check its program id and one label. Each row feeds its hex bytes to Decode with their length and
// compares the record field by field. It then compares what Encode gives back, written as
// upper-case hex, so one row covers both directions of the codec.
QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// ---------------------------------------------------------------------------------------------
// The codec
struct CodecCase {
  const char* name;
  const char* input;
  TRecordHEV66 decoded;
  const char* encoded;
};
// Makes gtest print a failing case by its name, not by dumping the struct's bytes.
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class Hev66Codec : public ::testing::TestWithParam<CodecCase> {};

TEST_P(Hev66Codec, DecodesAndEncodes) {
  const QByteArray input = QByteArray::fromHex(GetParam().input);
  const TRecordHEV66 record =
      TRecordHEV66::Decode(reinterpret_cast<const std::uint8_t*>(input.constData()), static_cast<int>(input.size()));
  EXPECT_EQ(record, GetParam().decoded);
  EXPECT_EQ(Hex(record.Encode()), QString::fromLatin1(GetParam().encoded));
}

// The rows show four rules. Only a third byte of 01 sets the flag. Door 03 and letter 09 both
// decode as -1 and encode as 00. A floor of FF is capped at 63 and encodes as 3F. Bytes missing
// from a short or empty input read as zero.
INSTANTIATE_TEST_SUITE_P(Records, Hev66Codec,
                         ::testing::Values(CodecCase{"Selective", "05020701", {5, 2, 7, true}, "05020701"},
                                           CodecCase{"OnlyOneIsSelective", "05020702", {5, 2, 7, false}, "05020700"},
                                           CodecCase{"NoDoorNoLetter", "05030900", {5, -1, -1, false}, "05000000"},
                                           CodecCase{"FloorAbove63Is63", "FF000000", {63, 0, 0, false}, "3F000000"},
                                           CodecCase{"ShortReadsZero", "0502", {5, 2, 0, false}, "05020000"},
                                           CodecCase{"NoBytes", "", {0, 0, 0, false}, "00000000"}),
                         [](const auto& info) { return std::string(info.param.name); });


TEST(Hev66Frame, CreateWithLanguageSetsTheTypeCodeAndTexts) {
  // With 1 passed in, the frame gets the id HEV66 and the English label "Door:". A default-built
  // frame has an empty id.
  TFrameHEV66 frame(1, nullptr);
  EXPECT_EQ(frame.ProgId(), QStringLiteral("HEV66"));
  EXPECT_EQ(frame.lblDoor->text(), QStringLiteral("Door:"));
  EXPECT_EQ(TFrameHEV66().ProgId(), QString());
}
}  // namespace
