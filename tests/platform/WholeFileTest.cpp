// Files written whole survive a full disk; files read whole are regular files of a sane size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "FullDisk.h"
#include "win/IniFile.h"
#include "StuckFifo.h"
#include "TempDir.h"
#include "win/WholeFile.h"

namespace {

// Contents of the profile before a failing write; later compared byte for byte to show that they
// survived.
const QByteArray kOld = "[DEFAULT]\r\nCOMPORT=3\r\n";

TEST(WholeFile, WriteReplacesTheFileWithEveryByte) {
  TempDir dir;
  // The old text is longer than the new bytes, so a result that kept its tail would show.
  dir.write("a.txt", "old text that is longer than the new one");
  QByteArray bytes(100000, '\0');
  // Since 7 is odd, i * 7 runs through every byte value across each 256 consecutive i, zero
  // included.
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
  QString error;
  ASSERT_TRUE(WriteWholeFile(dir.path("a.txt"), bytes, &error)) << error.toStdString();
  EXPECT_EQ(dir.read("a.txt"), bytes);
  // No temporary file is left beside the target.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

class FullDiskWrite : public ::testing::Test {
 protected:
  // The file is written before the disk is filled, so only the write under test runs out of space;
  // the property records in the test output which kind of full disk was used.
  void SetUp() override {
    RecordProperty("disk", disk.Mounted() ? "tmpfs" : "write seam");
    disk.write("TelvarCenter.ini", kOld);
    disk.Fill();
  }
  TFullDisk disk;
};

TEST_F(FullDiskWrite, FailsAndKeepsTheOldFileWithNothingLeftBehind) {
  QString error;
  EXPECT_FALSE(WriteWholeFile(disk.path("TelvarCenter.ini"), QByteArray(5000, 'x'), &error));
  // The reason given is the system's text for ENOSPC, in the local encoding.
  EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
  EXPECT_EQ(disk.read("TelvarCenter.ini"), kOld);
  EXPECT_EQ(disk.files(), QStringList{"TelvarCenter.ini"});
}

TEST_F(FullDiskWrite, ProfileWriteThrowsAndKeepsTheOldFile) {
  TIniFile ini(disk.path("TelvarCenter.ini"));
  // TIniFile reports the failed whole-file write as std::runtime_error.
  EXPECT_THROW(ini.WriteInteger("DEFAULT", "COMPORT", 5), std::runtime_error);
  EXPECT_EQ(disk.read("TelvarCenter.ini"), kOld);
  EXPECT_EQ(disk.files(), QStringList{"TelvarCenter.ini"});
}

// ---- What a write may replace ----

// A symbolic link to a regular file stays a link: its target gets the bytes, through a temporary
// file beside the target, which is gone afterwards.
TEST(WholeFile, WriteGoesThroughALinkToARegularFile) {
  TempDir dir;
  dir.write("data/auto.vtr", "old");
  // The link's target is relative, so it resolves from the link's folder to data/auto.vtr.
  ASSERT_TRUE(QFile::link("data/auto.vtr", dir.path("auto.vtr")));
  QString error;
  ASSERT_TRUE(WriteWholeFile(dir.path("auto.vtr"), "new", &error)) << error.toStdString();
  // symLinkTarget returns an absolute path, hence the comparison with dir.path.
  EXPECT_EQ(QFileInfo(dir.path("auto.vtr")).symLinkTarget(), dir.path("data/auto.vtr"));
  EXPECT_EQ(dir.read("data/auto.vtr"), "new");
  // QDir::System also lists broken links and special files, so any stray entry would show up here.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList({"auto.vtr", "data"}));
  EXPECT_EQ(QDir(dir.path("data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList{"auto.vtr"});
}

struct RefusedWriteCase {
  const char* name;
  // Lays out "f" in the folder; false when the platform does not allow it here.
  bool (*make)(const TempDir& dir);
};

void PrintTo(const RefusedWriteCase& c, std::ostream* os) { *os << c.name; }

// How a name looks without following it: its type, and a link's target.
QString Shape(const QString& path) {
  struct stat info {};
  // lstat does not follow a link, so a link is reported as itself; a name that is absent gives
  // "nothing".
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return "nothing";
  if (S_ISLNK(info.st_mode)) return "link to " + QFileInfo(path).symLinkTarget();
  // The file-type bits in octal plus the device number, so a change of type or a different device
  // node gives a different string.
  return QString::number(info.st_mode & S_IFMT, 8) + " rdev " + QString::number(info.st_rdev);
}

class RefusedWrite : public ::testing::TestWithParam<RefusedWriteCase> {};

// Whatever else lies under the name is refused with a reason, and stays as it was.
TEST_P(RefusedWrite, LeavesWhatIsThereAndSaysWhy) {
  TempDir dir;
  // make returns false where the platform refuses, for example when the user may not create a
  // device node, and the case is then skipped rather than failed.
  if (!GetParam().make(dir)) GTEST_SKIP() << "cannot be made here";
  // The shape and the listing are taken before the write, so any entry that is replaced, changes
  // type or is added shows up afterwards.
  const QString before = Shape(dir.path("f"));
  const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
  QString error;
  EXPECT_FALSE(WriteWholeFile(dir.path("f"), "new", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(Shape(dir.path("f")), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), entries);
  // Where the case made a FIFO behind a link, that FIFO must still not be a regular file.
  if (QFileInfo(dir.path("fifo")).exists()) {
    EXPECT_FALSE(QFileInfo(dir.path("fifo")).isFile());
  }
}

// Creates a FIFO that only its owner may read and write; returns true on success.
bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// Each case puts something other than a regular file, or a link to one, under the name "f".
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedWrite,
    ::testing::Values(
        RefusedWriteCase{"Fifo", [](const TempDir& d) { return MakeFifo(d.path("f")); }},
        RefusedWriteCase{"LinkToAFifo",
                         [](const TempDir& d) { return MakeFifo(d.path("fifo")) && QFile::link("fifo", d.path("f")); }},
        RefusedWriteCase{"Folder", [](const TempDir& d) { return QDir().mkpath(d.path("f")); }},
        RefusedWriteCase{"LinkToAFolder",
                         [](const TempDir& d) { return QDir().mkpath(d.path("sub")) && QFile::link("sub", d.path("f")); }},
        RefusedWriteCase{"DanglingLink", [](const TempDir& d) { return QFile::link("nowhere", d.path("f")); }},
        // A device node of its own (as /dev/null), where the user may make one.
        RefusedWriteCase{"LinkToADevice",
                         [](const TempDir& d) {
                           return ::mknod(QFile::encodeName(d.path("null")).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0 &&
                                  QFile::link("null", d.path("f"));
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Reading ----

struct ReadCase {
  const char* name;
  TFileRead expected;
  // Lays out "f" in the folder; returns the bytes it holds where it is a regular file.
  QByteArray (*make)(const TempDir& dir);
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadWhole : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadWhole, ReadsOnlyRegularFilesOfAtMostTheLimit) {
  const ReadCase& c = GetParam();
  TempDir dir;
  const QByteArray content = c.make(dir);
  QByteArray bytes = "stale";
  // The limit is 1 << 20 = 1048576 bytes; bytes starts as "stale", so a failed read must be seen
  // to clear it to empty.
  EXPECT_EQ(ReadWholeFile(dir.path("f"), 1 << 20, &bytes), c.expected);
  EXPECT_EQ(bytes, c.expected == TFileRead::Ok ? content : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadWhole,
    ::testing::Values(
        ReadCase{"Regular", TFileRead::Ok, [](const TempDir& d) { d.write("f", "abc"); return QByteArray("abc"); }},
        ReadCase{"Empty", TFileRead::Ok, [](const TempDir& d) { d.write("f", ""); return QByteArray(); }},
        ReadCase{"ExactlyTheLimit", TFileRead::Ok,
                 [](const TempDir& d) {
                   // Exactly 1048576 bytes is accepted: the limit is inclusive.
                   d.write("f", QByteArray(1 << 20, 'a'));
                   return QByteArray(1 << 20, 'a');
                 }},
        ReadCase{"OneByteOverTheLimit", TFileRead::TooLarge,
                 [](const TempDir& d) {
                   // 1048577 bytes, one past the limit, gives TooLarge.
                   d.write("f", QByteArray((1 << 20) + 1, 'a'));
                   return QByteArray();
                 }},
        ReadCase{"LinkToARegularFile", TFileRead::Ok,
                 [](const TempDir& d) {
                   // d.write returns an absolute path, so this link's target is absolute.
                   QFile::link(d.write("g", "xyz"), d.path("f"));
                   return QByteArray("xyz");
                 }},
        ReadCase{"Missing", TFileRead::Missing, [](const TempDir&) { return QByteArray(); }},
        ReadCase{"DanglingLink", TFileRead::Missing,
                 [](const TempDir& d) {
                   // A link whose target is absent counts as Missing, not Unreadable.
                   QFile::link(d.path("none"), d.path("f"));
                   return QByteArray();
                 }},
        ReadCase{"Folder", TFileRead::Unreadable,
                 [](const TempDir& d) {
                   QDir().mkpath(d.path("f"));
                   return QByteArray();
                 }},
        ReadCase{"LinkToDevZero", TFileRead::Unreadable,
                 [](const TempDir& d) {
                   // /dev/zero never ends, so a device reached through a link has to be refused
                   // before any reading.
                   QFile::link("/dev/zero", d.path("f"));
                   return QByteArray();
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  TempDir dir;
  const TStuckFifo fifo(dir.path("f"));
  QByteArray bytes;
  // Opening a FIFO for reading blocks while no writer has it open, so a read that opened it would
  // hang here instead of returning Unreadable.
  EXPECT_EQ(ReadWholeFile(dir.path("f"), 1 << 20, &bytes), TFileRead::Unreadable);
  EXPECT_FALSE(fifo.Fired());
}

// A profile file that is refused reads as empty and is never written over.
TEST(WholeFile, ARefusedProfileFileGivesDefaultsAndIsNotReplaced) {
  TempDir dir;
  // kOld puts COMPORT=3 at the very start, but the semicolons push the file past
  // TIniFile::kMaxBytes. Reading 0 rather than 3 therefore shows that the whole file is refused,
  // not parsed up to the limit.
  const QByteArray large = kOld + QByteArray(TIniFile::kMaxBytes, ';') + "\r\n[X]\r\nY=1\r\n";
  dir.write("large.ini", large);
  const TStuckFifo fifo(dir.path("fifo.ini"));
  for (const char* name : {"large.ini", "fifo.ini"}) {
    SCOPED_TRACE(name);
    TIniFile ini(dir.path(name));
    EXPECT_EQ(ini.ReadInteger("DEFAULT", "COMPORT", 0), 0);
    EXPECT_NE(ini.ReadState(), TFileRead::Ok);
    // A write after a refused read throws, and the checks below show that both files are
    // unchanged.
    EXPECT_THROW(ini.WriteInteger("DEFAULT", "COMPORT", 5), std::runtime_error);
  }
  EXPECT_EQ(dir.read("large.ini"), large);
  EXPECT_FALSE(fifo.Fired());
  const QFileInfo fifoInfo(dir.path("fifo.ini"));
  EXPECT_TRUE(fifoInfo.exists() && !fifoInfo.isFile()) << "the FIFO is still there";
}

}  // namespace
