#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "MainForm.h"
#include "MessageSink.h"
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
