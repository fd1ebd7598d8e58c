/*
 * Tests the INI-backed settings layer. ReadStartupSettings fills a TStartupSettings at start from
 * a program folder and an INI file. ReadSettingsDialogValues and WriteSettingsDialogValues
 * round-trip what the settings dialog edits. ReadSettingsAfterDialog refreshes a live
 * TStartupSettings with only some keys. KernelAddress combines Qor and Qpx into one number. Each
 * test writes or names a file inside a TempDir, opens it with TIniFile and checks fields;
 * parameterised suites carry a name field used both for test names and for PrintTo.
 */
#include <gtest/gtest.h>

#include "win/IniFile.h"
#include "Settings.h"
#include "TempDir.h"

TEST(StartupSettings, MissingFileGivesEveryDefault) {
  TempDir dir;
  // The file name is only built, never written, so every key falls back to its default; "/prog/"
  // is the program folder that the program-files folder is derived from.
  const TStartupSettings s = ReadStartupSettings(TIniFile(dir.path("none.ini")), "/prog/");
  EXPECT_EQ(s.LogFileCsv, "");
  EXPECT_EQ(s.LogFileDefaultDir, QString::fromUtf8("N:\\Komplettaufträge"));
  // Qor and Qpx both default to 0, so the combined address is 0 as well.
  EXPECT_EQ(s.KernelAddress(), 0);
  EXPECT_EQ(s.LptPort, 0);
  EXPECT_FALSE(s.AllowAllModules);
  EXPECT_FALSE(s.ShowOnly1Module);
  EXPECT_TRUE(s.WriteAfterDragDrop);
  EXPECT_TRUE(s.LoadAutoVTree);
  EXPECT_FALSE(s.LoadAutoATree);
  EXPECT_TRUE(s.ProgExpand);
  // With neither PROG_DIR nor PROG_SUBDIR, the folder is the program folder joined with
  // "progfiles"; the ProgSubdir case shows PROG_SUBDIR replaces that last part.
  EXPECT_EQ(s.ProgDir, "/prog/progfiles");
  EXPECT_TRUE(s.LoadProg);
  EXPECT_TRUE(s.SaveAutoVTree);
  EXPECT_FALSE(s.SaveAutoATree);
  EXPECT_EQ(s.ComPort, 0);
  EXPECT_FALSE(s.CheckComPort);
}

// The settings before the start reads the file are those of a file without the keys, but for the
// folders, which start empty.
TEST(StartupSettings, UnreadSettingsAreThoseOfAMissingFile) {
  TempDir dir;
  const TStartupSettings read = ReadStartupSettings(TIniFile(dir.path("none.ini")), "/prog/");
  // A default-constructed struct, never passed through ReadStartupSettings; its two folder strings
  // stay empty while everything else must match the read defaults.
  const TStartupSettings unread;
  EXPECT_EQ(unread.LogFileCsv, read.LogFileCsv);
  EXPECT_EQ(unread.LogFileDefaultDir, "");
  EXPECT_EQ(unread.ProgDir, "");
  EXPECT_EQ(unread.Qor, read.Qor);
  EXPECT_EQ(unread.Qpx, read.Qpx);
  EXPECT_EQ(unread.LptPort, read.LptPort);
  EXPECT_EQ(unread.AllowAllModules, read.AllowAllModules);
  EXPECT_EQ(unread.ShowOnly1Module, read.ShowOnly1Module);
  EXPECT_EQ(unread.WriteAfterDragDrop, read.WriteAfterDragDrop);
  EXPECT_EQ(unread.LoadAutoVTree, read.LoadAutoVTree);
  EXPECT_EQ(unread.LoadAutoATree, read.LoadAutoATree);
  EXPECT_EQ(unread.ProgExpand, read.ProgExpand);
  EXPECT_EQ(unread.LoadProg, read.LoadProg);
  EXPECT_EQ(unread.SaveAutoVTree, read.SaveAutoVTree);
  EXPECT_EQ(unread.SaveAutoATree, read.SaveAutoATree);
  EXPECT_EQ(unread.ComPort, read.ComPort);
  EXPECT_EQ(unread.CheckComPort, read.CheckComPort);
}

// One keyed case: name becomes the test name, ini is the raw file text with CRLF line ends, and
// holds checks the settings read from it.
struct SettingsCase {
  const char* name;
  const char* ini;
  std::function<bool(const TStartupSettings&)> holds;
};

// Lets gtest print a failing case by its name rather than by the bytes of the struct.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class StartupSettingsCases : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(StartupSettingsCases, Hold) {
  TempDir dir;
  // dir.write creates the file and yields its path; the same "/prog/" folder is passed so ProgDir
  // results are predictable.
  const TStartupSettings s = ReadStartupSettings(TIniFile(dir.write("t.ini", GetParam().ini)), "/prog/");
  EXPECT_TRUE(GetParam().holds(s));
}

// Cases cover: QOR=2, QPX=3 giving 2*256+3 = 515; LOAD_PROG read under [SATRTUP] but ignored under
// [STARTUP]; surrounding quotes stripped; non-integers falling back to defaults (COMPORT 0,
// WRITE_AFTER_DRAGDROP true); any non-zero boolean being true; a non-empty PROG_DIR beating
// PROG_SUBDIR; an empty PROG_DIR using PROG_SUBDIR under "/prog/"; and lower-case section and key
// names matching.
INSTANTIATE_TEST_SUITE_P(
    Keys, StartupSettingsCases,
    ::testing::Values(
        SettingsCase{"KernelAddressFromQorAndQpx", "[DEFAULT]\r\nQOR=2\r\nQPX=3\r\n",
                     [](const TStartupSettings& s) { return s.KernelAddress() == 515; }},
        SettingsCase{"LoadProgOnlyFromSatrtup", "[STARTUP]\r\nLOAD_PROG=0\r\n",
                     [](const TStartupSettings& s) { return s.LoadProg; }},
        SettingsCase{"LoadProgFromSatrtup", "[SATRTUP]\r\nLOAD_PROG=0\r\n",
                     [](const TStartupSettings& s) { return !s.LoadProg; }},
        SettingsCase{"QuotedValue", "[DEFAULT]\r\nLOGFILE_CSV=\"/logs/all.csv\"\r\n",
                     [](const TStartupSettings& s) { return s.LogFileCsv == "/logs/all.csv"; }},
        SettingsCase{"NonIntegerGivesDefault", "[DEFAULT]\r\nCOMPORT=two\r\nWRITE_AFTER_DRAGDROP=x\r\n",
                     [](const TStartupSettings& s) { return s.ComPort == 0 && s.WriteAfterDragDrop; }},
        SettingsCase{"BooleanAnyNonZero", "[FINISH]\r\nSAVE_AUTO_ATREE=7\r\nSAVE_AUTO_VTREE=0\r\n",
                     [](const TStartupSettings& s) { return s.SaveAutoATree && !s.SaveAutoVTree; }},
        SettingsCase{"ProgDirWins", "[DEFAULT]\r\nPROG_DIR=/data/lfs\r\nPROG_SUBDIR=other\r\n",
                     [](const TStartupSettings& s) { return s.ProgDir == "/data/lfs"; }},
        SettingsCase{"ProgSubdirWhenProgDirEmpty", "[DEFAULT]\r\nPROG_DIR=\r\nPROG_SUBDIR=lfs\r\n",
                     [](const TStartupSettings& s) { return s.ProgDir == "/prog/lfs"; }},
        SettingsCase{"CaseInsensitiveNames", "[default]\r\ncomport=4\r\n[startup]\r\nload_auto_atree=1\r\n",
                     [](const TStartupSettings& s) { return s.ComPort == 4 && s.LoadAutoATree; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- What the settings dialog reads and writes, and what the main window reads after it ----

TEST(SettingsDialogValues, MissingFileGivesTheDialogsDefaults) {
  TempDir dir;
  // The dialog reader takes no program folder, so it has no folder values to derive.
  const TSettingsDialogValues v = ReadSettingsDialogValues(TIniFile(dir.path("none.ini")));
  EXPECT_EQ(v.ComPort, 0);
  EXPECT_TRUE(v.WriteAfterDragDrop);
  EXPECT_EQ(v.Qpx, 0);
  EXPECT_EQ(v.Qor, 0);
  EXPECT_TRUE(v.LoadAutoVTree);
  EXPECT_TRUE(v.LoadAutoATree);  // unlike the start, which takes false
  EXPECT_TRUE(v.SaveAutoVTree);
  EXPECT_TRUE(v.SaveAutoATree);
  EXPECT_EQ(v.LptPort, 0);
  EXPECT_FALSE(v.ForceEnglish);
  EXPECT_FALSE(v.ShowOnly1Module);
  EXPECT_EQ(v.DefaultFloorTexts, "");
}

TEST(SettingsDialogValues, UnreadValuesAreThoseOfAMissingFile) {
  TempDir dir;
  const TSettingsDialogValues read = ReadSettingsDialogValues(TIniFile(dir.path("none.ini")));
  const TSettingsDialogValues unread;
  EXPECT_EQ(unread.ComPort, read.ComPort);
  EXPECT_EQ(unread.WriteAfterDragDrop, read.WriteAfterDragDrop);
  EXPECT_EQ(unread.Qpx, read.Qpx);
  EXPECT_EQ(unread.Qor, read.Qor);
  EXPECT_EQ(unread.LoadAutoVTree, read.LoadAutoVTree);
  EXPECT_EQ(unread.LoadAutoATree, read.LoadAutoATree);
  EXPECT_EQ(unread.SaveAutoVTree, read.SaveAutoVTree);
  EXPECT_EQ(unread.SaveAutoATree, read.SaveAutoATree);
  EXPECT_EQ(unread.LptPort, read.LptPort);
  EXPECT_EQ(unread.ForceEnglish, read.ForceEnglish);
  EXPECT_EQ(unread.Language, read.Language);
  EXPECT_EQ(unread.ShowOnly1Module, read.ShowOnly1Module);
  EXPECT_EQ(unread.DefaultFloorTexts, read.DefaultFloorTexts);
}

// One LANGUAGE case: the whole line to put under [DEFAULT], and whether ForceEnglish must come out
// ticked.
struct LanguageKeyCase {
  const char* name;
  const char* line;  // the LANGUAGE line, or nothing
  bool forceEnglish;
};

void PrintTo(const LanguageKeyCase& c, std::ostream* os) { *os << c.name; }

class SettingsDialogLanguage : public ::testing::TestWithParam<LanguageKeyCase> {};

TEST_P(SettingsDialogLanguage, OnlyExactlyENTicksEnglish) {
  TempDir dir;
  // The empty "Missing" case leaves only a blank line under the section, so LANGUAGE is absent.
  const QByteArray ini = QByteArray("[DEFAULT]\r\n") + GetParam().line + "\r\n";
  EXPECT_EQ(ReadSettingsDialogValues(TIniFile(dir.write("t.ini", ini))).ForceEnglish, GetParam().forceEnglish);
}

// Only EN ticks the box, bare or quoted; DE, AUTO and the lower-case en all leave it unticked.
INSTANTIATE_TEST_SUITE_P(Values, SettingsDialogLanguage,
                         ::testing::Values(LanguageKeyCase{"EN", "LANGUAGE=EN", true},
                                           LanguageKeyCase{"QuotedEN", "LANGUAGE=\"EN\"", true},
                                           LanguageKeyCase{"DE", "LANGUAGE=DE", false},
                                           LanguageKeyCase{"AUTO", "LANGUAGE=AUTO", false},
                                           LanguageKeyCase{"LowerCaseEn", "LANGUAGE=en", false},
                                           LanguageKeyCase{"Missing", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsDialogValues, WriteStoresEveryKeyAndTheFloorTextsInQuotes) {
  TempDir dir;
  // The file already holds LANGUAGE=DE and an unrelated LOGFILE_CSV key, to check that writing
  // neither loses other keys nor rewrites LANGUAGE needlessly.
  TIniFile ini(dir.write("t.ini", "[DEFAULT]\r\nLANGUAGE=DE\r\nLOGFILE_CSV=/keep/me.csv\r\n"));
  TSettingsDialogValues v;
  // Negative ports and Qor 254 check that values outside the usual range survive the round trip
  // unchanged.
  v.ComPort = -1;
  v.WriteAfterDragDrop = false;
  v.Qpx = 7;
  v.Qor = 254;
  v.LoadAutoVTree = false;
  v.LoadAutoATree = true;
  v.SaveAutoVTree = false;
  v.SaveAutoATree = true;
  v.LptPort = -2;
  v.ForceEnglish = false;
  v.Language = "DE";  // as the file holds it
  v.ShowOnly1Module = true;
  // Leading and trailing blanks would be lost on reading if the value were stored bare, hence the
  // quotes checked below.
  v.DefaultFloorTexts = " E0 ";
  WriteSettingsDialogValues(ini, v);

  const QByteArray text = dir.read("t.ini");
  // Each check looks for the exact CRLF-delimited line, so the written form, not just the
  // read-back value, is pinned down.
  EXPECT_TRUE(text.contains("\r\nDEFFLTXT=\" E0 \"\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\r\nLANGUAGE=DE\r\n")) << text.toStdString();  // the box was not ticked
  EXPECT_TRUE(text.contains("\r\nLOAD_AUTO_ATREE=1\r\n")) << text.toStdString();
  // A fresh TIniFile reads the file anew from disk, so nothing cached in the writing object can
  // hide a missing write.
  const TIniFile again(dir.path("t.ini"));
  EXPECT_EQ(again.ReadString("DEFAULT", "LOGFILE_CSV", ""), "/keep/me.csv");  // other keys stay
  const TSettingsDialogValues back = ReadSettingsDialogValues(again);
  EXPECT_EQ(back.ComPort, -1);
  EXPECT_FALSE(back.WriteAfterDragDrop);
  EXPECT_EQ(back.Qpx, 7);
  EXPECT_EQ(back.Qor, 254);
  EXPECT_FALSE(back.LoadAutoVTree);
  EXPECT_TRUE(back.LoadAutoATree);
  EXPECT_FALSE(back.SaveAutoVTree);
  EXPECT_TRUE(back.SaveAutoATree);
  EXPECT_EQ(back.LptPort, -2);
  EXPECT_FALSE(back.ForceEnglish);
  EXPECT_TRUE(back.ShowOnly1Module);
  EXPECT_EQ(back.DefaultFloorTexts, " E0 ");  // the blanks at both ends survive

  // Ticking ForceEnglish must store LANGUAGE=EN even though Language still holds "DE".
  v.ForceEnglish = true;
  WriteSettingsDialogValues(ini, v);
  EXPECT_EQ(TIniFile(dir.path("t.ini")).ReadString("DEFAULT", "LANGUAGE", ""), "EN");
}

TEST(SettingsAfterDialog, ReadsOnlyTheKeysThatActAtOnce) {
  TempDir dir;
  const TIniFile ini(dir.write("t.ini",
                               "[DEFAULT]\r\nQOR=2\r\nQPX=3\r\nLPTPORT=-1\r\nWRITE_AFTER_DRAGDROP=0\r\n"
                               "SHOW_ONLY_1_MODULE=1\r\nCOMPORT=5\r\nLANGUAGE=EN\r\n[STARTUP]\r\nLOAD_AUTO_ATREE=1\r\n"
                               "[FINISH]\r\nSAVE_AUTO_VTREE=0\r\n"));
  // A default struct whose fields are then partly overwritten; fields the call does not read keep
  // their prior values.
  TStartupSettings s;
  s.SaveAutoATree = true;  // a missing key reads as false again
  // Updates s in place from [DEFAULT] and [FINISH] only; the COMPORT=5, LANGUAGE=EN and [STARTUP]
  // keys in the file must leave s untouched.
  ReadSettingsAfterDialog(ini, s);
  EXPECT_EQ(s.KernelAddress(), 515);
  EXPECT_EQ(s.LptPort, -1);
  EXPECT_FALSE(s.WriteAfterDragDrop);
  EXPECT_TRUE(s.ShowOnly1Module);
  EXPECT_FALSE(s.SaveAutoVTree);
  EXPECT_FALSE(s.SaveAutoATree);
  // The COM port and the start-up keys act at the next start.
  EXPECT_EQ(s.ComPort, 0);
  EXPECT_FALSE(s.LoadAutoATree);
}

// One address case: the Qor and Qpx inputs and the expected KernelAddress.
struct AddressCase {
  const char* name;
  int qor;
  int qpx;
  int address;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class KernelAddressOf : public ::testing::TestWithParam<AddressCase> {};

TEST_P(KernelAddressOf, QorHighByteAndTheLowEightBitsOfQpx) {
  TStartupSettings s;
  s.Qor = GetParam().qor;
  s.Qpx = GetParam().qpx;
  // Qor supplies the high byte and only the low eight bits of Qpx are kept.
  EXPECT_EQ(s.KernelAddress(), GetParam().address);
}

// Worked values: 2,3 gives 0x203 = 515; 254,7 gives 0xFE07; Qpx -1 keeps 0xFF, giving 0x2FF; Qpx
// 0x103 keeps 0x03, giving 515 again.
INSTANTIATE_TEST_SUITE_P(Values, KernelAddressOf,
                         ::testing::Values(AddressCase{"Direct", 0, 0, 0}, AddressCase{"Gateway2LetterD", 2, 3, 515},
                                           AddressCase{"LetterH", 254, 7, 0xFE07},
                                           AddressCase{"NegativeQpxStaysInLowByte", 2, -1, 0x2FF},
                                           AddressCase{"LargeQpxStaysInLowByte", 2, 0x103, 515}),
                         [](const auto& info) { return std::string(info.param.name); });
