// Whether a program template fits a module, and the bytes the program reads of a program file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "catalogue/ProgramFileHead.h"
#include "programming/ProgramChecks.h"
#include "programming/ProgramFile.h"
#include "FullDisk.h"
#include "StuckFifo.h"
#include "TempDir.h"
#include "TypeCatalogue.h"

namespace {

// ---- The checks before a programming ----

const char* const kIncompatibleDE = "Achtung! Programm und Prozesson sind inkompatibel. Vorgang wird abgebrochen!";
// The English texts are expected for every language code except an exact "DE": the FR row and the
// lower-case de row below both expect them.
const char* const kIncompatibleEN = "Look out! Program and processor are incompatible. Process is aborted!";
// Expected when both hardware classes are 0, even though they are equal, as in the ClassZeroOnBoth
// row.
const char* const kUnreadDE = "Achtung! HWCLASS konnte nicht gelesen werden. Vorgang wird abgebrochen!";
const char* const kUnreadEN = "Look out! HWCLASS could not be read. Process is aborted!";
// Carries no hardware-class part: the rows that expect it leave classes null.
const char* const kOtherIdDE =
    "Achtung! Die Programm-ID auf dem Ziel-Modul unterscheidet sich von dem ausgewählten Programm!\n\n"
    "Bitte führen Sie zuerst das Löschprogramm aus,\n"
    "indem Sie es von den oben aufgeführten Vorlagen auf das Modul übertragen!\n"
    "(per Drag and Drop)";
const char* const kOtherIdEN =
    "Attention the program ID on the target module is different from the selected program!\n\n"
    "Please execute the delete program first,\n"
    "by transferring it from the templates listed above to the module!\n"
    "(per Drag and Drop)";

// One row holds the template's ID with a dash after its fifth character, the module's ID without
// one, both hardware classes, the language code and the expected warning. The rows require the IDs
// to match, letter case included, in all but their last two characters once the first dash is
// dropped. A WIJ50 ID on either side passes when the classes agree.
struct FitCase {
  const char* name;
  const char* templateId;
  int templateClass;
  const char* moduleId;
  int moduleClass;
  const char* language;
  const char* warning;  // first line of the warning; nullptr: the template fits
  const char* classes;  // the hardware-class part after the two line breaks, when there is one
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class ProgramFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ProgramFit, WarnsOrPasses) {
  const FitCase& c = GetParam();
  // The template and the module each go in as an {ID, hardware class} pair; an empty result means
  // the template fits.
  const QString warning = ProgramFitWarning({c.templateId, c.templateClass}, {c.moduleId, c.moduleClass}, c.language);
  if (!c.warning) {
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    return;
  }
  QString expected = QString::fromUtf8(c.warning);
  // A warning with a class part is its first text, a blank line, then the source and target
  // classes: classes 3 and 5 give "Source: HWCLASS=3, Target: HWCLASS=5".
  if (c.classes) expected += QStringLiteral("\n\n") + c.classes;
  EXPECT_EQ(warning, expected);
}

// The class check wins over the ID rules: ClassesDifferEvenForTheDeleteProgram warns although a
// WIJ50 template would otherwise pass. The last argument names each instance after its row, so row
// names must stay valid gtest names of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramFit,
    ::testing::Values(
        FitCase{"ClassesDiffer", "KOP30-105", 3, "KOP30105", 5, "DE", kIncompatibleDE, "Source: HWCLASS=3, Target: HWCLASS=5"},
        FitCase{"ClassesDifferEvenForTheDeleteProgram", "WIJ50-101", 3, "KOP30105", 5, "DE", kIncompatibleDE,
                "Source: HWCLASS=3, Target: HWCLASS=5"},
        FitCase{"ClassZeroOnBoth", "KOP30-105", 0, "KOP30105", 0, "DE", kUnreadDE, "Source: HWCLASS=0, Target: HWCLASS=0"},
        FitCase{"SameTypeAndVariantPasses", "KOP30-105", 3, "KOP30105", 3, "DE", nullptr, nullptr},
        FitCase{"OtherVersionPasses", "KOP30-105", 3, "KOP30101", 3, "DE", nullptr, nullptr},
        FitCase{"OtherTypeWarns", "KOP30-105", 3, "KOP31105", 3, "DE", kOtherIdDE, nullptr},
        FitCase{"OtherVariantWarns", "KOP30-105", 3, "KOP30205", 3, "DE", kOtherIdDE, nullptr},
        FitCase{"LetterCaseCounts", "kop30-105", 3, "KOP30105", 3, "DE", kOtherIdDE, nullptr},
        FitCase{"OnlyTheFirstDashIsRemoved", "KOP30--105", 3, "KOP30105", 3, "DE", kOtherIdDE, nullptr},
        FitCase{"DeleteProgramGoesOntoAnyModule", "WIJ50-101", 3, "KOP30105", 3, "DE", nullptr, nullptr},
        FitCase{"AnyProgramReplacesTheDeleteProgram", "KOP30-105", 3, "WIJ50101", 3, "DE", nullptr, nullptr},
        FitCase{"EnglishClassesDiffer", "KOP30-105", 3, "KOP30105", 5, "EN", kIncompatibleEN,
                "Source: HWCLASS=3, Target: HWCLASS=5"},
        FitCase{"EnglishClassZero", "KOP30-105", 0, "KOP30105", 0, "EN", kUnreadEN, "Source: HWCLASS=0, Target: HWCLASS=0"},
        FitCase{"EnglishOtherType", "KOP30-105", 3, "KOP31105", 3, "EN", kOtherIdEN, nullptr},
        FitCase{"AnyOtherLanguageCodeIsEnglish", "KOP30-105", 3, "KOP31105", 3, "FR", kOtherIdEN, nullptr},
        FitCase{"LowerCaseGermanCodeIsEnglish", "KOP30-105", 3, "KOP30105", 5, "de", kIncompatibleEN,
                "Source: HWCLASS=3, Target: HWCLASS=5"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Program files ----

struct LfsCase {
  const char* name;
  QByteArray bytes;
  const char* version;    // nullptr: nothing
  const char* programId;  // nullptr: nothing
};

void PrintTo(const LfsCase& c, std::ostream* os) { *os << c.name; }

class LfsFile : public ::testing::TestWithParam<LfsCase> {};

TEST_P(LfsFile, ReadsVersionAndProgramId) {
  const LfsCase& c = GetParam();
  TempDir dir;
  const QString path = dir.write("KOP301.lfs", c.bytes);
  const auto version = ReadLfsVersionChars(path);
  const auto programId = ReadLfsProgramId(path);
  // ASSERT, not EXPECT: the dereference below is only valid when the optional holds a value.
  ASSERT_EQ(version.has_value(), c.version != nullptr);
  if (c.version) {
    EXPECT_EQ(*version, c.version);
  }
  ASSERT_EQ(programId.has_value(), c.programId != nullptr);
  if (c.programId) {
    EXPECT_EQ(*programId, c.programId);
  }
}

// ProgramFileBytes puts the eight-character ID after a 32-byte header, as ZeroBytesInTheHeader
// spells out. The version is the ID's last two characters, so "PYR24107" gives "07". With an empty
// tail an eight-character ID makes exactly 40 bytes, and a seven-character one makes 39, too short
// for either value. A 0x1A inside the ID leaves the ID unread but not the version; one after the
// ID changes nothing. The \x1A literal is split from "05" because a hex escape would otherwise
// swallow the following hex digits.
INSTANTIATE_TEST_SUITE_P(
    Table, LfsFile,
    ::testing::Values(LfsCase{"Usual", ProgramFileBytes("KOP30105"), "05", "KOP30105"},
                      LfsCase{"ExactlyFortyBytes", ProgramFileBytes("KOP30105", ""), "05", "KOP30105"},
                      LfsCase{"ThirtyNineBytes", ProgramFileBytes("KOP3010", ""), nullptr, nullptr},
                      LfsCase{"Empty", QByteArray(), nullptr, nullptr},
                      // Byte 1A ends the text, not the file: the version is still read.
                      LfsCase{"EndOfTextInsideTheId", ProgramFileBytes("KOP30\x1A" "05"), "05", nullptr},
                      LfsCase{"EndOfTextAfterTheId", ProgramFileBytes("KOP30105", "\x1A garbage"), "05", "KOP30105"},
                      LfsCase{"ZeroBytesInTheHeader", QByteArray(32, '\0') + "PYR24107", "07", "PYR24107"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing exists at this path, so both readers return an empty optional.
TEST(LfsFile, MissingFileGivesNothing) {
  TempDir dir;
  EXPECT_FALSE(ReadLfsVersionChars(dir.path("none.lfs")).has_value());
  EXPECT_FALSE(ReadLfsProgramId(dir.path("none.lfs")).has_value());
}

// Each way a program ID can fail to be read must give an error naming both the file's path and the
// German reason.
TEST(LfsFile, AProgramIdThatCannotBeReadSaysWhyAndNamesTheFile) {
  TempDir dir;
  const struct {
    QString path;
    const char* why;
  } cases[] = {
      {dir.path("none.lfs"), "nicht gefunden"},
      {dir.write("short.lfs", ProgramFileBytes("KOP3010", "")), "keine Programm-ID"},
      {dir.path("folder.lfs"), "keine gewöhnliche Datei"},
  };
  // Made only after the list: dir.path just forms a path, whereas dir.write already created
  // short.lfs while the list was built.
  QDir().mkpath(dir.path("folder.lfs"));
  for (const auto& c : cases) {
    QString error;
    EXPECT_FALSE(ReadLfsProgramId(c.path, &error).has_value()) << c.path.toStdString();
    EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.why))) << error.toStdString();
  }
}

// A FIFO that nobody writes under a program file's name is never opened, so reading it cannot block
// the program; nor is a folder, nor a file larger than any program the kernel library transfers.
TEST(LfsFile, WhatIsNoProgramFileGivesNothingWithoutWaiting) {
  TempDir dir;
  // Its Fired() reports whether a reader waited on it, and it is checked at the end.
  const TStuckFifo fifo(dir.path("KOP301.lfs"));
  QDir().mkpath(dir.path("KOP302.lfs"));
  // A valid ID followed by 8 MiB of filler: its first 40 bytes read fine, so the version reader
  // must refuse it for its size alone.
  dir.write("KOP303.lfs", ProgramFileBytes("KOP30305", QByteArray(8 * 1024 * 1024, 'x')));
  for (const char* name : {"KOP301.lfs", "KOP302.lfs", "KOP303.lfs"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReadLfsVersionChars(dir.path(name)).has_value());
  }
  // The large file is left out here, because only the FIFO and the folder must give the
  // not-a-regular-file reason.
  for (const char* name : {"KOP301.lfs", "KOP302.lfs"}) {
    SCOPED_TRACE(name);
    QString error;
    EXPECT_FALSE(ReadLfsProgramId(dir.path(name), &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("keine gewöhnliche Datei"))) << error.toStdString();
  }
  // Checked after both loops, so an open of the FIFO by either reader is caught.
  EXPECT_FALSE(fifo.Fired()) << "a reader waited on the FIFO";
}

// Both files are read-only and the old target is longer than the new program. The copy must
// replace the target whole rather than overwrite it in place, and leave a writable file that the
// next copy can replace again.
TEST(ProgramFileCopy, ReplacesTheTargetWithAWritableCopy) {
  TempDir dir;
  const QByteArray program = ProgramFileBytes("KOP30105") + QByteArray(5000, '\x5A');
  const QString source = dir.write("progfiles/KOP301.lfs", program);
  ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::ReadOwner));
  const QString target = dir.write("lonapb.lfs", "an older program that is longer than the new one" + QByteArray(9000, 'x'));
  ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
  QString error;
  ASSERT_TRUE(CopyProgramFile(source, target, &error)) << error.toStdString();
  // A byte-exact match also proves that no tail of the longer old program is left.
  EXPECT_EQ(dir.read("lonapb.lfs"), program);
  EXPECT_TRUE(QFile::permissions(target) & QFileDevice::WriteOwner);
  // The next programming replaces it again.
  ASSERT_TRUE(CopyProgramFile(dir.write("progfiles/KOP311.lfs", ProgramFileBytes("KOP31101")), target, &error));
  EXPECT_EQ(dir.read("lonapb.lfs"), ProgramFileBytes("KOP31101"));
}

// A missing source fails with an error and still removes the old target, so no older program is
// left to be transferred.
TEST(ProgramFileCopy, FailedCopyLeavesNoOlderProgram) {
  TempDir dir;
  const QString target = dir.write("lonapb.lfs", ProgramFileBytes("KOP31101"));
  QString error;
  EXPECT_FALSE(CopyProgramFile(dir.path("progfiles/KOP301.lfs"), target, &error));  // no such file
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(dir.exists("lonapb.lfs"));
}

// A file cut short after it was chosen holds no program: no copy is made for the transfer.
TEST(ProgramFileCopy, AFileTooShortForItsProgramIdIsNotCopied) {
  // The 40-byte minimum is checked on the file being copied. 39 bytes fail with this exact English
  // error and also remove the old target, while 40 bytes are copied unchanged.
  TempDir dir;
  const QString target = dir.write("lonapb.lfs", ProgramFileBytes("KOP31101"));
  QString error;
  EXPECT_FALSE(
      CopyProgramFile(dir.write("progfiles/KOP301.lfs", ProgramFileBytes("KOP30105").left(39)), target, &error));
  EXPECT_EQ(error, "file too short for a program ID");
  EXPECT_FALSE(dir.exists("lonapb.lfs"));
  ASSERT_TRUE(
      CopyProgramFile(dir.write("progfiles/KOP301.lfs", ProgramFileBytes("KOP30105").left(40)), target, &error));
  EXPECT_EQ(dir.read("lonapb.lfs"), ProgramFileBytes("KOP30105").left(40));
}

// On a full disk the copy fails with an error, and files() shows that only the source is left:
// neither the old target nor a partial copy remains.
TEST(ProgramFileCopy, OnAFullDiskFailsAndLeavesNeitherTheOldProgramNorAPart) {
  TFullDisk disk;
  const QString source = disk.write("KOP301.lfs", ProgramFileBytes("KOP30105") + QByteArray(5000, '\x5A'));
  const QString target = disk.write("lonapb.lfs", ProgramFileBytes("KOP31101"));
  disk.Fill();
  QString error;
  EXPECT_FALSE(CopyProgramFile(source, target, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(disk.files(), QStringList{"KOP301.lfs"});
}
}  // namespace
