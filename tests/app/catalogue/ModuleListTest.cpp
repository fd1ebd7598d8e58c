// The module-type catalogue built on small fixture folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <memory>

#include "FullDisk.h"
#include "ReadOnlyFolder.h"
#include "StuckFifo.h"
#include "catalogue/ImageList.h"
#include "catalogue/ModuleClass.h"
#include "TempDir.h"

namespace {

// A program folder with a folder progfiles; builds catalogues from it and records their messages.
class Catalogue : public ::testing::Test {
 protected:
  // The settings file sits in progfiles, beside the type files and the list files the build
  // writes.
  QString Settings() const { return dir.path("progfiles/TelvarCenter.ini"); }
  void WriteFile(const QString& name, const QByteArray& bytes) { dir.write("progfiles/" + name, bytes); }
  // A type with its own file and its program file (a header, the program ID at bytes 32 to 39, a
  // body).
  void WriteType(const QString& key, const QByteArray& section) {
    WriteFile(key + ".ini", "[" + key.toLatin1() + "]\r\n" + section);
    // The program file is 32 filler bytes, then eight ID bytes (the key's first five characters
    // plus 101, e.g. KOP30101), then a body. This makes it longer than the 40 bytes an ID needs.
    WriteFile(key + ".lfs", QByteArray(32, 'h') + key.toLatin1().left(5) + "101" + "program body");
  }
  // The tree list is reset on every build, so each catalogue's picture indices start after the
  // tree's own two.
  std::unique_ptr<TModuleList> Build(const QString& language = "DE") {
    treeImages = TImageList::TreeImages();
    return std::make_unique<TModuleList>(Settings(), &treeImages, &chipImages, language,
                                         [this](const QString& text) { messages << text; });
  }
  QByteArray ListFile(const char* name) const { return dir.read(QString("progfiles/") + name); }

  TempDir dir;
  TImageList treeImages;
  TImageList chipImages = TImageList::ChipImages();
  QStringList messages;
};

// Even without settings, entry 0 is made and takes four recoloured pictures: 2 own + 4 = 6. The
// type file beside it is not read.
TEST_F(Catalogue, WithoutSettingsFileHoldsEntryZeroOnlyWritesNothingAndSaysSo) {
  WriteType("KOP301", "NAME_DE=Tableau\r\n");
  auto list = Build();
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Items(0).Name, "Unbekannt");
  EXPECT_EQ(list->Items(0).Key, "");
  EXPECT_EQ(list->Items(0).Color, 255);
  EXPECT_EQ(list->Items(0).BlockCount, 0);
  EXPECT_EQ(list->Items(0).ImageIndex, 2);
  EXPECT_EQ(treeImages.Count(), 6);
  EXPECT_FALSE(dir.exists("progfiles/log_sModule.txt"));
  EXPECT_FALSE(dir.exists("progfiles/log_fehlendeModule.txt"));
  EXPECT_EQ(messages, QStringList{"Datei " + Settings() + " nicht gefunden!\n"});
}

// Settings and type files that are no regular files of a sane size are refused with a message of
// their own; reading never blocks or runs away.
struct RefusedCase {
  const char* name;
  const char* file;  // below progfiles
  // The function creates the refused file at path. When it is null, a stuck FIFO is put there
  // instead.
  void (*make)(const QString& path);
  const char* reason;
  // This is 1 when the settings file is refused, leaving only entry 0, and 2 when KOP301.ini is
  // refused and KOP311 remains.
  int entries;  // catalogue entries afterwards
};

// gtest then shows only the case name instead of the struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedFile : public Catalogue, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFile, IsReportedAndLeftOut) {
  const RefusedCase& c = GetParam();
  WriteType("KOP301", "NAME_DE=Tableau\r\n");
  WriteType("KOP311", "NAME_DE=Anderes\r\n");
  // The type-file cases need a readable settings file; the settings cases create their own.
  if (QString(c.file) != "TelvarCenter.ini") WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  const QString path = dir.path(QString("progfiles/") + c.file);
  // The path is cleared first: QFile::link does not replace an existing file, and the FIFO needs a
  // free name.
  QFile::remove(path);
  // The FIFO is held here so it exists throughout Build. Afterwards Fired must be false: the
  // reader must not have waited on it.
  std::unique_ptr<TStuckFifo> fifo;
  if (c.make)
    c.make(path);
  else
    fifo = std::make_unique<TStuckFifo>(path);
  auto list = Build();
  EXPECT_EQ(list->Count(), c.entries);
  // Exactly one message names the refused file and the reason; the rest of the build goes on.
  EXPECT_EQ(messages, QStringList{"Datei " + path + " " + QString::fromUtf8(c.reason) + "\n"});
  if (fifo) {
    EXPECT_FALSE(fifo->Fired()) << "the reader waited for the FIFO";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    ::testing::Values(
        RefusedCase{"SettingsFifo", "TelvarCenter.ini", nullptr, "kann nicht gelesen werden!", 1},
        RefusedCase{"SettingsLinkedToDevZero", "TelvarCenter.ini",
                    [](const QString& p) { QFile::link("/dev/zero", p); }, "kann nicht gelesen werden!", 1},
        RefusedCase{"SettingsOverOneMiB", "TelvarCenter.ini",
                    [](const QString& p) {
                      QFile f(p);
                      f.open(QIODevice::WriteOnly);
                      // 1 MiB of x plus the header lines makes a well-formed file just over the
                      // limit, so only its size can cause the refusal.
                      f.write("[DEFAULT]\r\nX=" + QByteArray(1 << 20, 'x') + "\r\n");
                    },
                    "ist größer als 1 MiB und wird nicht gelesen!", 1},
        RefusedCase{"TypeFileFifo", "KOP301.ini", nullptr, "kann nicht gelesen werden!", 2},
        RefusedCase{"TypeFileOverOneMiB", "KOP301.ini",
                    [](const QString& p) {
                      QFile f(p);
                      f.open(QIODevice::WriteOnly);
                      // The valid section comes after 1 MiB of comment lines, so the type could
                      // only be found by reading past the limit.
                      f.write(QByteArray(1 << 20, ';') + "\r\n[KOP301]\r\nNAME_DE=Tableau\r\n");
                    },
                    "ist größer als 1 MiB und wird nicht gelesen!", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- List files that cannot be written ----

// A settings file and one type with its program file, in the folder's progfiles.
template <typename Folder>
void WriteOneType(const Folder& folder) {
  // The folder type only needs write(), so both the full disk and the read-only folder can be
  // filled this way.
  folder.write("progfiles/TelvarCenter.ini", "[DEFAULT]\r\n");
  folder.write("progfiles/KOP301.ini", "[KOP301]\r\nNAME_DE=Tableau\r\n");
  folder.write("progfiles/KOP301.lfs", "program");
}

// Builds the catalogue of the folder's settings file; its number of entries and its messages.
int BuildCatalogue(const QString& settings, QStringList* messages) {
  // The picture lists and the catalogue live only inside this call; only the entry count and the
  // messages come back.
  TImageList treeImages = TImageList::TreeImages();
  const TImageList chipImages = TImageList::ChipImages();
  const TModuleList list(settings, &treeImages, &chipImages, "DE", [&](const QString& text) { *messages << text; });
  return list.Count();
}

// The message when neither list file in progfiles could be written, for the error's reason.
QStringList ListFilesNotWritten(const QString& progfiles, int error) {
  const QString reason = QString::fromLocal8Bit(strerror(error));
  // Adjacent literals join, so this is a single message naming both files, as the catalogue
  // reports them together.
  return {"Datei " + progfiles + "/log_sModule.txt konnte nicht geschrieben werden: " + reason + "\n"
          "Datei " + progfiles + "/log_fehlendeModule.txt konnte nicht geschrieben werden: " + reason + "\n"};
}

TEST(CatalogueOnAFullDisk, ListFilesKeepTheirOldTextAndAreReported) {
  TFullDisk disk;
  RecordProperty("disk", disk.Mounted() ? "tmpfs" : "write seam");
  WriteOneType(disk);
  disk.write("progfiles/log_sModule.txt", "old found list");
  disk.write("progfiles/log_fehlendeModule.txt", "old missing list");
  // The old list files are written before the disk is filled, so the test can check that failed
  // writes leave their earlier text.
  disk.Fill();
  QStringList messages;
  // Entry 0 plus KOP301: unwritable list files do not stop the build.
  EXPECT_EQ(BuildCatalogue(disk.path("progfiles/TelvarCenter.ini"), &messages), 2);
  EXPECT_EQ(disk.read("progfiles/log_sModule.txt"), "old found list");
  EXPECT_EQ(disk.read("progfiles/log_fehlendeModule.txt"), "old missing list");
  EXPECT_EQ(messages, ListFilesNotWritten(disk.path("progfiles"), ENOSPC));
  // No temporary or partial file is left beside the five expected names.
  EXPECT_EQ(disk.files("progfiles"),
            (QStringList{"KOP301.ini", "KOP301.lfs", "TelvarCenter.ini", "log_fehlendeModule.txt", "log_sModule.txt"}));
}

// A read-only program folder: the catalogue is built, and the message names both list files and why.
TEST(CatalogueInAReadOnlyFolder, ListFilesThatCannotBeWrittenAreNamedWithTheReason) {
  TReadOnlyFolder folder;
  WriteOneType(folder);
  // When no read-only folder can be made, nothing can be checked, so the test is skipped.
  if (!folder.Seal()) GTEST_SKIP() << "no read-only folder can be made here";
  QStringList messages;
  EXPECT_EQ(BuildCatalogue(folder.path("progfiles/TelvarCenter.ini"), &messages), 2);
  EXPECT_EQ(messages, ListFilesNotWritten(folder.path("progfiles"), folder.WriteError()));
}

// The settings file's section for a key replaces the type's own file entirely. Name, colour,
// classes and blocks all come from it, and no block is taken from the own file.
TEST_F(Catalogue, SettingsSectionWinsOverTheTypesOwnFile) {
  WriteFile("TelvarCenter.ini",
            "[DEFAULT]\r\nLANGUAGE=DE\r\n[KOP301]\r\nNAME_DE=Aus Einstellungen\r\nCOLOR=111\r\n"
            "HWCLASS=7\r\nNEURONTYP=8\r\nDATAADDR=$100\r\nDATASIZE=4\r\n");
  WriteType("KOP301",
            "NAME_DE=Eigene Datei\r\nCOLOR=222\r\nHWCLASS=1\r\nNEURONTYP=2\r\nDATAADDR=0,16\r\n"
            "DATASIZE=16,8\r\n");
  auto list = Build();
  ASSERT_EQ(list->Count(), 2);
  const TModuleClass& e = list->Items(1);
  EXPECT_EQ(e.Key, "KOP301");
  EXPECT_EQ(e.Name, "Aus Einstellungen");
  EXPECT_EQ(e.Color, 111);
  EXPECT_EQ(e.HwClass, 7);
  EXPECT_EQ(e.NeuronTyp, 8);
  // The own file's two blocks are not merged in.
  ASSERT_EQ(e.BlockCount, 1);
  EXPECT_EQ(e.DataAddr[0], 0x100);
  EXPECT_EQ(e.DataSize[0], 4);
  EXPECT_TRUE(messages.isEmpty());
}

struct NameCase {
  const char* name;
  const char* language;
  const char* settingsSection;  // body of [KOP301] in the settings file
  const char* ownSection;       // body of [KOP301] in KOP301.ini
  // An empty expected name means the type must be left out of the catalogue.
  const char* expectedName;     // empty: left out
  int expectedColor;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameLookup : public Catalogue, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameLookup, TakesNameAndValuesFromTheFileThatGaveTheName) {
  const NameCase& c = GetParam();
  WriteFile("TelvarCenter.ini", QByteArray("[KOP301]\r\n") + c.settingsSection);
  WriteType("KOP301", c.ownSection);
  auto list = Build(c.language);
  // Only entry 0 remains when the type is left out.
  if (*c.expectedName == 0) {
    EXPECT_EQ(list->Count(), 1);
    return;
  }
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Items(1).Name, QString::fromUtf8(c.expectedName));
  EXPECT_EQ(list->Items(1).Color, c.expectedColor);
}

// The settings section is tried first, and NAME_<language> wins over NAME there. When it gives no
// name, the own file supplies the name and its own values, such as COLOR=2. A non-ASCII byte in
// the own file is read as an 8-bit ANSI character, not UTF-8. No name for the language, as with
// FR, leaves the type out.
INSTANTIATE_TEST_SUITE_P(
    Order, NameLookup,
    ::testing::Values(
        NameCase{"settings_language_name", "DE", "NAME_DE=S\r\nCOLOR=1\r\n", "NAME_DE=O\r\nCOLOR=2\r\n", "S", 1},
        NameCase{"settings_plain_name", "DE", "NAME=S\r\nCOLOR=1\r\n", "NAME_DE=O\r\nCOLOR=2\r\n", "S", 1},
        NameCase{"language_name_before_plain", "DE", "NAME=P\r\nNAME_DE=S\r\n", "", "S", 0},
        NameCase{"own_file_when_settings_empty", "DE", "COLOR=1\r\n", "NAME_DE=O\r\nCOLOR=2\r\n", "O", 2},
        NameCase{"english", "EN", "NAME_DE=S\r\n", "NAME_EN=Panel\r\nCOLOR=3\r\n", "Panel", 3},
        NameCase{"umlaut_from_ansi_file", "DE", "", "NAME_DE=T\xfcr\r\n", "T\xc3\xbcr", 0},
        NameCase{"other_language_finds_nothing", "FR", "", "NAME_DE=O\r\n", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the settings section, the own file's plain NAME is not accepted. The message names the
// key that was looked for.
TEST_F(Catalogue, NameOnlyUnderPlainKeyInOwnFileLeavesTheTypeOut) {
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  WriteType("KOP301", "NAME=Tableau\r\n");
  auto list = Build();
  EXPECT_EQ(list->Count(), 1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "Variable NAME_DE in INI-Datei des Moduls KOP301 nicht gefunden!\n");
}

TEST_F(Catalogue, TypeFileNotFoundUnderItsOwnNameIsReported) {
  // The listing ignores letter case, the file lookup does not: KOP301.INI is listed as KOP301 but
  // KOP301.ini does not exist.
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  WriteFile("KOP301.INI", "[KOP301]\r\nNAME_DE=Tableau\r\n");
  WriteFile("KOP301.lfs", "program");
  auto list = Build();
  // Only entry 0 remains; the type is dropped rather than given empty values.
  EXPECT_EQ(list->Count(), 1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "INI-Daten des Moduls KOP301 nicht gefunden!\n");
}

// Only file names ten characters long count, like KOP301.ini, so ab.ini and abcdefg.ini are
// skipped. A directory with a fitting name is skipped too. Keys keep the file name's case, and ID
// lookups match case exactly.
TEST_F(Catalogue, OnlyTenCharacterNamesCountAndKeysKeepTheirCase) {
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  WriteType("ab", "NAME_DE=kurz\r\n");
  WriteType("abcdefg", "NAME_DE=lang\r\n");
  WriteType("kop301", "NAME_DE=klein\r\n");
  QDir().mkpath(dir.path("progfiles/DIR001.ini"));
  WriteFile("DIR001.lfs", "program");
  auto list = Build();
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Items(1).Key, "kop301");
  EXPECT_EQ(list->IndexOfProgId("KOP30101"), 0);
  EXPECT_EQ(list->IndexOfProgId("kop30101"), 1);
  EXPECT_EQ(ListFile("log_sModule.txt"), "gefundende INI-Dateien:\r\nkop301\r\n\r\n");
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Catalogue, EntriesFollowFileNameOrderIgnoringCase) {
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  WriteType("pyr301", "NAME_DE=c\r\n");
  WriteType("KOP301", "NAME_DE=b\r\n");
  WriteType("DUV021", "NAME_DE=a\r\n");
  WriteType("kop201", "NAME_DE=d\r\n");
  auto list = Build();
  ASSERT_EQ(list->Count(), 5);
  EXPECT_EQ(list->GetKey(1), "DUV021");
  EXPECT_EQ(list->GetKey(2), "kop201");
  EXPECT_EQ(list->GetKey(3), "KOP301");
  EXPECT_EQ(list->GetKey(4), "pyr301");
  // Each entry, entry 0 included, appends four tree pictures after the tree's own two: entry i
  // starts at 2 + 4i, and five entries give 2 + 20 = 22 pictures.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list->Items(i).ImageIndex, 2 + 4 * i);
  EXPECT_EQ(treeImages.Count(), 22);
  EXPECT_EQ(ListFile("log_sModule.txt"),
            "gefundende INI-Dateien:\r\nDUV021\r\nkop201\r\nKOP301\r\npyr301\r\n\r\n");
  EXPECT_EQ(ListFile("log_fehlendeModule.txt"), "fehlende lfs-Files:\r\n");
}

// The list file holds 8-bit text, so Ä is written as the single byte \xc4, not as two UTF-8 bytes.
TEST_F(Catalogue, ListFileIsAnsiText) {
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  WriteType(QString::fromUtf8("\xc3\x84""BC301"), "NAME_DE=x\r\n");
  auto list = Build();
  EXPECT_EQ(ListFile("log_sModule.txt"), "gefundende INI-Dateien:\r\n\xc4""BC301\r\n\r\n");
}

// A type without a program file is left out of the catalogue. Its absolute path is listed, and a
// message gives the count and the list file's path, with no trailing newline.
TEST_F(Catalogue, MissingProgramFileIsListedAndCounted) {
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  WriteFile("KOP301.ini", "[KOP301]\r\nNAME_DE=Tableau\r\n");
  WriteType("KOP311", "NAME_DE=Anderes\r\n");
  auto list = Build();
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->GetKey(1), "KOP311");
  const QString lfs = QDir(dir.path("progfiles")).absoluteFilePath("KOP301.lfs");
  const QString log = QDir(dir.path("progfiles")).absoluteFilePath("log_fehlendeModule.txt");
  EXPECT_EQ(ListFile("log_fehlendeModule.txt"), "fehlende lfs-Files:\r\n" + lfs.toLatin1() + "\r\n");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "es gab 1 fehlende lfs-Files. s.h.: " + log);
}

// A program file too short for its program ID keeps its type in the catalogue (its modules are
// still read and edited) but the list of missing program files names it and says why; it is not
// counted among the missing ones.
TEST_F(Catalogue, ProgramFileTooShortForItsIdIsListedWithTheReason) {
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  WriteType("AAA001", "NAME_DE=a\r\n");
  WriteType("BBB001", "NAME_DE=b\r\n");
  WriteType("CCC001", "NAME_DE=c\r\n");
  WriteType("DDD001", "NAME_DE=d\r\n");
  // At 39 bytes the file is one short of an ID, the empty file has none, and CCC001's 40 bytes are
  // just enough, so only AAA001 and BBB001 are listed.
  WriteFile("AAA001.lfs", QByteArray(39, 'x'));
  WriteFile("BBB001.lfs", "");
  WriteFile("CCC001.lfs", QByteArray(32, 'h') + "CCC00101");  // exactly the program ID: a program
  auto list = Build();
  // All four types are kept: entry 0 + 4 = 5.
  ASSERT_EQ(list->Count(), 5);
  const QString folder = QDir(dir.path("progfiles")).absolutePath() + '/';
  EXPECT_EQ(ListFile("log_fehlendeModule.txt"),
            "fehlende lfs-Files:\r\n" +
                (folder + "AAA001.lfs (zu kurz für die Programm-ID: 39 Bytes, mindestens 40)\r\n" + folder +
                 "BBB001.lfs (zu kurz für die Programm-ID: 0 Bytes, mindestens 40)\r\n")
                    .toLatin1());  // Windows-1252, as the list file is
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// AAA001 is dropped for its plain NAME, and BBB001 and CCC001 for lacking program files. DDD001
// stays with no blocks, since $FFF8 + 16 = $10008 runs past $FFFF. The errors arrive as one
// message in this order, and block numbers in it count from 1.
TEST_F(Catalogue, CollectsEveryErrorIntoOneMessage) {
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  WriteType("AAA001", "NAME=a\r\n");
  WriteFile("BBB001.ini", "[BBB001]\r\nNAME_DE=b\r\n");
  WriteFile("CCC001.ini", "[CCC001]\r\nNAME_DE=c\r\n");
  WriteType("DDD001", "NAME_DE=d\r\nDATAADDR=$FFF8,0\r\nDATASIZE=16,4\r\n");
  auto list = Build();
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Items(1).BlockCount, 0);
  const QString log = QDir(dir.path("progfiles")).absoluteFilePath("log_fehlendeModule.txt");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0],
            "Variable NAME_DE in INI-Datei des Moduls AAA001 nicht gefunden!\n"
            "Datenblock 1 des Moduls DDD001 liegt nicht im Adressbereich 0 bis FFFF hex!\n"
            "es gab 2 fehlende lfs-Files. s.h.: " + log);
}

TEST_F(Catalogue, OversizedBlocksAreRefusedAndReported) {
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  // $6000 is 24576 bytes; adding $2001 gives 32769, over the 32768 limit. Block 2 is refused, only
  // block 1 is kept, and the third is never reached.
  WriteType("KOP501", "NAME_DE=x\r\nDATAADDR=0,$8000,$9000\r\nDATASIZE=$6000,$2001,4\r\n");
  auto list = Build();
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Items(1).BlockCount, 1);
  EXPECT_EQ(list->GetDataSize("KOP50101", 0), 0x6000);
  // Past the kept block the size reads as 0.
  EXPECT_EQ(list->GetDataSize("KOP50101", 1), 0);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "Datenblock 2 des Moduls KOP501 überschreitet 32768 Bytes Moduldaten!\n");
}

TEST_F(Catalogue, ListFileThatCannotBeWrittenIsReportedAndTheBuildGoesOn) {
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  WriteType("KOP301", "NAME_DE=Tableau\r\n");
  // A directory in the list file's place makes its write fail with EISDIR. Only that file is
  // reported, and the other list file is still written.
  QDir().mkpath(dir.path("progfiles/log_sModule.txt"));
  auto list = Build();
  EXPECT_EQ(list->Count(), 2);
  const QString path = QDir(dir.path("progfiles")).absoluteFilePath("log_sModule.txt");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "Datei " + path + " konnte nicht geschrieben werden: " + QString::fromLocal8Bit(strerror(EISDIR)) + "\n");
  EXPECT_EQ(ListFile("log_fehlendeModule.txt"), "fehlende lfs-Files:\r\n");
}

TEST_F(Catalogue, BlockListsOfTheTypeFiles) {
  WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
  // ADR001 has two addresses and one size, and SIZ001 the reverse; both end with no blocks, as in
  // the matching block-list cases. BLK001 shows that the blanks around its values do not refuse an
  // item here: 61456 is $F010.
  WriteType("TWO001", "NAME_DE=a\r\nDATAADDR=0,16\r\nDATASIZE=16,8\r\n");
  WriteType("ADR001", "NAME_DE=b\r\nDATAADDR=0,16\r\nDATASIZE=16\r\n");
  WriteType("SIZ001", "NAME_DE=c\r\nDATAADDR=0\r\nDATASIZE=16,8\r\n");
  WriteType("BLK001", "NAME_DE=d\r\nDATAADDR=  $F000, 61456 \r\nDATASIZE= 5,18\r\n");
  auto list = Build();
  EXPECT_EQ(list->FindType("TWO00101").BlockCount, 2);
  EXPECT_EQ(list->GetDataAddr("TWO00101", 1), 16);
  EXPECT_EQ(list->GetDataSize("TWO00101", 1), 8);
  EXPECT_EQ(list->FindType("ADR00101").BlockCount, 0);
  EXPECT_EQ(list->FindType("SIZ00101").BlockCount, 0);
  EXPECT_EQ(list->FindType("BLK00101").BlockCount, 2);
  EXPECT_EQ(list->GetDataAddr("BLK00101", 0), 0xF000);
  EXPECT_EQ(list->GetDataAddr("BLK00101", 1), 0xF010);
  EXPECT_TRUE(messages.isEmpty());
}

// Lookups by program ID on a catalogue holding KOP301.
class Lookups : public Catalogue {
 protected:
  void SetUp() override {
    WriteFile("TelvarCenter.ini", "[DEFAULT]\r\n");
    // KOP301 has two blocks, $F000 of 12 bytes and $F020 of 8, so block indices 0 and 1 answer and
    // the rest give 0.
    WriteType("KOP301",
              "NAME_DE=Tableau\r\nCOLOR=65280\r\nHWCLASS=3\r\nNEURONTYP=3150\r\nDATAADDR=$F000,$F020\r\n"
              "DATASIZE=12,8\r\n");
    list = Build();
  }
  std::unique_ptr<TModuleList> list;
};

TEST_F(Lookups, ProgramIdsFindTheirTypeByKey) {
  // One dash anywhere in the ID is passed over, but two are not. The first six remaining
  // characters must equal the key, letter case included, so KOP301 alone is found while KOP30 is
  // not.
  for (const char* id : {"KOP30102", "KOP30-102", "KOP301", "KOP3-0102", "-KOP30102"}) {
    EXPECT_EQ(list->IndexOfProgId(id), 1) << id;
    EXPECT_TRUE(list->IsKnownType(id)) << id;
  }
  for (const char* id : {"KOP30", "KOP31102", "kop30102", "", "KOP--30102"}) {
    EXPECT_EQ(list->IndexOfProgId(id), 0) << id;
    EXPECT_FALSE(list->IsKnownType(id)) << id;
  }
}

TEST_F(Lookups, KnownTypeAnswersFromItsEntry) {
  EXPECT_EQ(list->GetTypeName("KOP30-105"), "Tableau");
  EXPECT_EQ(list->GetTypeColor("KOP30105"), 65280);
  EXPECT_EQ(list->GetHwClass("KOP30105"), 3);
  EXPECT_EQ(list->GetNeuronTyp("KOP30105"), 3150);
  EXPECT_EQ(list->GetDataAddr("KOP30105", 0), 0xF000);
  EXPECT_EQ(list->GetDataSize("KOP30105", 0), 12);
  EXPECT_EQ(list->GetDataAddr("KOP30105", 1), 0xF020);
  EXPECT_EQ(list->GetDataSize("KOP30105", 1), 8);
  // Indices past the two blocks, at or beyond 10, or negative all give 0.
  for (int i : {2, 9, 10, -1}) {
    EXPECT_EQ(list->GetDataAddr("KOP30105", i), 0);
    EXPECT_EQ(list->GetDataSize("KOP30105", i), 0);
  }
}

TEST_F(Lookups, UnknownTypeAnswersFromEntryZero) {
  // Unknown IDs get a reference to entry 0 itself, so its fallback name, colour and empty block
  // list answer.
  EXPECT_EQ(&list->FindType("KOP30"), &list->Items(0));
  EXPECT_EQ(list->GetTypeName("XYZ12345"), "Unbekannt");
  EXPECT_EQ(list->GetTypeColor("XYZ12345"), 255);
  EXPECT_EQ(list->GetHwClass("XYZ12345"), 0);
  EXPECT_EQ(list->GetNeuronTyp("XYZ12345"), 0);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(list->GetDataSize("KOP30", i), 0);
}

TEST_F(Lookups, KeysByIndex) {
  EXPECT_EQ(list->GetKey(0), "");
  EXPECT_EQ(list->GetKey(1), "KOP301");
  EXPECT_EQ(list->GetKey(2), "");
  EXPECT_EQ(list->GetKey(-1), "");
}

// Kind -1 always gives 0, and kinds 3 and -3 give -1. Kinds 0, 1, 2 and -2 add 0, 1, 2 and 3 to
// the entry's first picture: KOP301 starts at 6, giving 6 to 9, while unknown IDs use entry 0's 2,
// giving 2 to 5.
TEST_F(Lookups, ImageIndexByNodeKind) {
  struct Case { int kind; const char* id; int index; };
  for (const Case& c : {Case{-1, "KOP30105", 0}, Case{-1, "XYZ", 0}, Case{0, "KOP30105", 6},
                        Case{1, "KOP301", 7}, Case{2, "KOP30-105", 8}, Case{-2, "KOP301", 9},
                        Case{0, "XYZ", 2}, Case{1, "XYZ", 3}, Case{2, "XYZ", 4}, Case{-2, "XYZ", 5},
                        Case{3, "KOP30105", -1}, Case{-3, "KOP30105", -1}})
    EXPECT_EQ(list->GetImageIndex(c.kind, c.id), c.index) << c.kind << " " << c.id;
}

}  // namespace
