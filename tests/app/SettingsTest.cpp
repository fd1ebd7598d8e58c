#include <gtest/gtest.h>

#include "IniFile.h"
#include "Settings.h"
#include "TempDir.h"

TEST(StartupSettings, MissingFileGivesEveryDefault) {
  TempDir dir;
  const TStartupSettings s = ReadStartupSettings(TIniFile(dir.path("none.ini")), "/prog/");
  EXPECT_EQ(s.LogFileCsv, "");
  EXPECT_EQ(s.LogFileDefaultDir, QString::fromUtf8("N:\\Komplettaufträge"));
  EXPECT_EQ(s.KernelAddress(), 0);
  EXPECT_EQ(s.LptPort, 0);
  EXPECT_FALSE(s.AllowAllModules);
  EXPECT_FALSE(s.ShowOnly1Module);
  EXPECT_TRUE(s.WriteAfterDragDrop);
  EXPECT_TRUE(s.LoadAutoVTree);
  EXPECT_FALSE(s.LoadAutoATree);
  EXPECT_TRUE(s.ProgExpand);
  EXPECT_EQ(s.ProgDir, "/prog/progfiles");
  EXPECT_TRUE(s.LoadProg);
  EXPECT_TRUE(s.SaveAutoVTree);
  EXPECT_FALSE(s.SaveAutoATree);
  EXPECT_EQ(s.ComPort, 0);
  EXPECT_FALSE(s.CheckComPort);
}

struct SettingsCase {
  const char* name;
  const char* ini;
  std::function<bool(const TStartupSettings&)> holds;
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class StartupSettingsCases : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(StartupSettingsCases, Hold) {
  TempDir dir;
  const TStartupSettings s = ReadStartupSettings(TIniFile(dir.write("t.ini", GetParam().ini)), "/prog/");
  EXPECT_TRUE(GetParam().holds(s));
}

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
