// Program templates, dragging between the main window's trees and the dummy module, with drags as
// the platform delivers them to the trees' viewports.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeView>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DialogInput.h"
#include "win/IniFile.h"
#include "MainFormTest.h"
#include "MessageSink.h"
#include "ProgramEntry.h"
#include "ScopedTimingScale.h"
#include "TreeDrag.h"
#include "kernel/KernelRequests.h"
#include "trees/ModuleTree.h"

namespace {

const QByteArray kNidA = QByteArray::fromHex("0102030405A6");
const QByteArray kNidB = QByteArray::fromHex("0B0B0B0B0B0B");
const QByteArray kNidTav = QByteArray::fromHex("0C0C0C0C0C0C");
const QByteArray kNidUnknown = QByteArray::fromHex("0D0D0D0D0D0D");
const QByteArray kTemplateData = QByteArray::fromHex("000102030405060708090A0B0C0D0E0F10111213");

class Templates : public TMainFormTest {
 protected:
  // Starts the window on a catalogue of three types; the program-file folder "prog" holds a program
  // of KOP901 and a file of TAV121 too short for its program ID, none of KOP902. The files of
  // `files` are written last.
  void Start(const QByteArray& defaults = {}, const QByteArray& more = {}) {
    const QString progDir = programFolder.isEmpty() ? dir.path("prog") : programFolder;
    ASSERT_TRUE(WriteTypeCatalogue(
        dir.path(), "[DEFAULT]\r\nPROG_DIR=" + progDir.toUtf8() + "\r\n" + defaults + more,
        {{.Key = "KOP901", .Name = "Kabinentableau", .Addresses = "$0100,$0200", .Sizes = "12,8", .More = "HWCLASS=3\r\n"},
         {.Key = "KOP902", .Name = "Etagentableau", .Addresses = "$0100", .Sizes = "4", .More = "HWCLASS=4\r\n"},
         {.Key = "TAV121", .Name = "Anzeige", .Addresses = "$0100", .Sizes = "4", .More = "HWCLASS=5\r\n"}}));
    dir.write("prog/KOP901.lfs", ProgramFileBytes("KOP90105"));
    dir.write("prog/TAV121.lfs", "short");
    for (const auto& [path, bytes] : files) dir.write(path, bytes);
    services.Pause = [](int) {};
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    CreateForms(*form);  // the programming's progress window among them
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    kernel.Jobs.clear();
  }

  // The modules and templates that the drags start at and go to.
  void AddNodes() {
    nodes["KOP90 A"] = AddModule(kNidA, "KOP90105", 3);
    nodes["KOP90 B"] = AddModule(kNidB, "KOP90207", 4);  // another variant, version and class
    nodes["TAV12"] = AddModule(kNidTav, "TAV12101", 5);
    nodes["unknown"] = AddModule(kNidUnknown, "XYZ99101", 3);
    TModuleTreeModel* templates = form->VorlageModel();
    nodes["root"] = FindNode_NodeType(*templates, nkProgramTemplateRoot);
    ASSERT_TRUE(nodes["root"]);
    ASSERT_FALSE(nodes["root"]->Children.empty());
    nodes["program"] = nodes["root"]->Children[0].get();
    TModuleNodeData groupRecord;
    groupRecord.Kind = nkDataTemplateGroup;
    groupRecord.ProgramId = "KOP901";
    groupRecord.Caption = "Kabinentableau Vorlagen";
    TTreeNode* group = templates->AddChild();
    templates->SetRecord(group, groupRecord);
    nodes["group"] = group;
    TModuleNodeData dataRecord;
    dataRecord.Kind = nkDataTemplate;
    dataRecord.ProgramId = "KOP901";
    dataRecord.Caption = "NeuronID: 0A0A0A0A0A0A (klick to rename)";
    dataRecord.HwClass = 3;
    dataRecord.Data = kTemplateData;
    TTreeNode* data = templates->AddChild(group);
    templates->SetRecord(data, dataRecord);
    nodes["data"] = data;
    // Every node that has children is open: the user opens those that are closed.
    for (const TTreeNode* parent : {nodes["root"], group}) {
      if (!Ui().TemplateTree()->isExpanded(IndexOf(parent))) {
        ASSERT_NO_FATAL_FAILURE(Ui().ClickExpander(Ui().TemplateTree(), parent));
      }
      ASSERT_TRUE(Ui().TemplateTree()->isExpanded(IndexOf(parent)));
    }
  }

  TTreeNode* AddModule(const QByteArray& neuronId, const QString& programId, int hwClass) {
    TModuleNodeData r;
    r.Kind = nkModule;
    r.NeuronIdOrPath = neuronId;
    r.ProgramId = programId;
    r.HwClass = hwClass;
    r.Data = "old";
    TTreeNode* node = form->ModuleModel()->AddChild();
    form->ModuleModel()->SetRecord(node, r);
    return node;
  }

  bool InModuleTree(const TTreeNode* node) const {
    while (node->Parent) node = node->Parent;
    return node == form->ModuleModel()->Root();
  }
  QTreeView* TreeOf(const TTreeNode* node) const { return InModuleTree(node) ? Ui().ModuleTree() : Ui().TemplateTree(); }
  QModelIndex IndexOf(const TTreeNode* node) const {
    return InModuleTree(node) ? form->ModuleModel()->IndexOf(node) : form->VorlageModel()->IndexOf(node);
  }

  // Presses on the node's row and drags it into the tree, over the node there or below its rows;
  // no outcome (null) when no drag starts at the node.
  std::optional<TDragOutcome> Drag(TTreeNode* dragged, QTreeView* into, TTreeNode* over, bool drop = true) {
    QTreeView* from = TreeOf(dragged);
    ClickRow(from, IndexOf(dragged));
    std::unique_ptr<QMimeData> data = DragDataOf(from);
    if (!data) return std::nullopt;
    const QPoint point = over ? RowPoint(into, IndexOf(over)) : BelowRows(into);
    EXPECT_FALSE(point.isNull()) << "no free space below the rows";
    return DragInto(into, point, data.get(), drop);
  }

  // The writes sent since the last call, as their addresses.
  QStringList WriteAddresses() {
    QStringList out;
    for (const TFakeKernel::Job& job : kernel.Jobs)
      if (job.Code == kJobSend && job.IsMemory(kMemWrite)) out << QString::number(job.Fields().Address(), 16);
    kernel.Jobs.clear();
    return out;
  }

  QString programFolder;  // the program-file folder when not "prog"
  std::vector<std::pair<QString, QByteArray>> files;  // more files of the program folder
  ScopedTimingScale scale{0.01};
  std::map<std::string, TTreeNode*> nodes;
};

// ---- Program templates ----

TEST_F(Templates, StartListsOneProgramTemplatePerProgramFileUnderTheFirstNode) {
  Start();
  const TTreeNode& top = *form->VorlageModel()->Root();
  ASSERT_EQ(top.Children.size(), 1u);
  const TTreeNode& root = *top.Children[0];
  EXPECT_EQ(root.Record.Kind, nkProgramTemplateRoot);
  EXPECT_EQ(root.Record.Caption, QString::fromUtf8("Programm-Vorlagen "));
  EXPECT_TRUE(Ui().TemplateTree()->isExpanded(form->VorlageModel()->IndexOf(&root)));
  // In catalogue order; KOP902 has no program file, TAV121's is too short for its program ID.
  ASSERT_EQ(root.Children.size(), 1u);
  const TModuleNodeData& kop = root.Children[0]->Record;
  EXPECT_EQ(kop.Kind, nkProgramTemplate);
  EXPECT_EQ(kop.ProgramId, "KOP90-105");
  EXPECT_EQ(kop.HwClass, 3);
  EXPECT_EQ(kop.Caption, "Kabinentableau");
  EXPECT_EQ(QString::fromUtf8(kop.NeuronIdOrPath), dir.path("prog/KOP901.lfs"));
}

// A program file too short for its program ID is no program: it is not offered, and the list of
// missing program files of the catalogue's folder (the program-file folder by default) says why.
class ShortProgramFile : public Templates, public ::testing::WithParamInterface<int> {};

TEST_P(ShortProgramFile, IsNotListedAndTheMissingListSaysWhy) {
  const int size = GetParam();
  programFolder = dir.path("progfiles");
  files = {{"progfiles/KOP901.lfs", ProgramFileBytes("KOP90105")},
           {"progfiles/KOP902.lfs", ProgramFileBytes("KOP90207")},
           {"progfiles/TAV121.lfs", ProgramFileBytes("TAV12101").left(size)}};
  Start();
  const TTreeNode* root = FindNode_NodeType(*form->VorlageModel(), nkProgramTemplateRoot);
  ASSERT_TRUE(root);
  QStringList listed;
  for (const auto& child : root->Children) listed << child->Record.ProgramId;
  const QString missing = QString::fromLatin1(dir.read("progfiles/log_fehlendeModule.txt"));
  const QString line = QDir(dir.path("progfiles")).absoluteFilePath("TAV121.lfs") +
                       QString::fromUtf8(" (zu kurz für die Programm-ID: %1 Bytes, mindestens 40)").arg(size);
  if (size < 40) {
    EXPECT_EQ(listed, QStringList({"KOP90-105", "KOP90-207"}));
    EXPECT_EQ(missing, "fehlende lfs-Files:\r\n" + line + "\r\n");
  } else {
    EXPECT_EQ(listed, QStringList({"KOP90-105", "KOP90-207", "TAV12-101"}));
    EXPECT_EQ(missing, "fehlende lfs-Files:\r\n");
  }
  // The type stays known: its modules are read and edited as ever.
  EXPECT_TRUE(form->Catalogue()->IsKnownType("TAV12101"));
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShortProgramFile, ::testing::Values(0, 39, 40),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param); });

struct StartCase {
  const char* name;
  QByteArray settings;
  const char* programFolder;  // null: "prog"
  bool root;
  bool expanded;
};

class TemplatesAtStart : public Templates, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TemplatesAtStart, SettingsDecideRootAndExpansion) {
  if (GetParam().programFolder) programFolder = dir.path(GetParam().programFolder);
  Start({}, GetParam().settings);
  const TTreeNode* root = FindNode_NodeType(*form->VorlageModel(), nkProgramTemplateRoot);
  ASSERT_EQ(root != nullptr, GetParam().root);
  if (root) {
    EXPECT_EQ(Ui().TemplateTree()->isExpanded(form->VorlageModel()->IndexOf(root)), GetParam().expanded);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TemplatesAtStart,
    ::testing::Values(StartCase{"Defaults", "", nullptr, true, true},
                      StartCase{"Collapsed", "[STARTUP]\r\nPROG_EXPAND=0\r\n", nullptr, true, false},
                      StartCase{"NotLoaded", "[SATRTUP]\r\nLOAD_PROG=0\r\n", nullptr, false, false},
                      StartCase{"NoProgramFolder", "", "missing", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The program templates are listed at every start, also when the template tree saved at the last
// exit brought them in already: the saved root goes, with its templates and its closed state.
TEST_F(Templates, LoadingTwiceLeavesOneRootAsTheFirstNodeAndKeepsTheDataTemplates) {
  Start();
  AddNodes();
  ASSERT_NO_FATAL_FAILURE(Ui().ClickExpander(Ui().TemplateTree(), nodes["root"]));  // closes the root
  ASSERT_FALSE(Ui().TemplateTree()->isExpanded(IndexOf(nodes["root"])));
  form->close();
  ASSERT_TRUE(dir.exists("auto.vtr"));
  form.reset();
  nodes.clear();
  // The second start writes the settings file afresh: they list the root open, as by default.
  Start();
  const TTreeNode& top = *form->VorlageModel()->Root();
  ASSERT_EQ(top.Children.size(), 2u);
  EXPECT_EQ(top.Children[0]->Record.Kind, nkProgramTemplateRoot);
  EXPECT_EQ(top.Children[0]->Children.size(), 1u);
  EXPECT_EQ(top.Children[1]->Record.Kind, nkDataTemplateGroup);
  EXPECT_EQ(top.Children[1]->Children.size(), 1u);
  EXPECT_TRUE(Ui().TemplateTree()->isExpanded(form->VorlageModel()->IndexOf(top.Children[0].get())));
}

TEST_F(Templates, ExitKeepsWhetherTheRootIsExpanded) {
  Start();
  const QModelIndex root =
      form->VorlageModel()->IndexOf(FindNode_NodeType(*form->VorlageModel(), nkProgramTemplateRoot));
  ClickRow(Ui().TemplateTree(), root);
  Ui().PressKey(Ui().TemplateTree(), Qt::Key_Left);  // collapses the root
  ASSERT_FALSE(Ui().TemplateTree()->isExpanded(root));
  form->close();
  TIniFile ini(dir.path("progfiles/TelvarCenter.ini"));
  EXPECT_FALSE(ini.ReadBool("STARTUP", "PROG_EXPAND", true));
}

// ---- Which drops are accepted ----

enum class Expect { Accepted, Refused, NoDrag };

struct DropCase {
  const char* name;
  const char* dragged;
  bool intoModules;    // the module tree, else the template tree
  const char* target;  // empty: below the rows
  bool allowAll;
  Expect expect;
};

class DropAcceptance : public Templates, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropAcceptance, FollowsTheRulesOfBothTrees) {
  const DropCase& c = GetParam();
  Start(c.allowAll ? "ALLOW_ALL_MODULES=1\r\n" : "");
  AddNodes();
  QTreeView* into = c.intoModules ? Ui().ModuleTree() : Ui().TemplateTree();
  TTreeNode* target = *c.target ? nodes.at(c.target) : nullptr;
  const auto outcome = Drag(nodes.at(c.dragged), into, target, false);
  if (c.expect == Expect::NoDrag) {
    EXPECT_FALSE(outcome);
    return;
  }
  ASSERT_TRUE(outcome);
  const bool accepted = outcome->Entered && outcome->Accepted;
  EXPECT_EQ(accepted, c.expect == Expect::Accepted);
  if (accepted) {
    EXPECT_EQ(outcome->Action, Qt::CopyAction);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropAcceptance,
    ::testing::Values(
        DropCase{"DataTemplateOntoModuleOfSameTypeCode", "data", true, "KOP90 A", false, Expect::Accepted},
        DropCase{"DataTemplateOntoOtherVariantAndVersion", "data", true, "KOP90 B", false, Expect::Accepted},
        DropCase{"DataTemplateOntoOtherTypeCode", "data", true, "TAV12", false, Expect::Refused},
        DropCase{"DataTemplateBelowTheModules", "data", true, "", false, Expect::Refused},
        DropCase{"ProgramTemplateOntoSameHardwareClass", "program", true, "KOP90 A", false, Expect::Accepted},
        DropCase{"ProgramTemplateOntoOtherHardwareClass", "program", true, "KOP90 B", false, Expect::Refused},
        DropCase{"ProgramTemplateOntoOtherClassAllowAll", "program", true, "TAV12", true, Expect::Accepted},
        DropCase{"ModuleIntoTemplateTreeBelowRows", "KOP90 A", false, "", false, Expect::Accepted},
        DropCase{"ModuleIntoTemplateTreeOverANode", "TAV12", false, "root", false, Expect::Accepted},
        DropCase{"ModuleWithinModuleTree", "KOP90 A", true, "KOP90 B", false, Expect::Refused},
        DropCase{"TemplateWithinTemplateTree", "data", false, "", false, Expect::Refused},
        DropCase{"UnknownModuleStartsNoDrag", "unknown", false, "", false, Expect::NoDrag},
        DropCase{"GroupStartsNoDrag", "group", true, "KOP90 A", false, Expect::NoDrag},
        DropCase{"RootStartsNoDrag", "root", true, "KOP90 A", false, Expect::NoDrag}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Drops on the template tree ----

TEST_F(Templates, ModulesDroppedIntoTheTemplateTreeAreGroupedByTypeCode) {
  Start();
  AddNodes();
  form->VorlageModel()->DeleteNode(nodes["group"]);
  for (const char* name : {"KOP90 A", "KOP90 B", "TAV12"}) {
    const auto outcome = Drag(nodes[name], Ui().TemplateTree(), nullptr);
    ASSERT_TRUE(outcome && outcome->Dropped) << name;
  }
  const TTreeNode& top = *form->VorlageModel()->Root();
  ASSERT_EQ(top.Children.size(), 3u);  // the program-template root and two groups
  const TTreeNode& kop = *top.Children[1];
  EXPECT_EQ(kop.Record.Kind, nkDataTemplateGroup);
  EXPECT_EQ(kop.Record.ProgramId, "KOP901");
  EXPECT_EQ(kop.Record.Caption, "Kabinentableau " + Ui().TemplateGroupWord());
  ASSERT_EQ(kop.Children.size(), 2u);
  const TModuleNodeData& first = kop.Children[0]->Record;
  EXPECT_EQ(first.Kind, nkDataTemplate);
  EXPECT_EQ(first.ProgramId, "KOP901");
  EXPECT_EQ(first.HwClass, 3);
  EXPECT_EQ(first.Caption, "NeuronID: 0102030405A6 (klick to rename)");
  EXPECT_EQ(first.Data, "old");
  EXPECT_EQ(first.ReadDate, 0);
  EXPECT_EQ(kop.Children[1]->Record.ProgramId, "KOP902");
  EXPECT_EQ(kop.Children[1]->Record.HwClass, 4);
  const TTreeNode& tav = *top.Children[2];
  EXPECT_EQ(tav.Record.ProgramId, "TAV121");
  EXPECT_EQ(tav.Record.Caption, "Anzeige " + Ui().TemplateGroupWord());
  ASSERT_EQ(tav.Children.size(), 1u);
  // The last template made is the active one, its group open.
  EXPECT_EQ(Ui().ActiveTree(), Ui().TemplateTree());
  EXPECT_EQ(Ui().FocusedNode(Ui().TemplateTree()), tav.Children[0].get());
  EXPECT_TRUE(Ui().TemplateTree()->isExpanded(form->VorlageModel()->IndexOf(&tav)));
  // The modules keep their data.
  EXPECT_EQ(nodes["KOP90 A"]->Record.Data, "old");
}

// ---- Drops on the module tree ----

class DataTemplateDrop : public Templates, public ::testing::WithParamInterface<bool> {};

TEST_P(DataTemplateDrop, GivesTheModuleTheDataAndWritesItOnlyWhenSet) {
  const bool writeAfter = GetParam();
  Start(writeAfter ? "WRITE_AFTER_DRAGDROP=1\r\n" : "WRITE_AFTER_DRAGDROP=0\r\n");
  AddNodes();
  TTreeNode* module = nodes["KOP90 B"];
  const TModuleNodeData before = module->Record;
  const auto outcome = Drag(nodes["data"], Ui().ModuleTree(), module);
  ASSERT_TRUE(outcome && outcome->Dropped);
  TModuleNodeData expected = before;
  expected.Data = kTemplateData;
  EXPECT_EQ(module->Record.ProgramId, expected.ProgramId);
  EXPECT_EQ(module->Record.NeuronIdOrPath, expected.NeuronIdOrPath);
  EXPECT_EQ(module->Record.HwClass, expected.HwClass);
  EXPECT_EQ(Ui().ActiveTree(), Ui().ModuleTree());
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), module);
  // The write starts 250 ms (scaled) later: wait for it, or well past it when none may come.
  QStringList writes;
  if (writeAfter) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(writes += WriteAddresses()).isEmpty(); }, 20000));
    QTest::qWait(60);
    writes += WriteAddresses();
    // One write of the module: its first chunk is sent once.
    EXPECT_EQ(writes.first(), "100");
    EXPECT_EQ(writes.count("100"), 1) << writes.join(' ').toStdString();
    // The write's verifying read empties the node until the module's bytes are back: the
    // template's data, as written.
    EXPECT_TRUE(QTest::qWaitFor([&] { return module->Record.Data == kTemplateData; }, 20000))
        << module->Record.Data.toHex(' ').toStdString();
  } else {
    QTest::qWait(60);
    writes = WriteAddresses();
    EXPECT_TRUE(writes.isEmpty()) << writes.join(' ').toStdString();
    EXPECT_EQ(module->Record.Data, kTemplateData);
  }
  EXPECT_TRUE(recorder.questions.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(WriteAfterDragDrop, DataTemplateDrop, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(Templates, ProgramTemplateDropAnsweredNoLeavesTheModuleActiveAndUnchanged) {
  Start();
  AddNodes();
  recorder.answer = IMessageSink::Answer::No;
  TTreeNode* module = nodes["KOP90 A"];
  const TModuleNodeData before = module->Record;
  const auto outcome = Drag(nodes["program"], Ui().ModuleTree(), module);
  ASSERT_TRUE(outcome && outcome->Dropped);
  EXPECT_EQ(recorder.questions, QStringList{"Wollen Sie das Program-Update wirklich durchführen?"});
  EXPECT_FALSE(form->Programming()->Running());
  EXPECT_TRUE(kernel.Jobs.isEmpty());
  EXPECT_EQ(module->Record.Data, before.Data);
  EXPECT_EQ(module->Record.ProgramId, before.ProgramId);
  EXPECT_EQ(Ui().ActiveTree(), Ui().ModuleTree());
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), module);
}

TEST_F(Templates, ProgramTemplateDropAnsweredYesStartsTheTransfer) {
  Start();
  AddNodes();
  const auto outcome = Drag(nodes["program"], Ui().ModuleTree(), nodes["KOP90 A"]);
  ASSERT_TRUE(outcome && outcome->Dropped);
  EXPECT_EQ(recorder.questions.size(), 1);
  ASSERT_FALSE(kernel.Jobs.isEmpty());
  EXPECT_EQ(kernel.Jobs[0].Code, kJobProgramTransfer);
  EXPECT_EQ(dir.read("lonapb.lfs"), ProgramFileBytes("KOP90105"));
}

// ---- The dummy module ----

struct ShowEditorCase {
  const char* name;
  bool popup;        // the template tree's popup menu, else the main menu
  bool onlyOne;      // SHOW_ONLY_1_MODULE
};

class ShowEditor : public Templates, public ::testing::WithParamInterface<ShowEditorCase> {
 protected:
  // The user chooses "Zeige Editor (ohne Modul)": a right click on the focused template and the
  // item of the popup menu, or the item of the menu "Einstellungen".
  void Show() {
    if (GetParam().popup) {
      const TTreeNode* focused = Ui().FocusedNode(Ui().TemplateTree());
      ASSERT_TRUE(focused);
      ASSERT_NO_FATAL_FAILURE(Ui().ContextMenu(Ui().TemplateTree(), focused, "TBXItem2"));
    } else {
      ASSERT_NO_FATAL_FAILURE(Ui().Trigger("ShowEditor1"));
    }
  }
};

TEST_P(ShowEditor, MakesAZeroFilledDummyModuleOfTheFocusedProgramTemplate) {
  Start(GetParam().onlyOne ? "SHOW_ONLY_1_MODULE=1\r\n" : "SHOW_ONLY_1_MODULE=0\r\n");
  AddNodes();
  ClickRow(Ui().TemplateTree(), IndexOf(nodes["program"]));
  const double before = DateTimeToReadDate(QDateTime::currentDateTime().addSecs(-1));
  Show();
  const TTreeNode& top = *form->ModuleModel()->Root();
  ASSERT_EQ(top.Children.size(), GetParam().onlyOne ? 1u : 5u);
  const TTreeNode* dummy = top.Children.back().get();
  const TModuleNodeData& r = dummy->Record;
  EXPECT_EQ(r.Kind, nkModule);
  EXPECT_EQ(r.NeuronIdOrPath, QByteArray(6, '\xFF'));
  EXPECT_EQ(r.ProgramId, "KOP90-105");
  EXPECT_EQ(r.Caption, "Kabinentableau");
  EXPECT_EQ(r.HwClass, 3);
  EXPECT_EQ(r.Data, QByteArray(20, '\0'));
  EXPECT_GE(r.ReadDate, before);
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), dummy);
  EXPECT_EQ(Ui().ActiveTree(), Ui().ModuleTree());
  EXPECT_TRUE(kernel.Jobs.isEmpty());  // no read is started
}

TEST_P(ShowEditor, DoesNothingWithADataTemplateFocused) {
  Start(GetParam().onlyOne ? "SHOW_ONLY_1_MODULE=1\r\n" : "");
  AddNodes();
  ClickRow(Ui().TemplateTree(), IndexOf(nodes["data"]));
  Show();
  EXPECT_EQ(form->ModuleModel()->Root()->Children.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Items, ShowEditor,
                         ::testing::Values(ShowEditorCase{"MainMenu", false, false},
                                           ShowEditorCase{"Popup", true, false},
                                           ShowEditorCase{"MainMenuOnlyOneModule", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Templates, DummyModuleDraggedIntoTheTemplateTreeFindsItsType) {
  Start();
  AddNodes();
  form->VorlageModel()->DeleteNode(nodes["group"]);
  ClickRow(Ui().TemplateTree(), IndexOf(nodes["program"]));
  ASSERT_NO_FATAL_FAILURE(Ui().Trigger("ShowEditor1"));
  TTreeNode* dummy = Ui().FocusedNode(Ui().ModuleTree());
  ASSERT_TRUE(dummy);
  const auto outcome = Drag(dummy, Ui().TemplateTree(), nullptr);
  ASSERT_TRUE(outcome && outcome->Dropped);
  const TTreeNode* group = FindNode_NodeType(*form->VorlageModel(), nkDataTemplateGroup);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->Record.ProgramId, "KOP901");
  EXPECT_EQ(group->Record.Caption, "Kabinentableau " + Ui().TemplateGroupWord());
  ASSERT_EQ(group->Children.size(), 1u);
  EXPECT_EQ(group->Children[0]->Record.ProgramId, "KOP901");
  EXPECT_EQ(group->Children[0]->Record.Caption, "NeuronID: FFFFFFFFFFFF (klick to rename)");
  EXPECT_EQ(group->Children[0]->Record.Data, QByteArray(20, '\0'));
}

}  // namespace
