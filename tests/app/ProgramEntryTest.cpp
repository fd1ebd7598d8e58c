#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "MainForm.h"
#include "MessageRecorder.h"
#include "ProgramEntry.h"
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

TEST(ProgramEntry, LibraryThatCannotBeLoadedIsReported) {
  TempDir dir;
  TMessageRecorder recorder;
  const QString path = dir.write("AF_TRXEdit.ocx", "not a library");
  EXPECT_FALSE(RegisterControlLibrary(path));
  EXPECT_EQ(recorder.messages, QStringList{"Error, cannot register " + path + " !"});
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
  EXPECT_EQ(recorder.messages, QStringList{"Error, cannot register " + control + " !"});

  recorder.messages.clear();
  const int exitCode = RunProgram(*qApp, {program + '/', QLocale::German});
  qputenv("TELVAR_COM_REGISTRY", savedRegistry);
  EXPECT_NE(exitCode, 0);
  EXPECT_EQ(recorder.messages, QStringList{"Error, cannot register " + control + " !"});
  EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('|').toStdString();
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TMainForm*>(w), nullptr);
}
