/*
 * Tests conversion between hex text and bytes. A parameterized table feeds strings to
 * HexStringToByteString and checks whether each one is accepted and which bytes come out. Two
 * plain tests check the upper-case output of BytesToHexSpaced, BytesToHex and StringToHex, and
 * that the spaced text of all 256 byte values parses back to them.
 */
#include <gtest/gtest.h>

#include "win/HexConversions.h"

namespace {
struct HexCase {
  const char* name;
  const char* text;
  bool ok;
  QByteArray bytes;
};
// gtest prints a parameter through this overload, so a failure names the case instead of dumping
// its fields.
void PrintTo(const HexCase& c, std::ostream* os) { *os << c.name; }

class HexInput : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexInput, Converts) {
  const HexCase& c = GetParam();
  const auto bytes = HexStringToByteString(QString::fromUtf8(c.text));
  // ASSERT ends the test on a mismatch, so the dereference below runs only when a value is
  // present.
  ASSERT_EQ(bytes.has_value(), c.ok);
  if (c.ok) {
    EXPECT_EQ(*bytes, c.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexInput,
    ::testing::Values(HexCase{"MixedCaseAndBlanks", "0a 1B2c", true, QByteArray("\x0A\x1B\x2C", 3)},
                      HexCase{"LoneDigitDropped", "ABC", true, QByteArray("\xAB", 1)},
                      HexCase{"LoneInvalidCharacterDropped", "ABZ", true, QByteArray("\xAB", 1)},
                      HexCase{"NotHex", "G1", false, {}},
                      HexCase{"SecondDigitNotHex", "1G", false, {}},
                      HexCase{"Empty", "", true, {}},
                      HexCase{"OnlyBlanks", "   ", true, {}},
                      HexCase{"BlankInsidePair", "A B", true, QByteArray("\xAB", 1)},
                      HexCase{"TabIsNoBlank", "0A\t0B", false, {}},
                      HexCase{"ZeroBytes", "00 00", true, QByteArray(2, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace

TEST(HexOutput, UpperCaseWithAndWithoutBlanks) {
  const QByteArray bytes("\x00\x0A\xff\x10", 4);
  EXPECT_EQ(BytesToHexSpaced(bytes.constData(), bytes.size()), "00 0A FF 10");
  EXPECT_EQ(BytesToHex(bytes.constData(), bytes.size()), "000AFF10");
  EXPECT_EQ(StringToHex(bytes), "000AFF10");
  EXPECT_EQ(StringToHex(bytes, true), "00 0A FF 10");
  EXPECT_EQ(BytesToHexSpaced(bytes.constData(), 0), "");
}

TEST(HexOutput, RoundTripsEveryByte) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  // The spaced form parses back because blanks are skipped, for example "00 01" gives the bytes
  // 0x00 and 0x01.
  EXPECT_EQ(HexStringToByteString(StringToHex(all, true)), all);
}
