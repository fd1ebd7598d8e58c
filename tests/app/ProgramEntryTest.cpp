#include <gtest/gtest.h>

#include <QApplication>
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
