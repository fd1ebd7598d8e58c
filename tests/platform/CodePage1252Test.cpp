/*
 * Checks conversion between code page 1252 bytes and QString: sample decoding, round trip of all
 * 256 byte values, and question marks for characters the code page lacks.
 */
#include <gtest/gtest.h>

#include "win/CodePage1252.h"

TEST(CodePage1252, DecodesGermanTextAndTheHighBlock) {
  const QByteArray bytes("\xC4nderung \x80 \x84x\x93 \xDF", 16);
  EXPECT_EQ(FromCp1252(bytes), QString::fromUtf8("Änderung € „x“ ß"));
}

TEST(CodePage1252, EveryByteSurvivesTheRoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
}

TEST(CodePage1252, UnrepresentableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u4E2Db\u0100")), QByteArray("a?b?"));
}
