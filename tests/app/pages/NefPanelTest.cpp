#include <gtest/gtest.h>

#include "pages/NefPanel.h"

namespace {
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

TEST(NefPanel, DecodesTheLetterOfByteZero) {
  EXPECT_EQ(TNefPanel::Decode(Bytes({3, 9, 9})).Letter, 3);
  EXPECT_EQ(TNefPanel::Decode(Bytes({7})).Letter, 7);
  EXPECT_EQ(TNefPanel::Decode({}).Letter, 0);  // a missing byte reads as 0
  EXPECT_EQ(TNefPanel::Decode(Bytes({8})).Letter, -1);
  EXPECT_EQ(TNefPanel::Decode(Bytes({0xFF})).Letter, -1);
}

TEST(NefPanel, Nef00KeepsEveryByteAfterTheLetter) {
  const QByteArray present = Bytes({1, 0xAA, 0xBB, 0xCC});
  EXPECT_EQ(TNefPanel{5}.EncodeNef00(present), Bytes({5, 0xAA, 0xBB, 0xCC}));
  // No letter checked (a byte 0 of 8 or more was shown): 00 is written, the tail stays.
  EXPECT_EQ(TNefPanel{-1}.EncodeNef00(Bytes({8, 0x11})), Bytes({0, 0x11}));
  EXPECT_EQ(TNefPanel{2}.EncodeNef00({}), Bytes({2}));
}

TEST(NefPanel, Moz00BecomesOneByte) {
  EXPECT_EQ(TNefPanel{4}.EncodeMoz00(Bytes({1, 2, 3})), Bytes({4}));
  // With no letter checked the present data stays as it is.
  EXPECT_EQ(TNefPanel{-1}.EncodeMoz00(Bytes({9, 2, 3})), Bytes({9, 2, 3}));
}
}  // namespace
