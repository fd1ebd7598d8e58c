// The PYR31 record apart from the widgets.
#include <gtest/gtest.h>

#include "Pyr31Record.h"
#include "frames/FramePYR31.h"

namespace {
// Upper-case hex makes failed byte comparisons print as readable, aligned digits.
QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// Decode takes a raw pointer and a byte count, so this adapts a QByteArray; the size cast assumes
// test data far below int range.
TRecordPYR31 Decode(const QByteArray& bytes) {
  return TRecordPYR31::Decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
}

// The default record encodes to 141 bytes (282 hex digits), with each floor text taking two bytes
// at offset 2 × index, so bytes 18, 20 and 126 hold texts 9, 10 and 63.
TEST(Pyr31Codec, DefaultIsTheHexTextOfTheDefaults) {
  const QString hex = Hex(TRecordPYR31::Default().Encode());
  EXPECT_EQ(hex.size(), 282);
  EXPECT_TRUE(hex.startsWith(QStringLiteral("30203120"))) << hex.toStdString();
  EXPECT_EQ(hex.mid(2 * 18, 4), QStringLiteral("3920"));  // "9 "
  EXPECT_EQ(hex.mid(2 * 20, 4), QStringLiteral("3130"));  // "10"
  EXPECT_EQ(hex.mid(2 * 126, 4), QStringLiteral("3633"));  // "63"
  EXPECT_TRUE(hex.endsWith(QStringLiteral("0203" "01010101010101010101" "01"))) << hex.toStdString();
  EXPECT_EQ(hex, Pyr31Record().Hex());
  EXPECT_EQ(Decode(Pyr31Record().Bytes()), TRecordPYR31::Default());
}

// Only the fields set here change: text 9 and input 0 keep their defaults, and option 0xFF decodes
// to true because bit 0 is set.
TEST(Pyr31Codec, DecodesTheFields) {
  const TRecordPYR31 r = Decode(Pyr31Record().Text(5, 'E', 'G').Mode(1).Input(10, 13).Input(4, 0).Option(0xFF).Bytes());
  EXPECT_EQ(r.FloorTexts[5], QStringLiteral("EG"));
  EXPECT_EQ(r.FloorTexts[9], QStringLiteral("9 "));
  EXPECT_EQ(r.Mode, 1);
  EXPECT_EQ(r.Inputs[0], 3);
  EXPECT_EQ(r.Inputs[4], 0);
  EXPECT_EQ(r.Inputs[10], 13);
  EXPECT_TRUE(r.DepartureArrows);
}

// Bytes in, the record's bytes out.
struct CodecCase {
  const char* name;
  QByteArray input;
  QByteArray encoded;
};
// Lets gtest print only the case name instead of dumping raw byte arrays.
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class Pyr31RoundTrip : public ::testing::TestWithParam<CodecCase> {};

// Decoding and then re-encoding shows how the codec normalises input; comparing hex makes a
// mismatch show the differing bytes.
TEST_P(Pyr31RoundTrip, Encodes) { EXPECT_EQ(Hex(Decode(GetParam().input).Encode()), Hex(GetParam().encoded)); }

// Encoding always yields 141 bytes: short or empty input is read as zeros, extra bytes are
// dropped, out-of-range mode, function and option values become zero, and text bytes, including
// 0x00, 0x80 and 0x81, pass through unchanged.
const CodecCase kRoundTrips[] = {
    {"Default", Pyr31Record().Bytes(), Pyr31Record().Bytes()},
    {"AllZero", Pyr31Record::Zero().Bytes(), QByteArray(141, '\0')},
    {"NoBytesReadAsZero", QByteArray(), QByteArray(141, '\0')},
    {"ShortDataReadsZero", Pyr31Record().Cut(130).Bytes(), Pyr31Record().Cut(130).Tail(QByteArray(11, '\0')).Bytes()},
    {"TailIsNotPartOfTheRecord", Pyr31Record().Tail("\xAA\xBB").Bytes(), Pyr31Record().Bytes()},
    {"ModeAbove2WrittenZero", Pyr31Record().Mode(3).Bytes(), Pyr31Record().Mode(0).Bytes()},
    {"ModeFFWrittenZero", Pyr31Record().Mode(0xFF).Bytes(), Pyr31Record().Mode(0).Bytes()},
    {"FunctionAbove13WrittenZero", Pyr31Record().Input(0, 14).Input(7, 0xFF).Bytes(), Pyr31Record().Input(0, 0).Input(7, 0).Bytes()},
    {"Function13Kept", Pyr31Record().Input(10, 13).Bytes(), Pyr31Record().Input(10, 13).Bytes()},
    {"OptionHighBitsDropped", Pyr31Record().Option(0xFE).Bytes(), Pyr31Record().Option(0).Bytes()},
    {"OptionBit0Kept", Pyr31Record().Option(0xFF).Bytes(), Pyr31Record().Option(1).Bytes()},
    {"Cp1252EuroAndUndefined", Pyr31Record().Text(3, 0x80, 0x81).Bytes(), Pyr31Record().Text(3, 0x80, 0x81).Bytes()},
    {"Latin1Letters", Pyr31Record().Text(0, 0xC4, 0xFF).Bytes(), Pyr31Record().Text(0, 0xC4, 0xFF).Bytes()},
    {"ZeroBytesKept", Pyr31Record().Text(2, 0x00, 'A').Text(3, 'B', 0x00).Bytes(), Pyr31Record().Text(2, 0x00, 'A').Text(3, 'B', 0x00).Bytes()},
};

// The generator uses each case name as the test name, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, Pyr31RoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Floor texts as the grid holds them, written as two bytes.
struct TextCase {
  const char* name;
  QString text;
  QByteArray bytes;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class Pyr31FloorText : public ::testing::TestWithParam<TextCase> {};

// Floor 17's two bytes sit at offset 34 (2 × 17), and every other byte must stay as in the default
// record.
TEST_P(Pyr31FloorText, IsWrittenAsTwoBytes) {
  TRecordPYR31 r = TRecordPYR31::Default();
  r.FloorTexts[17] = GetParam().text;
  const QByteArray out = r.Encode();
  // Asserting the size first keeps the mid and left checks from comparing a truncated buffer.
  ASSERT_EQ(out.size(), 141);
  EXPECT_EQ(Hex(out.mid(34, 2)), Hex(GetParam().bytes));
  EXPECT_EQ(Hex(out.left(34)), Hex(Pyr31Record().Bytes().left(34)));
  EXPECT_EQ(Hex(out.mid(36)), Hex(Pyr31Record().Bytes().mid(36)));
}

// Texts are padded with blanks or cut to two characters and written in code page 1252, with "?"
// for characters it cannot represent.
const TextCase kTexts[] = {
    {"OneLetterGetsABlank", QStringLiteral("E"), "E "},
    {"EmptyGetsTwoBlanks", QString(), "  "},
    {"LongerIsCut", QStringLiteral("EG1"), "EG"},
    {"Euro", QStringLiteral("€1"), "\x80" "1"},
    {"Umlaut", QStringLiteral("Ü"), "\xDC "},
    {"OutsideTheCodePageIsAQuestionMark", QStringLiteral("Ω2"), "?2"},
};

// Same naming scheme as the round-trip suite, so a failure names its text case.
INSTANTIATE_TEST_SUITE_P(Cases, Pyr31FloorText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
