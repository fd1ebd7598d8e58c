/*
 * Tests TIniFile on real files in a temporary folder. A parameterized table writes one file per
 * case and reads a key both as an integer and as a string. It covers case-insensitive names,
 * blanks, quotes, comments, line endings, bad or overflowing integers and single-byte text. The
 * plain tests cover a missing file, booleans, writes that create a file or replace a line in
 * place, line breaks stripped from written values, the listing of sections and keys, and a write
 * whose folder does not exist.
 */
#include <gtest/gtest.h>

#include "win/IniFile.h"
#include "TempDir.h"

namespace {
struct ReadCase {
  const char* name;
  const char* file;
  const char* section;
  const char* key;
  // Default for ReadInteger; where expectedInt equals it, the value did not parse as an integer.
  int intDefault;
  int expectedInt;
  const char* expectedString;  // with default "dflt"
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsByTheProfileRules) {
  const ReadCase& c = GetParam();
  TempDir dir;
  // dir.write lays the text down byte for byte and returns its path, which TIniFile then opens.
  TIniFile ini(dir.write("t.ini", c.file));
  EXPECT_EQ(ini.ReadInteger(c.section, c.key, c.intDefault), c.expectedInt);
  EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), QString::fromUtf8(c.expectedString));
}

// Worked cases: in "quoted_int" the value "5" loses both quotes and reads as 5 instead of the
// default 9, while "one_quote_kept" keeps a lone opening quote. In "overflow", 99999999999 does
// not fit an int, so the default 6 comes back. In "ansi_text", the byte 0xE4 reads as ä.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadTest,
    ::testing::Values(
        ReadCase{"plain", "[DEFAULT]\r\nQOR=2\r\n", "DEFAULT", "QOR", 0, 2, "2"},
        ReadCase{"section_case", "[default]\r\nQOR=7\r\n", "DEFAULT", "QOR", 0, 7, "7"},
        ReadCase{"key_case", "[DEFAULT]\r\nqor=7\r\n", "DEFAULT", "QOR", 0, 7, "7"},
        ReadCase{"blanks", "[ DEFAULT ]\r\n  QOR =  12  \r\n", "DEFAULT", "QOR", 0, 12, "12"},
        ReadCase{"quoted", "[PYR30]\r\nDEFFLTXT=\"EG0102\"\r\n", "PYR30", "DEFFLTXT", 0, 0, "EG0102"},
        ReadCase{"quoted_int", "[D]\r\nK=\"5\"\r\n", "D", "K", 9, 5, "5"},
        ReadCase{"one_quote_kept", "[D]\r\nK=\"ab\r\n", "D", "K", 3, 3, "\"ab"},
        ReadCase{"not_integer", "[D]\r\nK=abc\r\n", "D", "K", 4, 4, "abc"},
        ReadCase{"trailing_garbage", "[D]\r\nK=12x\r\n", "D", "K", 4, 4, "12x"},
        ReadCase{"empty_value", "[D]\r\nK=\r\n", "D", "K", 4, 4, ""},
        ReadCase{"negative", "[D]\r\nK=-1\r\n", "D", "K", 0, -1, "-1"},
        ReadCase{"overflow", "[D]\r\nK=99999999999\r\n", "D", "K", 6, 6, "99999999999"},
        ReadCase{"missing_key", "[D]\r\nX=1\r\n", "D", "K", 8, 8, "dflt"},
        ReadCase{"missing_section", "[E]\r\nK=1\r\n", "D", "K", 8, 8, "dflt"},
        ReadCase{"other_section_same_key", "[A]\r\nK=1\r\n[B]\r\nK=2\r\n", "B", "K", 0, 2, "2"},
        ReadCase{"comment", "[D]\r\n;K=1\r\nK=3\r\n", "D", "K", 0, 3, "3"},
        ReadCase{"lf_only", "[D]\nK=5\n", "D", "K", 0, 5, "5"},
        ReadCase{"value_with_equals", "[D]\r\nK=a=b\r\n", "D", "K", 0, 0, "a=b"},
        ReadCase{"ansi_text", "[D]\r\nK=N:\\Komplettauftr\xE4ge\r\n", "D", "K", 0, 0,
                 "N:\\Komplettaufträge"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace

TEST(IniFile, MissingFileGivesEveryDefault) {
  TempDir dir;
  TIniFile ini(dir.path("none.ini"));
  EXPECT_EQ(ini.ReadString("DEFAULT", "LANGUAGE", "AUTO"), "AUTO");
  EXPECT_EQ(ini.ReadInteger("DEFAULT", "COMPORT", 0), 0);
  EXPECT_TRUE(ini.ReadBool("STARTUP", "LOAD_AUTO_VTREE", true));
  EXPECT_FALSE(ini.ReadBool("STARTUP", "LOAD_AUTO_ATREE", false));
  // Reading a missing file does not create it.
  EXPECT_FALSE(dir.exists("none.ini"));
}

TEST(IniFile, BooleansAreTrueForAnyNonZeroInteger) {
  TempDir dir;
  TIniFile ini(dir.write("t.ini", "[F]\r\nA=2\r\nB=0\r\nC=-1\r\nD=yes\r\n"));
  EXPECT_TRUE(ini.ReadBool("F", "A", false));
  EXPECT_FALSE(ini.ReadBool("F", "B", true));
  EXPECT_TRUE(ini.ReadBool("F", "C", false));
  EXPECT_TRUE(ini.ReadBool("F", "D", true));  // not an integer: the default
  EXPECT_FALSE(ini.ReadBool("F", "D", false));
}

TEST(IniFile, WriteCreatesFileAndSection) {
  TempDir dir;
  {
    TIniFile ini(dir.path("sub.ini"));
    ini.WriteBool("STARTUP", "PROG_EXPAND", false);
    ini.WriteString("PYR30", "DEFFLTXT", "\"EG01\"");
  }
  // Sections are separated by a blank line, every line ends in CRLF, and the quotes given are kept
  // in the file; the reread below shows that reading strips them.
  EXPECT_EQ(dir.read("sub.ini"), QByteArray("[STARTUP]\r\nPROG_EXPAND=0\r\n\r\n[PYR30]\r\nDEFFLTXT=\"EG01\"\r\n"));
  TIniFile again(dir.path("sub.ini"));
  EXPECT_EQ(again.ReadString("PYR30", "DEFFLTXT", ""), "EG01");
}

TEST(IniFile, WriteReplacesInPlaceAndKeepsEverythingElse) {
  TempDir dir;
  const QString path =
      dir.write("t.ini", "; settings\r\n[default]\r\ncomport=3\r\nQOR=1\r\n\r\n[FINISH]\r\nX=1\r\n");
  TIniFile ini(path);
  // "DEFAULT" and "COMPORT" match "[default]" and "comport" without regard to case, so the
  // existing line is updated and keeps its own spelling. The new key QPX goes after the section's
  // last key, before the blank line.
  ini.WriteInteger("DEFAULT", "COMPORT", 5);
  ini.WriteInteger("DEFAULT", "QPX", 2);
  EXPECT_EQ(dir.read("t.ini"),
            QByteArray("; settings\r\n[default]\r\ncomport=5\r\nQOR=1\r\nQPX=2\r\n\r\n[FINISH]\r\nX=1\r\n"));
}

TEST(IniFile, AWrittenValueWithLineBreaksStaysOnItsKeysLineWithoutThem) {
  TempDir dir;
  const QString path = dir.write("t.ini", "[DEFAULT]\r\nCOMPORT=1\r\n\r\n[PYR30]\r\nDEFFLTXT=\"\"\r\n");
  {
    TIniFile ini(path);
    // As pasted from a text that holds a section and keys of its own.
    ini.WriteString("PYR30", "DEFFLTXT", "\"EG\r\n[DEFAULT]\r\nCOMPORT=6\nQOR=9\r01\"");
  }
  // CR and LF are dropped from the value, so "[DEFAULT]" and the keys after it become plain text
  // on the DEFFLTXT line, and no section or key is added.
  EXPECT_EQ(dir.read("t.ini"),
            QByteArray("[DEFAULT]\r\nCOMPORT=1\r\n\r\n[PYR30]\r\nDEFFLTXT=\"EG[DEFAULT]COMPORT=6QOR=901\"\r\n"));
  const TIniFile again(path);
  EXPECT_EQ(again.ReadSections(), QStringList({"DEFAULT", "PYR30"}));
  EXPECT_EQ(again.ReadSection("DEFAULT"), QStringList({"COMPORT"}));
  EXPECT_EQ(again.ReadInteger("DEFAULT", "COMPORT", 0), 1);
  EXPECT_EQ(again.ReadString("PYR30", "DEFFLTXT", ""), "EG[DEFAULT]COMPORT=6QOR=901");
}

TEST(IniFile, WritesAnsiText) {
  TempDir dir;
  TIniFile ini(dir.path("t.ini"));
  ini.WriteString("DEFAULT", "LOGFILE_DEFAULTDIR", QString::fromUtf8("N:\\Komplettaufträge"));
  // ä is written as the single byte 0xE4, the same encoding the table's reads decode.
  EXPECT_EQ(dir.read("t.ini"), QByteArray("[DEFAULT]\r\nLOGFILE_DEFAULTDIR=N:\\Komplettauftr\xE4ge\r\n"));
}

TEST(IniFile, ListsSectionsAndKeysOnce) {
  TempDir dir;
  TIniFile ini(dir.write("t.ini", "[KOP301]\r\nNAME_DE=a\r\nname_de=b\r\n[kop301]\r\nCOLOR=1\r\n[X]\r\n"));
  // [kop301] is the same section as [KOP301] and is listed once, under the first spelling; [X] is
  // listed even though it holds no keys.
  EXPECT_EQ(ini.ReadSections(), QStringList({"KOP301", "X"}));
  // Keys are merged across both spellings of the section, and name_de counts as the same key as
  // NAME_DE.
  EXPECT_EQ(ini.ReadSection("KOP301"), QStringList({"NAME_DE", "COLOR"}));
  EXPECT_EQ(ini.ReadString("KOP301", "NAME_DE", ""), "a");  // the first one wins
  EXPECT_TRUE(ini.SectionExists("x"));
  EXPECT_TRUE(ini.ValueExists("kop301", "color"));
}

TEST(IniFile, UnwritableFileThrows) {
  TempDir dir;
  TIniFile ini(dir.path("no/such/folder/t.ini"));
  // The folder does not exist, so the write cannot create the file and reports this as an
  // exception.
  EXPECT_THROW(ini.WriteInteger("A", "B", 1), std::runtime_error);
}
