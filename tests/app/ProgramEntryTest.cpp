#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "MainForm.h"
#include "MessageRecorder.h"
#include "ProgramEntry.h"
#include "ProgramFolder.h"
#include "FullDisk.h"
#include "ReadOnlyFolder.h"
#include "TempDir.h"

TEST(ProgramEntry, MissingControlLibraryEndsTheProgramWithoutAWindow) {
  TempDir dir;
  TMessageRecorder recorder;
  TProgramEnvironment env{dir.path() + '/', QLocale::German};
  const int exitCode = RunProgram(*qApp, env);
  EXPECT_NE(exitCode, 0);
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_EQ(recorder.messages[0], "Error, cannot found " + dir.path() + "/AF_TRXEdit.ocx !");
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TMainForm*>(w), nullptr);
}

// The program body runs on the processors the system gave it; it pins itself to none.
TEST(ProgramEntry, StartLeavesTheProcessorAffinityAsItWas) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
  if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "one processor only: a pin could not be told apart";
  TempDir dir;
  TMessageRecorder recorder;
  // The start ends at the missing control library, after the step that used to pin the process.
  EXPECT_NE(RunProgram(*qApp, {dir.path() + '/', QLocale::German}), 0);
  cpu_set_t after;
  ASSERT_EQ(sched_getaffinity(0, sizeof(after), &after), 0);
  EXPECT_TRUE(CPU_EQUAL(&before, &after)) << "processors before " << CPU_COUNT(&before) << ", after "
                                          << CPU_COUNT(&after);
}

// The message names the library, then says why the loader refused it.
TEST(ProgramEntry, LibraryThatCannotBeLoadedIsReported) {
  TempDir dir;
  TMessageRecorder recorder;
  const QString path = dir.write("AF_TRXEdit.ocx", "not a library");
  EXPECT_FALSE(RegisterControlLibrary(path));
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_TRUE(recorder.messages[0].startsWith("Error, cannot register " + path + " !\n" + path + ": "))
      << recorder.messages[0].toStdString();
}

TEST(ProgramEntry, LibraryWithoutRegistrationExportIsReported) {
  TMessageRecorder recorder;
  EXPECT_FALSE(RegisterControlLibrary(FAKE_NOEXPORT_LIB));
  EXPECT_EQ(recorder.messages, QStringList{QString("Error, cannot load ") + FAKE_NOEXPORT_LIB + " !"});
}

// The control is created from the library right after its registration: the library stays loaded
// so that it is not mapped and relocated a second time.
TEST(ProgramEntry, RegisteredLibraryStaysLoadedForTheControl) {
  TempDir dir;
  TMessageRecorder recorder;
  // A copy of its own, so no earlier load of the staged library in this process counts.
  const QString control = dir.path("AF_TRXEdit.ocx");
  ASSERT_TRUE(QFile::copy(TELVAR_PROGRAM_DIR "AF_TRXEdit.ocx", control));
  const QByteArray savedRegistry = qgetenv("TELVAR_COM_REGISTRY");
  qputenv("TELVAR_COM_REGISTRY", QFile::encodeName(dir.path("com-registry.ini")));
  const bool registered = RegisterControlLibrary(control);
  qputenv("TELVAR_COM_REGISTRY", savedRegistry);
  ASSERT_TRUE(registered);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
  void* loaded = dlopen(QFile::encodeName(control).constData(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr) << "the library was unloaded after its registration";
  if (loaded) dlclose(loaded);
}

// DllRegisterServer fails when the class registry cannot be written (here its folder is a file):
// the registry may then name another library, so the program ends with the registration message.
TEST(ProgramEntry, FailedRegistrationIsReportedAndEndsTheProgram) {
  TempDir dir;
  TMessageRecorder recorder;
  const QString program = dir.path("program");
  ASSERT_TRUE(QDir().mkpath(program));
  const QString control = program + "/AF_TRXEdit.ocx";
  ASSERT_TRUE(QFile::copy(TELVAR_PROGRAM_DIR "AF_TRXEdit.ocx", control));
  dir.write("blocked", "a file where the registry's folder should be");
  const QByteArray savedRegistry = qgetenv("TELVAR_COM_REGISTRY");
  qputenv("TELVAR_COM_REGISTRY", QFile::encodeName(dir.path("blocked/com-registry.ini")));

  bool refused = false;
  EXPECT_FALSE(RegisterControlLibrary(control, &refused));
  EXPECT_TRUE(refused);
  const QString message = "Error, cannot register " + control + " !\nCannot write the class registry " +
                          dir.path("blocked/com-registry.ini") + ": " + QString::fromLocal8Bit(strerror(ENOTDIR));
  EXPECT_EQ(recorder.messages, QStringList{message});

  recorder.messages.clear();
  const int exitCode = RunProgram(*qApp, {program + '/', QLocale::German});
  qputenv("TELVAR_COM_REGISTRY", savedRegistry);
  EXPECT_NE(exitCode, 0);
  EXPECT_EQ(recorder.messages, QStringList{message});
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TMainForm*>(w), nullptr);
}

// With no class registry yet and a home folder that cannot take it (read-only or full), the
// registration's message names the registry file that could not be written and says why.
class RegistryInTheHomeFolder : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "TELVAR_COM_REGISTRY"}) saved_.emplace_back(name, qgetenv(name));
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("TELVAR_COM_REGISTRY");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
    }
  }
  std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_P(RegistryInTheHomeFolder, ThatCannotBeWrittenIsNamedWithTheReason) {
  std::optional<TReadOnlyFolder> readOnly;
  std::optional<TFullDisk> full;
  QString home;
  int error = 0;
  if (GetParam() == std::string("ReadOnly")) {
    readOnly.emplace();
    readOnly->write("notes.txt", "the user's own file");
    if (!readOnly->Seal()) GTEST_SKIP() << "no read-only folder can be made here";
    home = readOnly->path();
    error = readOnly->WriteError();
  } else {
    full.emplace();
    // The control library writes the registry with its own copy of the file writer.
    if (!full->Mounted()) GTEST_SKIP() << "no full disk can be mounted here";
    full->Fill();
    home = full->path();
    error = ENOSPC;
  }
  qputenv("HOME", QFile::encodeName(home));
  TMessageRecorder recorder;
  const QString control = QStringLiteral(TELVAR_PROGRAM_DIR "AF_TRXEdit.ocx");
  bool refused = false;
  EXPECT_FALSE(RegisterControlLibrary(control, &refused));
  EXPECT_TRUE(refused);
  EXPECT_EQ(recorder.messages, QStringList{"Error, cannot register " + control +
                                           " !\nCannot write the class registry " + home +
                                           "/.config/TelvarCenter/com-registry.ini: " +
                                           QString::fromLocal8Bit(strerror(error))});
}

INSTANTIATE_TEST_SUITE_P(ProgramEntry, RegistryInTheHomeFolder, ::testing::Values("ReadOnly", "Full"),
                         [](const auto& info) { return std::string(info.param); });

// ---- The program folder ----

// Starts the executable at the path (bytes, as the file system names it) and returns its exit code
// and what it printed.
int RunExecutable(const QByteArray& path, QByteArray* out) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  char* const argv[] = {const_cast<char*>(path.constData()), nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, path.constData(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    return -1;
  }
  char chunk[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) != 0;)
    if (n > 0) out->append(chunk, n);
    else if (errno != EINTR) break;
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program takes its folder from its executable's real path, byte for byte: a folder whose name
// is no valid UTF-8 (a Latin-1 "ä") cannot be named by the program, which then says so and names
// the folder; it never takes the root folder or no folder instead. A copy of a probe that takes its
// folder as the program does is started from each folder.
struct FolderNameCase {
  const char* name;
  QByteArray folder;  // the folder's name as bytes
  const char* shown;  // how the message names it
  const char* error;  // the message's second line; null when the folder serves
};
void PrintTo(const FolderNameCase& c, std::ostream* os) { *os << c.name; }

class ProgramFolderName : public ::testing::TestWithParam<FolderNameCase> {};

TEST_P(ProgramFolderName, IsTheExecutablesFolderOrTheStartSaysWhyNot) {
  const FolderNameCase& c = GetParam();
  TempDir dir;
  const QByteArray folder = QFile::encodeName(dir.path()) + '/' + c.folder + '/';
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  QFile probe(QStringLiteral(PROGRAM_FOLDER_PROBE));
  ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
  const QByteArray program = probe.readAll();
  const QByteArray copy = folder + "TelvarCenter";
  const int fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, program.constData(), size_t(program.size())), program.size());
  ::close(fd);

  QByteArray out;
  const int exitCode = RunExecutable(copy, &out);
  // The temporary folder's removal cannot name a folder that is no UTF-8 either.
  ::unlink(copy.constData());
  ::rmdir(folder.constData());
  if (!c.error) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(out, "folder:" + folder);
  } else {
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(out), "error:Error, cannot use the program folder " + dir.path() + '/' +
                                          QString::fromUtf8(c.shown) + "/ !\n" + c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ProgramEntry, ProgramFolderName,
    ::testing::Values(FolderNameCase{"Plain", "prog", nullptr, nullptr},
                      FolderNameCase{"Utf8", "prog-\xC3\xA4", nullptr, nullptr},
                      FolderNameCase{"Latin1", "prog-\xE4", "prog-\\xE4",
                                     "Its name is no valid UTF-8; give the folder a name in UTF-8."}),
    [](const auto& info) { return std::string(info.param.name); });

// An executable in the root folder, or a path that names no folder, gives no program folder.
TEST(ProgramEntry, TheRootOrNoFolderIsNeverTheProgramFolder) {
  for (const QByteArray& executable : {QByteArray("/TelvarCenter"), QByteArray("TelvarCenter"), QByteArray()}) {
    QString folder;
    QString error;
    EXPECT_FALSE(ProgramFolderOf(executable, &folder, &error)) << executable.constData();
    EXPECT_TRUE(folder.isEmpty()) << executable.constData();
    EXPECT_TRUE(error.startsWith("Error, cannot use the program folder ")) << error.toStdString();
  }
}
