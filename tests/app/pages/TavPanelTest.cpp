/*
 * Checks that TTavPanel turns the raw bytes of a TAV10 or TAV13 panel record into a panel type, a
 * host-letter index and a signal-base index, and writes those three back as a full record. The
 * decoding cases compare the three fields, and the encoding cases compare whole records as hex.
 * The round-trip test walks every letter and signal base the class declares. Values the decoder
 * does not recognise come out as -1, and a -1 field is written as a zero byte.
 */
#include <gtest/gtest.h>

#include "pages/TavPanel.h"

namespace {
// Each int becomes one byte through a char cast, so rows can list record bytes such as 0x44
// directly.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

struct TavDecodeCase {
  const char* name;
  bool tav13;
  QByteArray data;
  // Braced as {Type, HostLetter, SignalBase}, the only three fields the decoding test compares.
  TTavPanel expected;
};
// Lets gtest name a failing row by its name instead of printing its bytes.
void PrintTo(const TavDecodeCase& c, std::ostream* os) { *os << c.name; }

class TavDecode : public ::testing::TestWithParam<TavDecodeCase> {};

TEST_P(TavDecode, ShowsTheRecord) {
  const TavDecodeCase& c = GetParam();
  // Both decoders are static and get the bytes unchecked, so the empty and short rows test how the
  // decoder itself handles missing bytes.
  const TTavPanel p = c.tav13 ? TTavPanel::DecodeTav13(c.data) : TTavPanel::DecodeTav10(c.data);
  EXPECT_EQ(p.Type, c.expected.Type);
  EXPECT_EQ(p.HostLetter, c.expected.HostLetter);
  EXPECT_EQ(p.SignalBase, c.expected.SignalBase);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TavDecode,
    ::testing::Values(
        TavDecodeCase{"Tav10Normal", false, Bytes({2, 0, 0x14, 0x0C, 1, 0}), {TTavPanel::kTypeNormal, 2, 1}},
        TavDecodeCase{"Tav10Asv", false, Bytes({7, 0, 0, 0x0C, 0, 0}), {TTavPanel::kTypeAsv, 7, -1}},
        TavDecodeCase{"Tav10LastBase", false, Bytes({0, 0, 0x44, 0x0C, 1, 0}), {TTavPanel::kTypeNormal, 0, 5}},
        // A byte outside the recognised values checks nothing, but a non-zero base stays normal.
        TavDecodeCase{"Tav10UnknownValues", false, Bytes({8, 0, 0x15, 0x0C, 1, 0}), {TTavPanel::kTypeNormal, -1, -1}},
        // Missing bytes read as 0: an empty node shows the ASV type with QPX A.
        TavDecodeCase{"Tav10Empty", false, {}, {TTavPanel::kTypeAsv, 0, -1}},
        TavDecodeCase{"Tav10Short", false, Bytes({3, 0}), {TTavPanel::kTypeAsv, 3, -1}},
        TavDecodeCase{"Tav13", true, Bytes({0x38, 4}), {TTavPanel::kTypeNormal, 4, 4}},
        // 68 is no signal base of a TAV13.
        TavDecodeCase{"Tav13SixthBaseUnknown", true, Bytes({0x44, 1}), {TTavPanel::kTypeNormal, 1, -1}},
        TavDecodeCase{"Tav13Short", true, Bytes({0x08}), {TTavPanel::kTypeNormal, 0, 0}}));

struct TavEncodeCase {
  const char* name;
  bool tav13;
  TTavPanel values;
  QByteArray expected;
};
void PrintTo(const TavEncodeCase& c, std::ostream* os) { *os << c.name; }

class TavEncode : public ::testing::TestWithParam<TavEncodeCase> {};

TEST_P(TavEncode, WritesTheFullRecord) {
  const TavEncodeCase& c = GetParam();
  // Comparing hex text makes a failure print both records readably.
  EXPECT_EQ((c.tav13 ? c.values.EncodeTav13() : c.values.EncodeTav10()).toHex(), c.expected.toHex());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TavEncode,
    ::testing::Values(
        TavEncodeCase{"Tav10Asv", false, {TTavPanel::kTypeAsv, 2, 1}, Bytes({2, 0, 0, 0x0C, 0, 0})},
        TavEncodeCase{"Tav10Normal", false, {TTavPanel::kTypeNormal, 2, 1}, Bytes({2, 0, 0x14, 0x0C, 1, 0})},
        TavEncodeCase{"Tav10NoBaseChecked", false, {TTavPanel::kTypeNormal, 2, -1}, Bytes({2, 0, 0, 0x0C, 1, 0})},
        TavEncodeCase{"Tav10BaseAfterSwitch", false, {TTavPanel::kTypeNormal, 2, 3}, Bytes({2, 0, 0x2C, 0x0C, 1, 0})},
        TavEncodeCase{"Tav10NoLetterChecked", false, {TTavPanel::kTypeAsv, -1, -1}, Bytes({0, 0, 0, 0x0C, 0, 0})},
        TavEncodeCase{"Tav13", true, {TTavPanel::kTypeNormal, 6, 4}, Bytes({0x38, 6})},
        TavEncodeCase{"Tav13NothingChecked", true, {TTavPanel::kTypeNormal, -1, -1}, Bytes({0, 0})},
        // An item beyond the five of a TAV13 never spills into the record.
        TavEncodeCase{"Tav13SixthItem", true, {TTavPanel::kTypeNormal, 1, 5}, Bytes({0, 1})}));

// Every record built from a letter below kLetters and a base from kSignalBases must come back byte
// for byte. The TAV10 bytes 0, 0x0C, 1 and 0 around the letter and base are what the encoder
// writes for a normal panel, as the Tav10Normal encoding row shows.
TEST(TavPanel, RoundTripsEveryRecognisedRecord) {
  for (int letter = 0; letter < TTavPanel::kLetters; ++letter) {
    for (int item = 0; item < TTavPanel::kTav10Bases; ++item) {
      const QByteArray tav10 = Bytes({letter, 0, TTavPanel::kSignalBases[item], 0x0C, 1, 0});
      EXPECT_EQ(TTavPanel::DecodeTav10(tav10).EncodeTav10(), tav10);
      // Items from kTav13Bases on have no TAV13 form, and the encoder drops them, as the
      // Tav13SixthItem row shows.
      if (item < TTavPanel::kTav13Bases) {
        const QByteArray tav13 = Bytes({TTavPanel::kSignalBases[item], letter});
        EXPECT_EQ(TTavPanel::DecodeTav13(tav13).EncodeTav13(), tav13);
      }
    }
  }
}

// The leading blanks, and the trailing one after QPX F, are part of the texts and are matched
// exactly.
TEST(TavPanel, ItemTextsKeepTheirBlanks) {
  EXPECT_EQ(TTavPanel::LetterItem(0), " QPX A");
  EXPECT_EQ(TTavPanel::LetterItem(5), " QPX F ");
  EXPECT_EQ(TTavPanel::LetterItem(7), " QPX H");
  EXPECT_EQ(TTavPanel::SignalBaseText(0), "   8 - 19");
  EXPECT_EQ(TTavPanel::SignalBaseText(5), " 68 - 79");
}
}  // namespace
