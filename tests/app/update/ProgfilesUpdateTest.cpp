// The program-file update: which listed names may become files, how a download compares with the
// local program file, and the whole update against an FTP server on 127.0.0.1 that the test starts
// (python3-pyftpdlib, installed by tools/install-deps.sh).
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <optional>

#include "FakeKernel.h"
#include "win/IniFile.h"
#include "MainForm.h"
#include "MainFormDriver.h"
#include "MainFormSupport.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "update/FtpClient.h"
#include "update/ProgfilesUpdate.h"

namespace {
const char* const kNoConnection =
    "Verbindung fehlgeschlagen: \nPrüfen Sie die Internetverbindung und die Firewall-Einstellungen!";
const char* const kFirewall = "\nPrüfen Sie die Firewall. Geben Sie dort diese Anwendung frei!";
const char* const kDone = "\n\nUpdate abgeschlossen!";

// A program file: 32 bytes of header, the program ID, then a body with every byte value, line ends
// and the end-of-text byte among them, so a transfer that is not binary would change it.
QByteArray ProgramFile(const QByteArray& programId, char fill = 'a') {
  QByteArray body;
  for (int i = 0; i < 256; ++i) body += char(i);
  body += "\r\n\n\r\x1A";
  return QByteArray("LFS program file, demo header. ").leftJustified(32, ' ') + programId + body +
         QByteArray(64, fill);
}

// ---- Names from the server's list ----

struct NameCase {
  const char* name;
  QString listed;
  bool accepted;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ProgramFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProgramFileName, OnlyPlainSixCharacterNamesWithLfsBecomePaths) {
  EXPECT_EQ(IsProgramFileName(GetParam().listed), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProgramFileName,
    ::testing::Values(NameCase{"Usual", "KOP301.lfs", true}, NameCase{"LowerCaseAndDigits", "pyr24a.lfs", true},
                      NameCase{"AllDigits", "123456.lfs", true}, NameCase{"ParentFolder", "../x.lfs", false},
                      NameCase{"ParentFolderOfSixCharacters", "../KOP301.lfs", false},
                      NameCase{"Subfolder", "sub/KOP301.lfs", false}, NameCase{"Absolute", "/KOP301.lfs", false},
                      NameCase{"Backslash", "..\\KOP301.lfs", false}, NameCase{"FiveCharacters", "KOP30.lfs", false},
                      NameCase{"SevenCharacters", "KOP3011.lfs", false},
                      NameCase{"UpperCaseExtension", "KOP301.LFS", false},
                      NameCase{"SecondExtension", "KOP301.lfs.sh", false}, NameCase{"Dash", "KOP30-.lfs", false},
                      NameCase{"Blank", "KOP 01.lfs", false}, NameCase{"TrailingBlank", "KOP301.lfs ", false},
                      NameCase{"CarriageReturn", "KOP301.lfs\r", false}, NameCase{"Dots", "....KO.lfs", false},
                      NameCase{"NonAsciiLetter", QString::fromUtf8("KÖP301.lfs"), false},
                      NameCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A download against the local program file ----

struct CompareCase {
  const char* name;
  const char* downloaded;
  const char* local;
  TProgramIdComparison::TVerdict verdict;
  int version;
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

class ProgramIdComparison : public ::testing::TestWithParam<CompareCase> {};

TEST_P(ProgramIdComparison, TypeCodeThenVersion) {
  const TProgramIdComparison result = CompareProgramIds(GetParam().downloaded, GetParam().local);
  EXPECT_EQ(result.Verdict, GetParam().verdict);
  if (result.Verdict != TProgramIdComparison::TVerdict::OtherType) {
    EXPECT_EQ(result.Version, GetParam().version);
  }
}

using V = TProgramIdComparison::TVerdict;
INSTANTIATE_TEST_SUITE_P(
    Ids, ProgramIdComparison,
    ::testing::Values(CompareCase{"Higher", "KOP30103", "KOP30102", V::Newer, 103},
                      CompareCase{"Equal", "KOP30102", "KOP30102", V::UpToDate, 102},
                      CompareCase{"Lower", "KOP30101", "KOP30102", V::UpToDate, 101},
                      // The variant character counts as the hundreds of the version.
                      CompareCase{"HigherVariant", "KOP30200", "KOP30199", V::Newer, 200},
                      CompareCase{"LeadingZeros", "KOP30010", "KOP30009", V::Newer, 10},
                      CompareCase{"OtherTypeCode", "KOP31103", "KOP30102", V::OtherType, 0},
                      CompareCase{"TypeCodesDifferInCase", "kop30103", "KOP30102", V::OtherType, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramIdComparison, AVersionThatIsNoNumberIsAnError) {
  for (const auto& [downloaded, local] : {std::pair{"KOP30A03", "KOP30102"}, std::pair{"KOP30103", "KOP30 02"},
                                          std::pair{"KOP30+03", "KOP30102"}, std::pair{"KOP301-3", "KOP30102"}}) {
    EXPECT_THROW(CompareProgramIds(downloaded, local), std::runtime_error) << downloaded << " " << local;
  }
}

TEST(UpdateSettings, OwnDefaultsAndTheUpdateSection) {
  TempDir dir;
  const TUpdateSettings defaults = ReadUpdateSettings(TIniFile(dir.path("none.ini")));
  EXPECT_TRUE(defaults.Server.endsWith(".invalid"));  // no real server
  EXPECT_EQ(defaults.Port, 21);
  EXPECT_EQ(defaults.Directory, "/progfiles/");
  EXPECT_EQ(defaults.User, "anonymous");
  EXPECT_TRUE(defaults.Password.contains('@'));

  const TUpdateSettings s = ReadUpdateSettings(TIniFile(dir.write(
      "t.ini", "[PROGFILES_UPDATE]\r\nSERVER=ftp.example.org\r\nPORT=2121\r\nDIRECTORY=/pub/lfs/\r\nUSER=u\r\nPASSWORD=p@q\r\n")));
  EXPECT_EQ(s.Server, "ftp.example.org");
  EXPECT_EQ(s.Port, 2121);
  EXPECT_EQ(s.Directory, "/pub/lfs/");
  EXPECT_EQ(s.User, "u");
  EXPECT_EQ(s.Password, "p@q");
}

// ---- The update against a server ----

// The test server: a pyftpdlib script on 127.0.0.1 on a port the system chooses, serving a folder
// to "anonymous", logging every command it receives.
class TFtpTestServer {
 public:
  ~TFtpTestServer() { Stop(); }

  // The python3 that has pyftpdlib; nothing when none has it. A python3 that does not answer in
  // time is an error of the machine, not a missing package: *error says so.
  static std::optional<QString> Interpreter(QString* error) {
    QStringList candidates{QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty() && !candidates.contains(onPath)) candidates << onPath;
    for (const QString& python : candidates) {
      if (!QFileInfo(python).isExecutable()) continue;
      QProcess probe;
      probe.start(python, {"-c", "import pyftpdlib"});
      if (!probe.waitForFinished(120000)) {
        *error = python + " does not answer";
        probe.kill();
        probe.waitForFinished(5000);
        return std::nullopt;
      }
      if (probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) return python;
    }
    return std::nullopt;
  }

  // options: the server's faults (--no-size, --cut-to <n>, --bare-list), see ftp_server.py.
  bool Start(const QString& python, const QString& root, const QString& log, const QStringList& extraNames,
             const QStringList& options, QString* error) {
    QStringList args{QStringLiteral(FTP_SERVER_SCRIPT), "--root", root, "--log", log};
    for (const QString& name : extraNames) args << "--extra-name" << name;
    args << options;
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(python, args);
    if (!process_.waitForStarted(60000)) {
      *error = "the FTP server does not start: " + process_.errorString();
      return false;
    }
    // A loaded machine may take long to start Python; the server says its port once it listens.
    QByteArray out;
    while (!out.contains('\n')) {
      if (!process_.waitForReadyRead(120000)) {
        *error = "the FTP server does not report its port: " + QString::fromUtf8(out);
        return false;
      }
      out += process_.readAllStandardOutput();
    }
    const QList<QByteArray> words = out.trimmed().split(' ');
    bool ok = false;
    port_ = words.size() == 2 && words[0] == "port" ? words[1].toInt(&ok) : 0;
    if (!ok) *error = "the FTP server reports no port: " + QString::fromUtf8(out);
    return ok;
  }

  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();  // the server ends when its input closes
    if (!process_.waitForFinished(30000)) {
      process_.kill();
      process_.waitForFinished(10000);
    }
  }

  int Port() const { return port_; }

 private:
  QProcess process_;
  int port_ = 0;
};

class ProgfilesUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    python = TFtpTestServer::Interpreter(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    if (!python)
      GTEST_SKIP() << "python3-pyftpdlib is missing (tools/install-deps.sh installs it): the update is not tested";
    ASSERT_TRUE(QDir().mkpath(dir.path("ftp/lfs")));
    ASSERT_TRUE(QDir().mkpath(dir.path("prog/progfiles")));
    settings.Server = "127.0.0.1";
    settings.Directory = "/lfs/";
  }

  void StartServer(const QStringList& extraNames = {}, const QStringList& options = {}) {
    QString error;
    ASSERT_TRUE(server.Start(*python, dir.path("ftp"), dir.path("ftp.log"), extraNames, options, &error))
        << error.toStdString();
    settings.Port = server.Port();
  }

  QString ProgramFolder() const { return dir.path("prog") + '/'; }
  QString LocalPath(const QString& name) const { return dir.path("prog/progfiles/" + name); }
  void Offer(const QString& name, const QByteArray& bytes) { dir.write("ftp/lfs/" + name, bytes); }
  void Local(const QString& name, const QByteArray& bytes) { dir.write("prog/progfiles/" + name, bytes); }
  QByteArray LocalBytes(const QString& name) const { return dir.read("prog/progfiles/" + name); }
  QStringList ServerLog() const { return QString::fromUtf8(dir.read("ftp.log")).split('\n', Qt::SkipEmptyParts); }

  void Run() {
    if (!HasFatalFailure()) RunProgfilesUpdate(ProgramFolder(), settings);
  }

  TempDir dir;
  std::optional<QString> python;
  TFtpTestServer server;
  TUpdateSettings settings;
  TMessageRecorder recorder;
};

struct UpdateCase {
  const char* name;
  const char* local;       // program ID of progfiles/KOP301.lfs
  const char* downloaded;  // program ID of the server's KOP301.lfs
  const char* line;        // what the result says of it ("%1" the local path), or nothing
  bool replaced;
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class ProgfilesUpdateCases : public ProgfilesUpdate, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(ProgfilesUpdateCases, ReplacesOnlyANewerProgramOfTheSameType) {
  const UpdateCase& c = GetParam();
  const QByteArray local = ProgramFile(c.local, 'l');
  const QByteArray offered = ProgramFile(c.downloaded, 'r');
  Local("KOP301.lfs", local);
  Offer("KOP301.lfs", offered);
  StartServer();
  Run();

  const QString path = LocalPath("KOP301.lfs");
  const QString lines = c.line ? QString::fromUtf8(c.line).arg(path) + '\n' : QString();
  EXPECT_EQ(recorder.messages, QStringList({lines + kDone}));
  EXPECT_EQ(LocalBytes("KOP301.lfs"), c.replaced ? offered : local);
  // The download stays in temp/, which the update created, whatever the outcome.
  EXPECT_EQ(dir.read("prog/temp/KOP301.lfs"), offered);
  // No temporary file is left beside the program file.
  EXPECT_EQ(QDir(dir.path("prog/progfiles")).entryList(QDir::Files | QDir::Hidden), QStringList({"KOP301.lfs"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgfilesUpdateCases,
    ::testing::Values(
        UpdateCase{"Newer", "KOP30102", "KOP30103", "%1 upgedatet auf Version 103", true},
        UpdateCase{"Equal", "KOP30102", "KOP30102", "%1 ist auf dem neuestem Stand", false},
        UpdateCase{"Older", "KOP30102", "KOP30101", "%1 ist auf dem neuestem Stand", false},
        // The local file holds a program of another type code than the download.
        UpdateCase{"OtherTypeCode", "KOP31102", "KOP30103", nullptr, false},
        // A download whose type key is not the one of its name is never installed under that name.
        UpdateCase{"TypeKeyNotTheName", "KOP30102", "KOP30203", nullptr, false},
        UpdateCase{"OtherTypeKeyAndCode", "KOP30102", "KOP31103", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgfilesUpdate, FilesFollowTheListOrderInOneConnectionInBinaryAndPassiveMode) {
  Local("KOP301.lfs", ProgramFile("KOP30102"));
  Local("TAV101.lfs", ProgramFile("TAV10105"));
  Offer("KOP301.lfs", ProgramFile("KOP30103"));
  Offer("TAV101.lfs", ProgramFile("TAV10105"));
  Offer("readme.txt", "not a program file");
  StartServer();
  Run();
  EXPECT_EQ(recorder.messages, QStringList({LocalPath("KOP301.lfs") + " upgedatet auf Version 103\n" +
                                            LocalPath("TAV101.lfs") + " ist auf dem neuestem Stand\n" + kDone}));
  const QStringList log = ServerLog();
  EXPECT_EQ(log.filter(QRegularExpression("^USER ")), QStringList({"USER anonymous"}));
  EXPECT_EQ(log.filter(QRegularExpression("^RETR ")), QStringList({"RETR KOP301.lfs", "RETR TAV101.lfs"}));
  EXPECT_TRUE(log.filter(QRegularExpression("^(PORT|EPRT) ")).isEmpty()) << log.join('\n').toStdString();
  EXPECT_FALSE(log.filter(QRegularExpression("^(PASV|EPSV)")).isEmpty()) << log.join('\n').toStdString();
  EXPECT_TRUE(log.contains("CWD /lfs")) << log.join('\n').toStdString();
  // The server's last command before each download sets the image type.
  const qsizetype retr = log.indexOf("RETR KOP301.lfs");
  const qsizetype typeI = log.lastIndexOf(QRegularExpression("TYPE .*"), retr);
  ASSERT_GE(typeI, 0);
  EXPECT_EQ(log[typeI], "TYPE I");
  EXPECT_EQ(log.last(), "QUIT ");
  EXPECT_FALSE(dir.exists("prog/temp/readme.txt"));
}

TEST_F(ProgfilesUpdate, AServerFileWithoutLocalCounterpartStopsTheUpdateAndKeepsWhatWasReplaced) {
  Local("AAA001.lfs", ProgramFile("AAA00101"));
  Offer("AAA001.lfs", ProgramFile("AAA00102"));
  Offer("ZZZ001.lfs", ProgramFile("ZZZ00101"));
  StartServer();
  Run();
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_EQ(recorder.messages[0],
            "Verbindungsfehler: Datei " + LocalPath("ZZZ001.lfs") + " nicht gefunden" + QString::fromUtf8(kFirewall));
  EXPECT_EQ(LocalBytes("AAA001.lfs"), ProgramFile("AAA00102"));
  EXPECT_FALSE(dir.exists("prog/progfiles/ZZZ001.lfs"));
  EXPECT_EQ(ServerLog().last(), "QUIT ");
}

struct FailureCase {
  const char* name;
  const char* local;
  QByteArray offered;
  const char* reason;  // a part of the error text
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ProgfilesUpdateFailures : public ProgfilesUpdate, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ProgfilesUpdateFailures, EndTheUpdateWithTheConnectionError) {
  Local("KOP301.lfs", ProgramFile(GetParam().local));
  Offer("KOP301.lfs", GetParam().offered);
  StartServer();
  Run();
  ASSERT_EQ(recorder.messages.size(), 1);
  const QString text = recorder.messages[0];
  EXPECT_TRUE(text.startsWith("Verbindungsfehler: ")) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QString::fromUtf8(kFirewall))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().reason))) << text.toStdString();
  EXPECT_EQ(LocalBytes("KOP301.lfs"), ProgramFile(GetParam().local));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgfilesUpdateFailures,
    ::testing::Values(FailureCase{"ShortDownload", "KOP30102", "too short for a program ID", "keine Programm-ID"},
                      FailureCase{"EndOfTextBeforeTheId", "KOP30102", QByteArray(34, 'h') + '\x1A' + "30103",
                                  "keine Programm-ID"},
                      FailureCase{"DownloadVersionNoNumber", "KOP30102", ProgramFile("KOP301x3"),
                                  "keine gültige Versionsnummer"},
                      FailureCase{"LocalVersionNoNumber", "KOP301x2", ProgramFile("KOP30103"),
                                  "keine gültige Versionsnummer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgfilesUpdate, AMissingServerDirectoryIsAConnectionError) {
  StartServer();
  settings.Directory = "/nowhere/";
  Run();
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_TRUE(recorder.messages[0].startsWith("Verbindungsfehler: ")) << recorder.messages[0].toStdString();
}

TEST_F(ProgfilesUpdate, NoServerGivesTheConnectionMessageThenTheEnd) {
  // A port that was free a moment ago: nothing listens on it.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  settings.Port = probe.serverPort();
  probe.close();
  Run();
  EXPECT_EQ(recorder.messages, QStringList({QString::fromUtf8(kNoConnection), kDone}));
}

TEST_F(ProgfilesUpdate, ARefusedLoginIsNoConnectionAndTheMessagesKeepThePasswordSecret) {
  StartServer();
  settings.User = "nobody";
  settings.Password = "s3cr3t-password";
  Run();
  EXPECT_EQ(recorder.messages, QStringList({QString::fromUtf8(kNoConnection), kDone}));
  for (const QString& m : recorder.messages) EXPECT_FALSE(m.contains("s3cr3t")) << m.toStdString();
  EXPECT_FALSE(dir.read("ftp.log").contains("s3cr3t"));  // the server's log masks it too
}

TEST_F(ProgfilesUpdate, AServerThatNeverAnswersEndsAfterTheReadTimeOut) {
  // A listener that takes connections and says nothing.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  settings.Port = silent.serverPort();
  RunProgfilesUpdate(ProgramFolder(), settings, 500);
  EXPECT_EQ(recorder.messages, QStringList({QString::fromUtf8(kNoConnection), kDone}));
}

TEST_F(ProgfilesUpdate, ANameWithAFolderPartIsNeverWrittenOutsideTemp) {
  // The server lists names that try to leave temp/ and progfiles/; it would serve the file the
  // first one points to.
  dir.write("ftp/x.lfs", ProgramFile("KOP30199"));
  Local("KOP301.lfs", ProgramFile("KOP30102"));
  Offer("KOP301.lfs", ProgramFile("KOP30103"));
  StartServer({"../x.lfs", "../../prog/progfiles/KOP301.lfs", "/etc/KOP301.lfs", "..\\KOP301.lfs"});
  Run();
  EXPECT_EQ(recorder.messages, QStringList({LocalPath("KOP301.lfs") + " upgedatet auf Version 103\n" + kDone}));
  EXPECT_EQ(ServerLog().filter(QRegularExpression("^RETR ")), QStringList({"RETR KOP301.lfs"}));
  EXPECT_EQ(QDir(dir.path("prog/temp")).entryList(QDir::Files | QDir::Hidden), QStringList({"KOP301.lfs"}));
  // No x.lfs anywhere but on the server.
  QDirIterator it(dir.path(), {"x.lfs"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  QStringList found;
  while (it.hasNext()) found << it.next();
  EXPECT_EQ(found, QStringList({dir.path("ftp/x.lfs")}));
  EXPECT_EQ(LocalBytes("KOP301.lfs"), ProgramFile("KOP30103"));
}

TEST_F(ProgfilesUpdate, ALinkInTempIsReplacedNotFollowed) {
  const QString outside = dir.write("outside.lfs", "must stay");
  ASSERT_TRUE(QDir().mkpath(dir.path("prog/temp")));
  ASSERT_TRUE(QFile::link(outside, dir.path("prog/temp/KOP301.lfs")));
  Local("KOP301.lfs", ProgramFile("KOP30102"));
  Offer("KOP301.lfs", ProgramFile("KOP30102"));
  StartServer();
  Run();
  EXPECT_EQ(dir.read("outside.lfs"), "must stay");
  EXPECT_FALSE(QFileInfo(dir.path("prog/temp/KOP301.lfs")).isSymLink());
  EXPECT_EQ(dir.read("prog/temp/KOP301.lfs"), ProgramFile("KOP30102"));
}

// ---- Only a whole download is installed ----

// A server that does not answer SIZE: the size must come from its detailed listing, and a transfer
// that ends early (closed with 226 all the same) or whose size nobody gives is never installed.
struct PartialCase {
  const char* name;
  QStringList options;  // the server's faults
  const char* reason;   // a part of the error text ("%1" the full size)
};

void PrintTo(const PartialCase& c, std::ostream* os) { *os << c.name; }

class ProgfilesUpdatePartial : public ProgfilesUpdate, public ::testing::WithParamInterface<PartialCase> {};

TEST_P(ProgfilesUpdatePartial, KeepsTheOldProgramFileAndSaysWhy) {
  const QByteArray local = ProgramFile("KOP30102", 'l');
  const QByteArray offered = ProgramFile("KOP30103", 'r');
  ASSERT_GT(offered.size(), 200);
  Local("KOP301.lfs", local);
  Offer("KOP301.lfs", offered);
  StartServer({}, GetParam().options);
  Run();
  ASSERT_EQ(recorder.messages.size(), 1);
  const QString text = recorder.messages[0];
  EXPECT_TRUE(text.startsWith("Verbindungsfehler: ")) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QString::fromUtf8(kFirewall))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().reason).arg(offered.size()))) << text.toStdString();
  EXPECT_EQ(LocalBytes("KOP301.lfs"), local);
  EXPECT_FALSE(dir.exists("prog/temp/KOP301.lfs"));  // a download cut short is no download
  const QStringList log = ServerLog();
  EXPECT_TRUE(log.contains("SIZE KOP301.lfs")) << log.join('\n').toStdString();
  EXPECT_EQ(log.last(), "QUIT ");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgfilesUpdatePartial,
    ::testing::Values(
        // The listing gives the whole size; 200 bytes arrive.
        PartialCase{"CutShort", {"--no-size", "--cut-to", "200"},
                    "KOP301.lfs wurde nicht vollständig übertragen (200 statt %1 Bytes)"},
        // Neither SIZE nor the listing gives a size: even a whole transfer cannot be checked.
        PartialCase{"CutShortNoListedSize", {"--no-size", "--cut-to", "200", "--bare-list"},
                    "Die Größe von KOP301.lfs nennt der Server nicht"},
        PartialCase{"WholeButNoSizeAnywhere", {"--no-size", "--bare-list"},
                    "Die Größe von KOP301.lfs nennt der Server nicht"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgfilesUpdate, WithoutSizeTheListedSizeLetsAWholeDownloadIn) {
  Local("KOP301.lfs", ProgramFile("KOP30102"));
  Local("TAV101.lfs", ProgramFile("TAV10105"));
  Offer("KOP301.lfs", ProgramFile("KOP30103"));
  Offer("TAV101.lfs", ProgramFile("TAV10106", 'x'));
  StartServer({}, {"--no-size"});
  Run();
  EXPECT_EQ(recorder.messages, QStringList({LocalPath("KOP301.lfs") + " upgedatet auf Version 103\n" +
                                            LocalPath("TAV101.lfs") + " upgedatet auf Version 106\n" + kDone}));
  EXPECT_EQ(LocalBytes("KOP301.lfs"), ProgramFile("KOP30103"));
  EXPECT_EQ(LocalBytes("TAV101.lfs"), ProgramFile("TAV10106", 'x'));
  // One detailed listing serves every file.
  EXPECT_EQ(ServerLog().filter(QRegularExpression("^LIST")).size(), 1);
}

// ---- The FTP library is loaded only for the update ----

TEST(FtpLibrary, TheProgramStartsWithoutIt) {
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {QStringLiteral(TELVAR_PROGRAM_EXE)});
  ASSERT_TRUE(ldd.waitForFinished(60000));
  ASSERT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
  const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
  ASSERT_TRUE(libraries.contains("libQt6Core")) << libraries.toStdString();
  EXPECT_FALSE(libraries.contains("libcurl")) << libraries.toStdString();
}

TEST_F(ProgfilesUpdate, WithoutTheFtpLibraryTheUpdateSaysSoAndChangesNothing) {
  Local("KOP301.lfs", ProgramFile("KOP30102"));
  Offer("KOP301.lfs", ProgramFile("KOP30103"));
  StartServer();
  const QByteArray library = TFtpClient::Library;
  TFtpClient::Library = "libtelvar-no-such-ftp-library.so.4";
  Run();
  TFtpClient::Library = library;
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_TRUE(recorder.messages[0].startsWith(QString::fromUtf8(
      "Das Update der Programmdateien ist nicht möglich: Die FTP-Bibliothek libtelvar-no-such-ftp-library.so.4 "
      "kann nicht geladen werden: ")))
      << recorder.messages[0].toStdString();
  EXPECT_EQ(LocalBytes("KOP301.lfs"), ProgramFile("KOP30102"));
  EXPECT_TRUE(ServerLog().isEmpty());  // no connection was made
  EXPECT_FALSE(dir.exists("prog/temp"));
}

// The main window's handler takes the server from the settings file; the menu item is disabled.
TEST_F(ProgfilesUpdate, TheMenuItemIsDisabledAndItsHandlerUsesTheUpdateSettings) {
  Local("KOP301.lfs", ProgramFile("KOP30102"));
  Offer("KOP301.lfs", ProgramFile("KOP30103"));
  StartServer();
  dir.write("prog/progfiles/TelvarCenter.ini",
            QStringLiteral("[PROGFILES_UPDATE]\r\nSERVER=127.0.0.1\r\nPORT=%1\r\nDIRECTORY=/lfs/\r\n").arg(server.Port()).toUtf8());
  TFakeKernel kernel;
  TFakePortTester ports{QSet<int>{}};
  QString error;
  auto form = CreateMainForm(ProgramFolder(), "DE", &error, {&kernel, &ports});
  ASSERT_TRUE(form) << error.toStdString();
  recorder.messages.clear();  // what the start said (no COM port) is not the update's
  QAction* item = TMainFormDriver(*form).Action("UpdateProgfiles1");
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->isEnabled());
  // No user can pick the disabled item; the signal an enabled item sends when it is picked runs
  // what the window connected to it.
  emit item->triggered(false);
  EXPECT_EQ(recorder.messages, QStringList({LocalPath("KOP301.lfs") + " upgedatet auf Version 103\n" + kDone}));
}
}  // namespace
