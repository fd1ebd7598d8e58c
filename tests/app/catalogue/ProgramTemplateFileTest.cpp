// Where a program template's program file is taken from: its stored path only when that names the
// template's own file inside the program-file folder, else the folder and the type key.
#include <gtest/gtest.h>

#include "catalogue/ProgramTemplateFile.h"

namespace {
struct StoredPathCase {
  const char* name;
  QByteArray stored;
  const char* programId;
  const char* want;  // relative to the folder /opt/telvar/progfiles; "" for none
};

class ProgramTemplatePath : public ::testing::TestWithParam<StoredPathCase> {};
}  // namespace

TEST_P(ProgramTemplatePath, StaysInsideTheProgramFileFolder) {
  const StoredPathCase& c = GetParam();
  const QString want = *c.want ? QStringLiteral("/opt/telvar/progfiles/") + c.want : QString();
  EXPECT_EQ(ProgramTemplateFile(c.stored, c.programId, "/opt/telvar/progfiles/"), want);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, ProgramTemplatePath,
    ::testing::Values(
        StoredPathCase{"OwnFileInTheFolder", "/opt/telvar/progfiles/KOP301.lfs", "KOP30-105", "KOP301.lfs"},
        StoredPathCase{"OwnFileOtherCase", "/opt/telvar/progfiles/kop301.LFS", "KOP30-105", "kop301.LFS"},
        StoredPathCase{"DotsCleaned", "/opt/telvar/progfiles/./x/../KOP301.lfs", "KOP30-105", "KOP301.lfs"},
        StoredPathCase{"AnotherTypesFile", "/opt/telvar/progfiles/KOW031.lfs", "KOP30-105", "KOP301.lfs"},
        StoredPathCase{"OutsideTheFolder", "/etc/passwd", "KOP30-105", "KOP301.lfs"},
        StoredPathCase{"ClimbsOut", "/opt/telvar/progfiles/../KOP301.lfs", "KOP30-105", "KOP301.lfs"},
        StoredPathCase{"Subfolder", "/opt/telvar/progfiles/alt/KOP301.lfs", "KOP30-105", "KOP301.lfs"},
        StoredPathCase{"Relative", "KOP301.lfs", "KOP30-105", "KOP301.lfs"},
        StoredPathCase{"FromWindows", "C:\\Telvar\\progfiles\\KOP301.lfs", "KOP30-105", "KOP301.lfs"},
        StoredPathCase{"Empty", "", "PYR24-211", "PYR242.lfs"},
        StoredPathCase{"ModuleForm", "", "KOP30105", "KOP301.lfs"},
        StoredPathCase{"KeyWithASlash", "/opt/telvar/progfiles/KOP301.lfs", "../x-y", ""},
        StoredPathCase{"ShortKey", "", "KOP", ""}),
    [](const ::testing::TestParamInfo<StoredPathCase>& info) { return info.param.name; });
