/*
 * Tests the version helpers. GetVersionString returns the program's own strings, or reads a
 * version block whose file version is cut to its first two parts. GetFileVersion formats four
 * numbers that a library exports, and FormatVersion fills only "%d" slots. Each suite prints its
 * case by the stored string or by a name, so that a failing case can be told apart.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "TempDir.h"
#include "Tools.h"

namespace {
// A present block with only Values[2] set; index 3 reads it, because index n reads Values[n - 1]
// (index 9 reads Values[8] below).
TVersionBlock BlockWithFileVersion(const QString& version) {
  TVersionBlock block;
  block.Present = true;
  block.Values[2] = version;
  return block;
}
}  // namespace

TEST(GetVersionString, ProgramStringsComeFromTheBuild) {
  EXPECT_EQ(GetVersionString(8), "Telvar - Center");
  EXPECT_EQ(GetVersionString(9), "2.0.11.0");
  EXPECT_EQ(GetVersionString(3), "2.0");
  EXPECT_FALSE(GetVersionString(5).isEmpty());  // the legal notice of the about box
  for (int index : {1, 2, 4, 6, 7, 10}) EXPECT_EQ(GetVersionString(index), "") << index;
}

struct FileVersionCut {
  const char* stored;
  const char* shown;
  friend void PrintTo(const FileVersionCut& c, std::ostream* os) { *os << '"' << c.stored << '"'; }
};
class GetVersionStringFileVersion : public ::testing::TestWithParam<FileVersionCut> {};

TEST_P(GetVersionStringFileVersion, CutBeforeTheSecondDot) {
  EXPECT_EQ(GetVersionString(BlockWithFileVersion(GetParam().stored), 3), GetParam().shown);
}
// The text before the second dot is kept: "2.0.11" gives "2.0" and "1..2" gives "1.", with an
// empty middle part. Without a second dot the whole string stays, so "7" gives "7" and "" gives
// "".
INSTANTIATE_TEST_SUITE_P(Cases, GetVersionStringFileVersion,
                         ::testing::Values(FileVersionCut{"2.0.11.0", "2.0"}, FileVersionCut{"2.0", "2.0"},
                                           FileVersionCut{"7", "7"}, FileVersionCut{"2.0.11", "2.0"},
                                           FileVersionCut{"1..2", "1."}, FileVersionCut{"", ""}));

TEST(GetVersionString, OtherIndexesAreNotCut) {
  TVersionBlock block = BlockWithFileVersion("2.0.11.0");
  block.Values[8] = "2.0.11.0";
  EXPECT_EQ(GetVersionString(block, 9), "2.0.11.0");
}

TEST(GetVersionString, IndexOutsideOneToTenIsAnError) {
  // Without a block, indexes 0, 11 and -1 throw; with an empty block, the empty result comes
  // before the range check.
  for (int index : {0, 11, -1}) EXPECT_THROW(GetVersionString(index), std::out_of_range) << index;
  // Without a version block the result is empty before the index is looked at.
  EXPECT_EQ(GetVersionString(TVersionBlock{}, 11), "");
  EXPECT_EQ(GetVersionString(TVersionBlock{}, 8), "");
}

TEST(IsWinNT, TheProgramBehavesAsOnTheNtFamily) { EXPECT_TRUE(IsWinNT()); }

struct FileVersionCase {
  const char* name;
  QString file;
  const char* format;
  const char* expected;
  friend void PrintTo(const FileVersionCase& c, std::ostream* os) { *os << c.name; }
};
class GetFileVersionCases : public ::testing::TestWithParam<FileVersionCase> {};

TEST_P(GetFileVersionCases, ReadsTheExportedVersion) {
  EXPECT_EQ(GetFileVersion(GetParam().file, GetParam().format), GetParam().expected);
}
// "%%" becomes one "%". A library with no export, a word in the version or a number out of range
// gives "", as does a missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetFileVersionCases,
    ::testing::Values(FileVersionCase{"Valid", FAKE_VERSION_LIB, "%d.%d.%d.%d", "3.1.4.1592"},
                      FileVersionCase{"OtherFormat", FAKE_VERSION_LIB, "V%d-%d (%d/%d) 100%%", "V3-1 (4/1592) 100%"},
                      FileVersionCase{"ProgramItself", "", "%d.%d.%d.%d", "2.0.11.0"},
                      FileVersionCase{"NoExport", FAKE_NOEXPORT_LIB, "%d.%d.%d.%d", ""},
                      FileVersionCase{"WordInVersion", FAKE_VERSION_WORD_LIB, "%d.%d.%d.%d", ""},
                      FileVersionCase{"NumberOutOfRange", FAKE_VERSION_BIG_LIB, "%d.%d.%d.%d", ""},
                      FileVersionCase{"MissingFile", "/nonexistent/AF_TRXEdit.ocx", "%d.%d.%d.%d", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetFileVersion, FileThatIsNoLibraryGivesEmpty) {
  TempDir dir;
  // A file that starts with "MZ" but is no library also gives "".
  EXPECT_EQ(GetFileVersion(dir.write("AF_TRXEdit.ocx", "MZ not a library"), "%d.%d.%d.%d"), "");
}

TEST(FormatVersion, OnlyFourNumbersAreEverRead) {
  const int numbers[4] = {3, 1, 4, 1592};
  // Only four numbers are read, so the fifth "%d" stays as it is. Other specifiers and a lone "%"
  // pass through unchanged.
  EXPECT_EQ(FormatVersion("%d%d%d%d%d", numbers), "3141592%d");
  EXPECT_EQ(FormatVersion("%s %n %x %", numbers), "%s %n %x %");
  EXPECT_EQ(FormatVersion("", numbers), "");
}

TEST(GetFileVersion, TheProgramsControlLibraryReportsTheProgramVersion) {
  EXPECT_EQ(GetFileVersion(QStringLiteral(TELVAR_PROGRAM_DIR) + "AF_TRXEdit.ocx", "%d.%d.%d.%d"), "2.0.11.0");
}
