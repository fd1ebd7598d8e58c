// The main window builds the module-type catalogue at start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "MainForm.h"
#include "MainFormSupport.h"
#include "MainFormTest.h"
#include "MessageRecorder.h"
#include "trees/ModuleTree.h"
#include "TempDir.h"
#include "TypeCatalogue.h"

namespace {

void CopyDemoFolder(const TempDir& dir) {
  const QDir source(QStringLiteral(TELVAR_DATA_DIR "/progfiles"));
  for (const QString& name : source.entryList(QDir::Files)) {
    QFile f(source.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    dir.write("progfiles/" + name, f.readAll());
  }
}

TEST(MainFormCatalogue, DemoFolderGivesEveryTypeWithoutMessage) {
  TempDir dir;
  CopyDemoFolder(dir);
  TMessageRecorder recorder;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form && form->ModuleList);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join("|").toStdString();
  EXPECT_EQ(form->ModuleList->Count(), 28);
  for (const char* code : {"KOP20", "KOP21", "KOP22", "KOP30", "KOP31", "KOP32", "KOP33", "KOP50",
                           "TAV10", "TAV12", "TAV13", "TAV14", "NEF00", "MOZ00", "KOW01", "KOW02",
                           "KOW03", "GUW02", "GUW03", "HEV66", "PYR01", "PYR24", "PYR30", "PYR31",
                           "PYR45", "SOF01", "DUV02"})
    EXPECT_TRUE(form->ModuleList->IsKnownType(QString(code) + "101")) << code;
  EXPECT_TRUE(dir.exists("progfiles/log_sModule.txt"));
  EXPECT_TRUE(dir.exists("progfiles/log_fehlendeModule.txt"));
  EXPECT_EQ(form->imgListVT.Count(), 2 + 4 * 28);
}

TEST(MainFormCatalogue, LoadErrorsReachTheUserAsOneMessage) {
  TempDir dir;
  dir.write("progfiles/TelvarCenter.ini", "[DEFAULT]\r\n");
  dir.write("progfiles/KOP301.ini", "[KOP301]\r\nNAME=Tableau\r\n");
  dir.write("progfiles/KOP301.lfs", "program");
  dir.write("progfiles/KOP311.ini", "[KOP311]\r\nNAME_DE=Tableau\r\n");
  TMessageRecorder recorder;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form && form->ModuleList);
  EXPECT_EQ(form->ModuleList->Count(), 1);
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_TRUE(recorder.messages[0].startsWith(
      "Variable NAME_DE in INI-Datei des Moduls KOP301 nicht gefunden!\nes gab 1 fehlende lfs-Files. s.h.: "));
}

TEST(MainFormCatalogue, NoSettingsFileGivesEntryZeroOnlyAndSaysSo) {
  TempDir dir;
  TMessageRecorder recorder;
  QString error;
  auto form = CreateMainForm(dir.path() + '/', "DE", &error, {}, true);
  ASSERT_TRUE(form && form->ModuleList) << error.toStdString();
  EXPECT_EQ(form->ModuleList->Count(), 1);
  EXPECT_EQ(form->ModuleList->GetImageIndex(0, "KOP30101"), 2);
  EXPECT_EQ(recorder.messages, QStringList{"Datei " + dir.path("progfiles/TelvarCenter.ini") + " nicht gefunden!\n"});
}

}  // namespace

TEST(MainFormCatalogue, TreesShowTheCatalogueBlocksAndPictures) {
  TempDir dir;
  ASSERT_TRUE(WriteTypeCatalogue(dir.path(), {},
                                 {{.Key = "KOP321", .Name = "Tableau", .Addresses = "$F000,$F010", .Sizes = "12,8",
                                   .More = "COLOR=255\r\n"}}));
  TMessageRecorder recorder;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  TTreeNode* module = form->ModuleModel->AddChild();
  module->Record.ProgramId = "KOP32101";
  module->Record.Data = QByteArray(20, '\0');
  TTreeNode* noData = form->ModuleModel->AddChild();
  noData->Record.ProgramId = "KOP32101";
  const QModelIndex lengthCell = form->ModuleModel->IndexOf(module, 4);
  EXPECT_EQ(lengthCell.data(Qt::ToolTipRole).toString(), "Adresses:\nF000 : 12 Bytes\nF010 : 8 Bytes\n");
  EXPECT_FALSE(form->ModuleModel->IndexOf(noData, 4).data(Qt::ToolTipRole).isValid());
  EXPECT_FALSE(form->ModuleModel->IndexOf(module, 3).data(Qt::ToolTipRole).isValid());
  EXPECT_TRUE(form->ModuleModel->IndexOf(module, 0).data(Qt::DecorationRole).isValid());
  EXPECT_FALSE(form->ModuleModel->IndexOf(module, 1).data(Qt::DecorationRole).isValid());

  TTreeNode* root = form->VorlageModel->AddChild();
  root->Record.Kind = -1;
  EXPECT_TRUE(form->VorlageModel->IndexOf(root, 0).data(Qt::DecorationRole).isValid());
  TTreeNode* moduleKindInTemplates = form->VorlageModel->AddChild();
  moduleKindInTemplates->Record.Kind = 2;
  moduleKindInTemplates->Record.ProgramId = "KOP32-101";
  EXPECT_TRUE(form->VorlageModel->IndexOf(moduleKindInTemplates, 0).data(Qt::DecorationRole).isValid());
}
