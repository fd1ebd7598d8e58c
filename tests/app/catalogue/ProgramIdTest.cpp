// The parts of a program ID: type key and type code, and the "-" after the type code.
#include <gtest/gtest.h>

#include "catalogue/ProgramId.h"

namespace {

TEST(TypeIdentifiers, CutFromProgramIds) {
  EXPECT_EQ(TypeKeyOf("KOP30-105"), "KOP301");
  EXPECT_EQ(TypeKeyOf("KOP30105"), "KOP301");
  EXPECT_EQ(TypeKeyOf("KOP3-0-105"), "KOP30-");
  EXPECT_EQ(TypeKeyOf("KOP"), "KOP");
  EXPECT_EQ(TypeCodeOf("KOP30-105"), "KOP30");
  EXPECT_EQ(TypeCodeOf("PYR24"), "PYR24");
  // The leading type code takes the characters as they stand: a "-" before the sixth stays.
  EXPECT_EQ(LeadingTypeCode("KOP30-105"), "KOP30");
  EXPECT_EQ(LeadingTypeCode("KOP3-0105"), "KOP3-");
  EXPECT_EQ(TypeCodeOf("KOP3-0105"), "KOP30");
  // The variant and version characters follow the type code; what stands past them is not theirs.
  EXPECT_EQ(VersionDigitsOf("KOP30105"), "105");
  EXPECT_EQ(VersionDigitsOf("KOP30105XYZ"), "105");
  EXPECT_EQ(VersionDigitsOf("KOP301"), "1");
}

TEST(ProgramIdColumn, ShowsTheDashAfterTheTypeCode) {
  EXPECT_EQ(FormatProgramIdColumn("KOP30105"), "KOP30-105");
  EXPECT_EQ(FormatProgramIdColumn("KOP30-105"), "KOP30-105");
  EXPECT_EQ(FormatProgramIdColumn("KOP3-0105"), "KOP30-105");  // only the first dash goes
  EXPECT_EQ(FormatProgramIdColumn("KOP30105XYZ"), "KOP30-105");
  EXPECT_EQ(WithTypeCodeDash("KOP30105"), "KOP30-105");
}

}  // namespace
