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

// Copies each regular file of the data directory's progfiles folder into the temporary folder's
// progfiles, so the window starts on a copy of the demo catalogue.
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
  ASSERT_TRUE(form && form->Catalogue());
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join("|").toStdString();
  EXPECT_EQ(form->Catalogue()->Count(), 28);
  // Each code becomes a program id with "101" appended, e.g. "KOP20" is looked up as "KOP20101".
  for (const char* code : {"KOP20", "KOP21", "KOP22", "KOP30", "KOP31", "KOP32", "KOP33", "KOP50",
                           "TAV10", "TAV12", "TAV13", "TAV14", "NEF00", "MOZ00", "KOW01", "KOW02",
                           "KOW03", "GUW02", "GUW03", "HEV66", "PYR01", "PYR24", "PYR30", "PYR31",
                           "PYR45", "SOF01", "DUV02"})
    EXPECT_TRUE(form->Catalogue()->IsKnownType(QString(code) + "101")) << code;
  EXPECT_TRUE(dir.exists("progfiles/log_sModule.txt"));
  EXPECT_TRUE(dir.exists("progfiles/log_fehlendeModule.txt"));
  // Two pictures plus four for each of the 28 catalogue entries: 2 + 4 * 28 = 114.
  EXPECT_EQ(TMainFormDriver(*form).TreePictureCount(), 2 + 4 * 28);
}

TEST(MainFormCatalogue, LoadErrorsReachTheUserAsOneMessage) {
  TempDir dir;
  dir.write("progfiles/TelvarCenter.ini", "[DEFAULT]\r\n");
  // KOP301 has a program file and NAME but no NAME_DE, so its load fails with the message about
  // NAME_DE.
  dir.write("progfiles/KOP301.ini", "[KOP301]\r\nNAME=Tableau\r\n");
  dir.write("progfiles/KOP301.lfs", "program");
  // KOP311 has no .lfs file; it is the one missing lfs file the message counts, after the NAME_DE
  // error.
  dir.write("progfiles/KOP311.ini", "[KOP311]\r\nNAME_DE=Tableau\r\n");
  TMessageRecorder recorder;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form && form->Catalogue());
  EXPECT_EQ(form->Catalogue()->Count(), 1);
  // Both load problems arrive joined in a single message rather than one message each.
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_TRUE(recorder.messages[0].startsWith(
      "Variable NAME_DE in INI-Datei des Moduls KOP301 nicht gefunden!\nes gab 1 fehlende lfs-Files. s.h.: "));
}

TEST(MainFormCatalogue, NoSettingsFileGivesEntryZeroOnlyAndSaysSo) {
  TempDir dir;
  TMessageRecorder recorder;
  QString error;
  // Builds the window directly, with the folder path ending in '/', so that a failure to build
  // reports its reason through error.
  auto form = CreateMainForm(dir.path() + '/', "DE", &error, {}, true);
  ASSERT_TRUE(form && form->Catalogue()) << error.toStdString();
  EXPECT_EQ(form->Catalogue()->Count(), 1);
  // A program id the empty catalogue does not know still gets image index 2 from entry zero.
  EXPECT_EQ(form->Catalogue()->GetImageIndex(0, "KOP30101"), 2);
  EXPECT_EQ(recorder.messages, QStringList{"Datei " + dir.path("progfiles/TelvarCenter.ini") + " nicht gefunden!\n"});
}

}  // namespace

TEST(MainFormCatalogue, TreesShowTheCatalogueBlocksAndPictures) {
  TempDir dir;
  // One type with two blocks, 12 bytes at $F000 and 8 bytes at $F010.
  ASSERT_TRUE(WriteTypeCatalogue(dir.path(), {},
                                 {{.Key = "KOP321", .Name = "Tableau", .Addresses = "$F000,$F010", .Sizes = "12,8",
                                   .More = "COLOR=255\r\n"}}));
  TMessageRecorder recorder;
  auto form = MakeForm(dir);
  ASSERT_TRUE(form);
  TModuleTreeModel* modules = form->ModuleModel();
  TModuleTreeModel* templates = form->VorlageModel();
  TModuleNodeData record;
  record.ProgramId = "KOP32101";
  // 20 bytes, the sum of the type's block sizes 12 + 8.
  record.Data = QByteArray(20, '\0');
  TTreeNode* module = modules->AddChild();
  modules->SetRecord(module, record);
  record.Data.clear();
  TTreeNode* noData = modules->AddChild();
  modules->SetRecord(noData, record);
  const QModelIndex lengthCell = modules->IndexOf(module, 4);
  // Column 4 of a node with data lists each block address without its '$', with its size.
  EXPECT_EQ(lengthCell.data(Qt::ToolTipRole).toString(), "Adresses:\nF000 : 12 Bytes\nF010 : 8 Bytes\n");
  EXPECT_FALSE(modules->IndexOf(noData, 4).data(Qt::ToolTipRole).isValid());
  EXPECT_FALSE(modules->IndexOf(module, 3).data(Qt::ToolTipRole).isValid());
  EXPECT_TRUE(modules->IndexOf(module, 0).data(Qt::DecorationRole).isValid());
  EXPECT_FALSE(modules->IndexOf(module, 1).data(Qt::DecorationRole).isValid());

  TTreeNode* root = templates->AddChild();
  TModuleNodeData rootRecord;
  // Kind -1 marks the templates tree's root node, which still gets a picture in column 0.
  rootRecord.Kind = -1;
  templates->SetRecord(root, rootRecord);
  EXPECT_TRUE(templates->IndexOf(root, 0).data(Qt::DecorationRole).isValid());
  TTreeNode* moduleKindInTemplates = templates->AddChild();
  TModuleNodeData moduleRecord;
  moduleRecord.Kind = 2;
  // In the templates tree a program id carries a '-' before its last three digits.
  moduleRecord.ProgramId = "KOP32-101";
  templates->SetRecord(moduleKindInTemplates, moduleRecord);
  EXPECT_TRUE(templates->IndexOf(moduleKindInTemplates, 0).data(Qt::DecorationRole).isValid());
}
