// Reprogramming end to end: the main window on the real kernel library, the bus simulator with the
// demo bus, and a newer program for the demo module KOP301, given to it as a drop on the module
// does: the program template's and the module's records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "BusMainFormTest.h"
#include "TreeDrag.h"
#include "ProgramEntry.h"
#include "dialogs/frmModuleInit.h"
#include "catalogue/ProgramFileHead.h"

namespace {
const QByteArray kKopNid = QByteArray::fromHex("05A100081828");

class ProgrammingBus : public TBusMainFormTest {
 protected:
  void SetUp() override {
    TBusMainFormTest::SetUp();
    if (HasFatalFailure()) return;
    CreateForms(*form);
    finished = std::make_unique<TFinishedSpy<TModuleReadWrite>>(form->ReadWrite());
  }

  // The module node once its identification and read are over.
  TTreeNode* WaitForModule(const QString& programId) {
    TTreeNode* found = nullptr;
    const bool done = finished->WaitUntil(
        [&] {
          found = FindNode_NeuronId(*form->ModuleModel(), kKopNid);
          return found && found->Record.ProgramId == programId && found->Record.DataLen() == 20;
        },
        kBusWait);
    return done ? found : nullptr;
  }

  // The ends of the read/write road since the window started.
  std::unique_ptr<TFinishedSpy<TModuleReadWrite>> finished;

  // A program template as the template tree lists it: version characters from its file.
  TTreeNode* AddProgramTemplate(const QString& key, const QString& path) {
    TTreeNode* root = form->VorlageModel()->AddChild();
    ChangeRecord(form->VorlageModel(), root, [](TModuleNodeData& record) { record.Kind = nkProgramTemplateRoot; });
    TTreeNode* node = form->VorlageModel()->AddChild(root);
    ChangeRecord(form->VorlageModel(), node, [&](TModuleNodeData& record) {
      record.Kind = nkProgramTemplate;
      record.ProgramId = key.left(5) + "-" + key.mid(5, 1) + ReadLfsVersionChars(path).value_or("??");
      record.HwClass = form->Catalogue()->GetHwClass(key);
      record.Caption = form->Catalogue()->GetTypeName(key);
      record.NeuronIdOrPath = QFile::encodeName(path);
    });
    return node;
  }

  // The progress window of a programming; null before a programming first showed it.
  TfrmModuleInit* ProgressWindow() const { return Ui().Control<TfrmModuleInit>("frmModuleInit"); }
};

TEST_F(ProgrammingBus, ANewerProgramReachesTheModuleAndItReportsItsNewProgramId) {
  // Version 07 of the KOP301 program.
  QByteArray program = dir.read("progfiles/KOP301.lfs");
  ASSERT_EQ(program.mid(32, 8), "KOP30101");
  program.replace(38, 2, "07");
  const QString path = dir.write("progfiles/KOP301.lfs", program);
  TTreeNode* templ = AddProgramTemplate("KOP301", path);
  ASSERT_EQ(templ->Record.ProgramId, "KOP30-107");

  ASSERT_EQ(bus.Command("pin KOP301"), "ok");
  TTreeNode* module = WaitForModule("KOP30101");
  ASSERT_TRUE(module);
  const QByteArray configuration = FileBytes("bus/KOP301.mod", 0xF000, 20);

  ASSERT_TRUE(form->Programming()->ProgramModule(templ->Record, module->Record));
  EXPECT_TRUE(WaitForStatus("Modul erfolgreich programmiert"));
  ASSERT_TRUE(WaitUntilIdle(form->Programming(), kBusWait));
  // The identity query refreshes the node and reads it again.
  module = WaitForModule("KOP30107");
  ASSERT_TRUE(module);
  // The new program keeps the module's configuration.
  EXPECT_EQ(FileBytes("bus/KOP301.mod", 0xF000, 20), configuration);
  EXPECT_EQ(dir.read("lonapb.lfs"), program);
  EXPECT_TRUE(dir.read("bus/KOP301.mod").contains("program-id KOP30107"));
  ASSERT_TRUE(ProgressWindow());
  EXPECT_TRUE(ProgressWindow()->isHidden());
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join("|").toStdString();
  EXPECT_TRUE(recorder.warnings.isEmpty());
}

// The program template was listed at the start; its file has since been cut short (39 bytes: one
// short of the program ID). The user drags the template onto the module and confirms: the program
// refuses before anything goes on the line.
TEST_F(ProgrammingBus, AProgramFileTooShortForItsIdIsRefusedBeforeAnythingIsSent) {
  ShowWindow();
  const TTreeNode* root = FindNode_NodeType(*form->VorlageModel(), nkProgramTemplateRoot);
  ASSERT_TRUE(root);
  TTreeNode* templ = nullptr;
  for (const auto& child : root->Children)
    if (child->Record.ProgramId == "KOP30-101") templ = child.get();
  ASSERT_TRUE(templ);
  ASSERT_EQ(bus.Command("pin KOP301"), "ok");
  TTreeNode* module = WaitForModule("KOP30101");
  ASSERT_TRUE(module);
  const QByteArray moduleFile = dir.read("bus/KOP301.mod");
  const QString path = QDir(dir.path("progfiles")).absoluteFilePath("KOP301.lfs");
  dir.write("progfiles/KOP301.lfs", dir.read("progfiles/KOP301.lfs").left(39));
  recorder.messages.clear();

  // The user opens the program templates' root when it is closed (its focused row and the plus key)
  // and clicks the template.
  QTreeView* templates = Ui().TemplateTree();
  const QModelIndex rootIndex = form->VorlageModel()->IndexOf(root);
  if (!templates->isExpanded(rootIndex)) {
    Ui().ClickNode(templates, root);
    Ui().PressKey(templates, Qt::Key_Plus);
  }
  ASSERT_TRUE(templates->isExpanded(rootIndex));
  ClickRow(templates, form->VorlageModel()->IndexOf(templ));
  std::unique_ptr<QMimeData> drag = DragDataOf(templates);
  ASSERT_TRUE(drag);
  QTreeView* modules = Ui().ModuleTree();
  const TDragOutcome outcome = DragInto(modules, RowPoint(modules, form->ModuleModel()->IndexOf(module)), drag.get());
  ASSERT_TRUE(outcome.Dropped);
  EXPECT_EQ(recorder.questions, QStringList{"Wollen Sie das Program-Update wirklich durchführen?"});
  EXPECT_EQ(recorder.messages,
            QStringList{"Die Programmdatei \"" + path +
                        "\" ist zu kurz für eine Programm-ID (39 Bytes); das Modul wird nicht programmiert."});
  EXPECT_FALSE(form->Programming()->Running());
  // The kernel library transfers only the copy lonapb.lfs: there is none, so nothing was sent.
  EXPECT_FALSE(dir.exists("lonapb.lfs"));
  // The progress window is built when a programming first shows it: a refused one builds none.
  EXPECT_TRUE(!ProgressWindow() || ProgressWindow()->isHidden());
  // The module keeps its program and answers as before.
  EXPECT_EQ(dir.read("bus/KOP301.mod"), moduleFile);
  EXPECT_TRUE(ReadWithAction(module));
  EXPECT_EQ(module->Record.ProgramId, "KOP30101");
  EXPECT_EQ(recorder.messages.size(), 1);
}

TEST_F(ProgrammingBus, AProgramOfAnotherTypeIsRefusedBeforeAnythingIsSent) {
  TTreeNode* templ = AddProgramTemplate("KOP311", dir.path("progfiles/KOP311.lfs"));
  ASSERT_EQ(bus.Command("pin KOP301"), "ok");
  TTreeNode* module = WaitForModule("KOP30101");
  ASSERT_TRUE(module);
  TModuleNodeData sameClass = templ->Record;
  sameClass.HwClass = module->Record.HwClass;
  form->VorlageModel()->SetRecord(templ, sameClass);
  EXPECT_FALSE(form->Programming()->ProgramModule(templ->Record, module->Record));
  ASSERT_EQ(recorder.warnings.size(), 1);
  EXPECT_TRUE(recorder.warnings[0].startsWith("Achtung! Die Programm-ID"));
  EXPECT_FALSE(dir.exists("lonapb.lfs"));
  EXPECT_TRUE(dir.read("bus/KOP301.mod").contains("program-id KOP30101"));
}
}  // namespace
