// The CSV log of verified writes: the per-order file name, the line, the floor text, when a write
// is logged, and how the two logs are appended to.
#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "win/AppendFile.h"
#include "FullDisk.h"
#include "StuckFifo.h"
#include "TempDir.h"
#include "win/WholeFile.h"
#include "logging/AnsiTextFile.h"
#include "logging/CsvLog.h"

namespace {

// ---- The per-order file name ----

struct NameCase {
  const char* name;
  const char* base;
  const char* order;
  const char* fileName;
  const char* folder;
  bool hasOrder;
  bool missingBase = false;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class LogFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(LogFileName, FollowsTheOrderRule) {
  const NameCase& c = GetParam();
  const TLogFileName name = BuildLogFileName(QString::fromUtf8(c.base), QString::fromUtf8(c.order));
  EXPECT_EQ(name.FileName, QString::fromUtf8(c.fileName));
  EXPECT_EQ(name.Folder, QString::fromUtf8(c.folder));
  EXPECT_EQ(name.HasOrder, c.hasOrder);
  EXPECT_EQ(name.MissingBase, c.missingBase);
}

INSTANTIATE_TEST_SUITE_P(
    CsvLog, LogFileName,
    ::testing::Values(
        // Blanks cut, the order in upper case, the base folder keeps its case, the extension lower case.
        NameCase{"BlanksCutOrderUpperBaseKeepsCase", "/n/aufträge/2026 ", " 4711a", "/n/aufträge/2026/4711A/4711A.csv",
                 "/n/aufträge/2026/4711A", true},
        NameCase{"UmlautOrderIsUpperCased", "/logs", "ä1", "/logs/Ä1/Ä1.csv", "/logs/Ä1", true},
        NameCase{"EmptyOrderIsTheBareBase", "/logs/2026", "", "/logs/2026", "/logs/2026", false},
        NameCase{"BlankOrderIsNoOrder", "/logs/2026", "   ", "/logs/2026", "/logs/2026", false},
        // No per-order log at the root of the file system.
        NameCase{"EmptyBaseGivesNoOrderLog", "", "4711", "", "", true, true},
        NameCase{"BlankBaseGivesNoOrderLog", "  ", "4711", "", "", true, true},
        NameCase{"EmptyBaseWithoutOrder", "", "", "", "", false},
        // Neither the base folder itself nor the folder above it is an order's folder.
        NameCase{"DotIsNoOrder", "/logs/2026", ".", "/logs/2026", "/logs/2026", false},
        NameCase{"DotDotIsNoOrder", "/logs/2026", " .. ", "/logs/2026", "/logs/2026", false},
        NameCase{"DotsWithMoreAreAName", "/logs/2026", "..5", "/logs/2026/..5/..5.csv", "/logs/2026/..5", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvLog, OrderNumberRefusesWhatWouldChangeItsFolderOrItsField) {
  EXPECT_TRUE(ValidOrderText("4711A-b_2.x"));
  EXPECT_TRUE(ValidOrderText(""));
  EXPECT_TRUE(ValidOrderText("..."));
  EXPECT_TRUE(ValidOrderText(".5"));
  for (const char* bad : {"47;11", "47\"11", "47/11", "47\\11", "47\t11", "47\r\n", ".", "..", " .. "})
    EXPECT_FALSE(ValidOrderText(bad)) << bad;
}

// ---- When a write is logged ----

struct LogsCase {
  const char* name;
  const char* base;
  const char* order;
  const char* global;
  bool logs;
};
void PrintTo(const LogsCase& c, std::ostream* os) { *os << c.name; }

class LogsWrites : public ::testing::TestWithParam<LogsCase> {};

TEST_P(LogsWrites, OnlyWithAnOrderAndAGlobalLog) {
  const LogsCase& c = GetParam();
  EXPECT_EQ(LogsVerifiedWrites(BuildLogFileName(c.base, c.order), c.global), c.logs);
}

INSTANTIATE_TEST_SUITE_P(
    CsvLog, LogsWrites,
    ::testing::Values(LogsCase{"OrderAndGlobal", "/logs", "4711", "/logs/all.csv", true},
                      LogsCase{"NoOrder", "/logs", "", "/logs/all.csv", false},
                      // A base folder whose name ends in ".csv" never becomes the per-order log.
                      LogsCase{"NoOrderBaseNamedCsv", "/logs/x.csv", "", "/logs/all.csv", false},
                      LogsCase{"NoGlobalLog", "/logs", "4711", "", false},
                      // A dot in the order number leaves the extension ".csv".
                      LogsCase{"DotInOrder", "/logs", "47.11", "/logs/all.csv", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The line ----

TEST(CsvLog, LineHasSixQuotedFieldsAndATrailingSemicolon) {
  TLogRecord r;
  r.NeuronId = QByteArray::fromHex("00A1B2C3D4E5");
  r.DateTime = "05.03.2026 13:14:39";
  r.Order = "4711A";
  r.ProgramId = "KOP30105";
  r.Data = QByteArray::fromHex("870203");
  r.FloorText = FloorTextOf("", r.Data);
  EXPECT_EQ(BuildLogLine(r),
            "\"00A1B2C3D4E5\";\"05.03.2026 13:14:39\";\"4711A\";\"KOP30105\";\"870203\";\"07\";");
  EXPECT_EQ(LogLineKey(r.NeuronId), "\"00A1B2C3D4E5\"");
  EXPECT_EQ(LogHeaderLine(), "\"NID\";\"DateTime\";\"AuftragsNr\";\"PID\";\"CfgData\";\"EtagenText\"");
}

TEST(CsvLog, FieldsOfALineAreFoundAgain) {
  TLogRecord r{QByteArray::fromHex("0102030405A6"), "1.2.26 8:00:00", "4711", "KOP30105", QByteArray::fromHex("0A0B"), "E1"};
  const QStringList fields = LogLineFields(BuildLogLine(r));
  ASSERT_EQ(fields.size(), lcColumnCount + 1);
  EXPECT_EQ(fields[lcNID], "0102030405A6");
  EXPECT_EQ(fields[lcDateTime], "1.2.26 8:00:00");
  EXPECT_EQ(fields[lcAuftragsNr], "4711");
  EXPECT_EQ(fields[lcPID], "KOP30105");
  EXPECT_EQ(fields[lcCfgData], "0A0B");
  EXPECT_EQ(fields[lcEtagenText], "E1");
  EXPECT_EQ(fields[lcColumnCount], "");
}

struct FloorCase {
  const char* name;
  const char* editor;
  QByteArray data;
  const char* floor;
};
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class FloorText : public ::testing::TestWithParam<FloorCase> {};

TEST_P(FloorText, EditorTextOrFloorNumber) {
  const FloorCase& c = GetParam();
  EXPECT_EQ(FloorTextOf(QString::fromUtf8(c.editor), c.data), QString::fromUtf8(c.floor));
}

INSTANTIATE_TEST_SUITE_P(
    CsvLog, FloorText,
    ::testing::Values(FloorCase{"UpperBitsCleared", "", QByteArray("\x87", 1), "07"},
                      FloorCase{"TwoDigits", "", QByteArray("\x3F", 1), "63"},
                      FloorCase{"NoDataIsFloorZero", "", {}, "00"},
                      FloorCase{"BlanksOnlyCountAsNone", "   ", QByteArray("\x05", 1), "05"},
                      FloorCase{"FirstTwoCharacters", "EG1", QByteArray("\x05", 1), "EG"},
                      FloorCase{"LeadingBlankKept", " 5", QByteArray("\x05", 1), " 5"},
                      FloorCase{"Umlaut", "Ü1", QByteArray("\x05", 1), "Ü1"},
                      FloorCase{"SemicolonAndQuoteDropped", ";\"E1", QByteArray("\x05", 1), "E1"},
                      FloorCase{"OnlySeparatorsCountAsNone", ";\"", QByteArray("\x02", 1), "02"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Appending to the logs ----

class LogFiles : public ::testing::Test {
 protected:
  QStringList Lines(const QString& relative) const { return SplitAnsiLines(dir.read(relative)); }
  QString Line(const char* nid, const char* data) const {
    return BuildLogLine({QByteArray::fromHex(nid), "05.03.2026 13:14:39", "4711", "KOP30105", QByteArray::fromHex(data), "E1"});
  }
  bool Write(const QString& line, const char* nid, QString* error = nullptr) const {
    return WriteLogLine(dir.path("all.csv"), dir.path("4711/4711.csv"), line, LogLineKey(QByteArray::fromHex(nid)), error);
  }
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(dir.path("4711"))); }
  TempDir dir;
};

TEST_F(LogFiles, AModuleWrittenTwiceKeepsItsNewestLineInTheOrderLogAndBothInTheGlobalLog) {
  const QString first = Line("00A1B2C3D4E5", "01");
  const QString other = Line("0102030405A6", "02");
  const QString second = Line("00A1B2C3D4E5", "03");
  ASSERT_TRUE(Write(first, "00A1B2C3D4E5"));
  ASSERT_TRUE(Write(other, "0102030405A6"));
  ASSERT_TRUE(Write(second, "00A1B2C3D4E5"));
  EXPECT_EQ(Lines("all.csv"), (QStringList{LogHeaderLine(), first, other, second}));
  // The newest line of each module, always at the end.
  EXPECT_EQ(Lines("4711/4711.csv"), (QStringList{LogHeaderLine(), other, second}));
}

TEST_F(LogFiles, FilesAreWindows1252WithCrLf) {
  const QString line = BuildLogLine({QByteArray::fromHex("00A1B2C3D4E5"), "t", "Ä", "KOP30105", {}, "äß"});
  ASSERT_TRUE(Write(line, "00A1B2C3D4E5"));
  const QByteArray expected = LogHeaderLine().toLatin1() + "\r\n" +
                              "\"00A1B2C3D4E5\";\"t\";\"\xC4\";\"KOP30105\";\"\";\"\xE4\xDF\";\r\n";
  EXPECT_EQ(dir.read("all.csv"), expected);
  EXPECT_EQ(dir.read("4711/4711.csv"), expected);
}

TEST_F(LogFiles, HandEditedLowerCaseLineIsKeptAndOnlyTheFirstMatchGoes) {
  const QString lower = "\"00a1b2c3d4e5\";\"old\";";
  const QString upper = "\"00A1B2C3D4E5\";\"old1\";";
  const QString upper2 = "\"00A1B2C3D4E5\";\"old2\";";
  dir.write("4711/4711.csv", JoinAnsiLines({LogHeaderLine(), lower, upper, upper2}));
  const QString line = Line("00A1B2C3D4E5", "07");
  ASSERT_TRUE(Write(line, "00A1B2C3D4E5"));
  EXPECT_EQ(Lines("4711/4711.csv"), (QStringList{LogHeaderLine(), lower, upper2, line}));
}

TEST_F(LogFiles, AGlobalLogIsOnlyAddedToAndALastLineWithoutItsEndGetsOne) {
  dir.write("all.csv", "header\nfirst\r\nsecond");
  const QString line = Line("00A1B2C3D4E5", "01");
  ASSERT_TRUE(Write(line, "00A1B2C3D4E5"));
  EXPECT_EQ(dir.read("all.csv"), "header\nfirst\r\nsecond\r\n" + line.toLatin1() + "\r\n");
}

TEST_F(LogFiles, WithoutAGlobalLogNothingIsWritten) {
  QString error;
  EXPECT_TRUE(WriteLogLine("", dir.path("4711/4711.csv"), Line("00A1B2C3D4E5", "01"), "\"00A1B2C3D4E5\"", &error));
  EXPECT_FALSE(dir.exists("4711/4711.csv"));
}

TEST_F(LogFiles, AMissingOrderFolderIsReportedAndCreatesNothing) {
  QString error;
  EXPECT_FALSE(WriteLogLine(dir.path("all.csv"), dir.path("4712/4712.csv"), Line("00A1B2C3D4E5", "01"),
                            "\"00A1B2C3D4E5\"", &error));
  EXPECT_TRUE(error.contains(dir.path("4712/4712.csv"))) << error.toStdString();
  EXPECT_FALSE(dir.exists("4712"));
  // The global log took its line before.
  EXPECT_EQ(Lines("all.csv").size(), 2);
}

TEST_F(LogFiles, ALogThatIsNoRegularFileIsNeverOpened) {
  // A folder under the log's name stands for every file that is no regular file (FIFO, device).
  ASSERT_TRUE(QDir().mkpath(dir.path("all.csv")));
  QString error;
  EXPECT_FALSE(Write(Line("00A1B2C3D4E5", "01"), "00A1B2C3D4E5", &error));
  EXPECT_TRUE(error.contains("all.csv")) << error.toStdString();
  EXPECT_FALSE(dir.exists("4711/4711.csv"));
}

TEST_F(LogFiles, AGlobalLogIsAddedToInPlaceNotReplaced) {
  // A second name of the same file sees the new line only when the file itself is added to; a
  // rewrite would put a new file under the log's name and leave the old one behind the second name.
  const QByteArray before = JoinAnsiLines({LogHeaderLine(), Line("0102030405A6", "02")});
  dir.write("all.csv", before);
  ASSERT_EQ(::link(QFile::encodeName(dir.path("all.csv")).constData(),
                   QFile::encodeName(dir.path("second-name.csv")).constData()),
            0);
  const QString line = Line("00A1B2C3D4E5", "01");
  ASSERT_TRUE(Write(line, "00A1B2C3D4E5"));
  EXPECT_EQ(dir.read("second-name.csv"), before + line.toLatin1() + "\r\n");
  EXPECT_EQ(dir.read("all.csv"), dir.read("second-name.csv"));
}

TEST_F(LogFiles, AGlobalLogLargerThanAnyFileReadWholeStillGetsItsLine) {
  // A sparse file: its size counts, not the disk it takes.
  dir.write("all.csv", JoinAnsiLines({LogHeaderLine()}));
  QFile big(dir.path("all.csv"));
  const qint64 size = kMaxTextFileBytes + 4096;
  ASSERT_TRUE(big.resize(size - 2));
  ASSERT_TRUE(big.open(QIODevice::Append));
  ASSERT_EQ(big.write("\r\n"), 2);
  big.close();
  const QString line = Line("00A1B2C3D4E5", "01");
  QString error;
  ASSERT_TRUE(Write(line, "00A1B2C3D4E5", &error)) << error.toStdString();
  // The order's log got the line too.
  EXPECT_EQ(Lines("4711/4711.csv"), (QStringList{LogHeaderLine(), line}));
  ASSERT_TRUE(big.open(QIODevice::ReadOnly));
  EXPECT_EQ(big.size(), size + line.size() + 2);
  ASSERT_TRUE(big.seek(size - 2));
  EXPECT_EQ(big.readAll(), "\r\n" + line.toLatin1() + "\r\n");
}

// What lies under the global log's name, and whether a line may be added to it.
struct GlobalTargetCase {
  const char* name;
  std::function<void(const TempDir&)> make;  // lays out all.csv (and what it leads to)
  bool added;
};
void PrintTo(const GlobalTargetCase& c, std::ostream* os) { *os << c.name; }

// The log line of module 00A1B2C3D4E5 under order 4711.
const QByteArray kOrderNid = QByteArray::fromHex("00A1B2C3D4E5");
QString OrderLine() { return BuildLogLine({kOrderNid, "t", "4711", "KOP30105", {}, "E1"}); }
// Logs that line into the folder's global log "all.csv" and its order log "4711/4711.csv".
template <typename Folder>
bool LogOrderLine(const Folder& folder, QString* error) {
  return WriteLogLine(folder.path("all.csv"), folder.path("4711/4711.csv"), OrderLine(), LogLineKey(kOrderNid), error);
}

class GlobalLogTarget : public ::testing::TestWithParam<GlobalTargetCase> {};

TEST_P(GlobalLogTarget, OnlyARegularFileOrALinkToOneIsAddedTo) {
  const GlobalTargetCase& c = GetParam();
  TempDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.path("4711")));
  c.make(dir);
  // Nobody reads a FIFO here: adding to one would wait for ever, and the watchdog would see it.
  std::optional<TStuckFifo> fifo;
  if (QByteArray(c.name).contains("Fifo")) fifo.emplace(dir.path("fifo"));
  const QString line = OrderLine();
  QString error;
  EXPECT_EQ(LogOrderLine(dir, &error), c.added) << error.toStdString();
  if (fifo) {
    EXPECT_FALSE(fifo->Fired());
  }
  if (c.added) {
    EXPECT_EQ(SplitAnsiLines(dir.read("all.csv")), (QStringList{LogHeaderLine(), "old", line}));
    // A link stays a link: the file it leads to got the line.
    EXPECT_TRUE(QFileInfo(dir.path("all.csv")).isSymLink() == QByteArray(c.name).contains("Link"));
  } else {
    EXPECT_TRUE(error.contains(dir.path("all.csv"))) << error.toStdString();
    // For the reason the whole-file writer gives.
    QString refusal;
    ASSERT_FALSE(WriteWholeFile(dir.path("all.csv"), "x", &refusal));
    EXPECT_TRUE(error.endsWith(": " + refusal)) << error.toStdString() << " / " << refusal.toStdString();
    // The order's log is not written after a failed global log, and no file is made.
    EXPECT_EQ(QDir(dir.path("4711")).entryList(QDir::Files), QStringList{});
  }
}

void MakeRegular(const TempDir& dir) { dir.write("all.csv", JoinAnsiLines({LogHeaderLine(), "old"})); }
void MakeLink(const TempDir& dir, const QString& to) { ASSERT_TRUE(QFile::link(to, dir.path("all.csv"))); }

INSTANTIATE_TEST_SUITE_P(
    CsvLog, GlobalLogTarget,
    ::testing::Values(
        GlobalTargetCase{"RegularFile", MakeRegular, true},
        GlobalTargetCase{"LinkToARegularFile",
                         [](const TempDir& d) {
                           d.write("real.csv", JoinAnsiLines({LogHeaderLine(), "old"}));
                           MakeLink(d, d.path("real.csv"));
                         },
                         true},
        GlobalTargetCase{"Folder", [](const TempDir& d) { QDir().mkpath(d.path("all.csv")); }, false},
        GlobalTargetCase{"LinkToAFifo", [](const TempDir& d) { MakeLink(d, d.path("fifo")); }, false},
        GlobalTargetCase{"LinkToADevice", [](const TempDir& d) { MakeLink(d, "/dev/null"); }, false},
        // Nothing is created where the link leads.
        GlobalTargetCase{"LinkToNothing", [](const TempDir& d) { MakeLink(d, d.path("4711/gone.csv")); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogFilesOnAFullDisk, BothLogsKeepTheirLinesAndTheFailureNamesTheFile) {
  TFullDisk disk;
  ASSERT_TRUE(QDir().mkpath(disk.path("4711")));
  // The global log ends a few bytes before the end of a page of the disk, so that on a real full
  // disk the first bytes of the new line still find room and the rest does not.
  QStringList lines{LogHeaderLine()};
  while (JoinAnsiLines(lines).size() < 4096 - 200) lines << "\"00A1B2C3D4E5\";\"old\";";
  const QByteArray global = JoinAnsiLines(lines) + QByteArray(4096 - 10 - JoinAnsiLines(lines).size(), ';') + "\r\n";
  ASSERT_EQ(global.size(), 4096 - 8);
  disk.write("all.csv", global);
  disk.write("4711/4711.csv", global);
  disk.Fill();
  QString error;
  EXPECT_FALSE(LogOrderLine(disk, &error));
  EXPECT_TRUE(error.contains("all.csv")) << error.toStdString();
  EXPECT_EQ(disk.read("all.csv"), global);
  EXPECT_EQ(disk.read("4711/4711.csv"), global);
  // No temporary file is left beside the logs.
  EXPECT_EQ(disk.files(), QStringList{"all.csv"});
  EXPECT_EQ(disk.files("4711"), QStringList{"4711.csv"});
}

TEST(LogFilesOnAFullDisk, ANewGlobalLogThatCannotBeWrittenIsNotLeftBehind) {
  TFullDisk disk;
  ASSERT_TRUE(QDir().mkpath(disk.path("4711")));
  disk.Fill();
  QString error;
  EXPECT_FALSE(LogOrderLine(disk, &error));
  EXPECT_TRUE(error.contains("all.csv")) << error.toStdString();
  EXPECT_EQ(disk.files(), QStringList{});
  EXPECT_EQ(disk.files("4711"), QStringList{});
}

// A file system that reports an error only when the file is closed, after the line has reached the
// disk (as a network file system may): the descriptor is gone and the close says EIO.
int CloseReportingEio(int fd) {
  ::close(fd);
  errno = EIO;
  return -1;
}

// A line that reached the disk is in the log: the order's log still gets it and nothing is reported.
TEST(LogFilesWhoseCloseFails, ALineThatReachedTheDiskCountsAsWritten) {
  TempDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.path("4711")));
  dir.write("all.csv", JoinAnsiLines({LogHeaderLine(), "old"}));
  const TFileCloseFn previous = SetAppendCloseFn(&CloseReportingEio);
  QString error;
  const bool logged = LogOrderLine(dir, &error);
  SetAppendCloseFn(previous);
  EXPECT_TRUE(logged) << error.toStdString();
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(SplitAnsiLines(dir.read("all.csv")), (QStringList{LogHeaderLine(), "old", OrderLine()}));
  EXPECT_EQ(SplitAnsiLines(dir.read("4711/4711.csv")), (QStringList{LogHeaderLine(), OrderLine()}));
}

TEST(AnsiTextFile, LinesEndAtCrLfLfOrCrAndAnEmptyEndAddsNoLine) {
  EXPECT_EQ(SplitAnsiLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitAnsiLines("a\r\n\r\n"), (QStringList{"a", ""}));
  EXPECT_EQ(SplitAnsiLines(""), QStringList{});
  EXPECT_EQ(SplitAnsiLines("\xE4"), QStringList{QString::fromUtf8("ä")});
}

}  // namespace
