/*
 * Tests the main form's module tree and template tree. It covers cell edits made through the
 * models and through clicks on the shown views, hex parsing and display, which cells each tree and
 * node kind lets the user edit, which tree is active and what that does to the actions, deleting
 * with a question, the previous-node rule and node lookups. The Trees fixture starts the window in
 * SetUp, and its helpers change records through the model so the views are told. Some tests
 * restart the program with extra settings lines or module types. Two tests use a question that
 * lets kernel messages arrive before the answer, to check that deleting still holds when the trees
 * change in the meantime.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTreeView>
#include <functional>

#include "kernel/KernelRequests.h"
#include "MainFormTest.h"
#include "MessageSink.h"
#include "trees/ModuleTree.h"
#include "TypeCatalogue.h"
#include "UserInput.h"
#include "trees/TreeEditDelegate.h"

namespace {
// The exact message that must be recorded after non-hex text goes into a hex cell; tests compare
// it against the whole recorder.messages list.
const QString kHexOnly = QString::fromUtf8(
    "Sie können hier nur Hex-Daten (0-9,A-F) eingeben\nDie Änderungen werden nicht gespeichert !");

class Trees : public TMainFormTest {
 protected:
  // The window is started but not shown; tests that click in the views call ShowWindow themselves.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartWindow()); }
  // Closes the program, adds the lines to the [DEFAULT] section that ends its settings file, writes
  // the module types into the program folder and starts the program again on it, shown.
  void RestartWith(const QByteArray& defaultLines, const std::vector<TTestType>& types = {}) {
    form.reset();
    const QByteArray settings = dir.read("progfiles/TelvarCenter.ini");
    // Appending is only right while the file ends in the [DEFAULT] header, so that the new lines
    // land in that section and in no other.
    ASSERT_TRUE(settings.endsWith("[DEFAULT]\r\n"));
    // The settings are written back with the extra lines, and the module types are written with
    // them; when no types are given, an empty list is written.
    ASSERT_TRUE(WriteTypeCatalogue(dir.path(), settings + defaultLines, types));
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }
  // KOP90 has no page in the editor control: the module data stays as typed.
  TTreeNode* AddModule(const QByteArray& neuronId, const QString& programId = "KOP90105") {
    // The qualified call reaches the base overload, which this overload hides; an unqualified call
    // would call itself.
    return TMainFormTest::AddModule(neuronId, programId);
  }
  // A null parent puts the node at the top level. Kind and caption are set through ChangeRecord
  // after the node is added, so the model reports the change like any other edit.
  TTreeNode* AddTemplate(TTreeNode* parent, int kind, const QString& caption) {
    TTreeNode* n = form->VorlageModel()->AddChild(parent);
    ChangeRecord(form->VorlageModel(), n, [&](TModuleNodeData& record) {
      record.Kind = kind;
      record.Caption = caption;
    });
    return n;
  }
  // Sets a node's program ID or data through the model, which tells the trees.
  static void SetProgramId(TModuleTreeModel* model, TTreeNode* node, const QString& programId) {
    ChangeRecord(model, node, [&](TModuleNodeData& record) { record.ProgramId = programId; });
  }
  static void SetData(TModuleTreeModel* model, TTreeNode* node, const QByteArray& data) {
    ChangeRecord(model, node, [&](TModuleNodeData& record) { record.Data = data; });
  }
  // The text goes in as EditRole. The result is setData's result, false when the model refuses the
  // text or the cell.
  bool Edit(TModuleTreeModel* model, TTreeNode* node, int column, const QString& text) {
    return model->setData(model->IndexOf(node, column), text, Qt::EditRole);
  }
};
}  // namespace

// The model ignores spaces and the case of the letters: "0a 1B2c" becomes the bytes 0A 1B 2C. The
// cell then shows them in upper case, one space apart, and column 4 shows the byte count 3.
TEST_F(Trees, DataColumnTakesHexAndShowsItSpaced) {
  TTreeNode* n = AddModule(QByteArray(6, '\1'));
  EXPECT_TRUE(Edit(form->ModuleModel(), n, 5, "0a 1B2c"));
  EXPECT_EQ(n->Record.Data, QByteArray("\x0A\x1B\x2C", 3));
  EXPECT_EQ(form->ModuleModel()->CellText(*n, 5), "0A 1B 2C");
  EXPECT_EQ(form->ModuleModel()->CellText(*n, 4), "3");

  // An odd number of hex digits drops the last one, so "ABC" keeps only the byte AB, and no
  // message is recorded.
  EXPECT_TRUE(Edit(form->ModuleModel(), n, 5, "ABC"));
  EXPECT_EQ(n->Record.Data, QByteArray("\xAB", 1));
  EXPECT_TRUE(recorder.messages.isEmpty());
}

// The user edits a cell as the platform offers it: a click on the cell focuses its node, a slow
// second click on the same cell opens its editor; the text typed there and Enter go into the node.
struct CellEditCase {
  // Used both as the test's name and as its printed form.
  const char* name;
  bool templateTree;
  int column;
  const char* typed;
  const char* expected;  // the record's field as hex
};
// Makes gtest print a case by its name instead of dumping its bytes.
void PrintTo(const CellEditCase& c, std::ostream* os) { *os << c.name; }

class TreeCellEdit : public Trees, public ::testing::WithParamInterface<CellEditCase> {};

TEST_P(TreeCellEdit, ASecondClickOnACellOfTheFocusedNodeEditsThatCell) {
  const CellEditCase& c = GetParam();
  QTreeView* tree = c.templateTree ? Ui().TemplateTree() : Ui().ModuleTree();
  TModuleTreeModel* model = c.templateTree ? form->VorlageModel() : form->ModuleModel();
  TTreeNode* n = nullptr;
  if (c.templateTree) {
    n = AddTemplate(nullptr, nkDataTemplate, "Vorlage");
    SetProgramId(model, n, "KOP901");
  } else {
    n = AddModule(QByteArray(6, '\1'));
  }
  // The record gets two bytes first, so the typed text has to replace data that is already there.
  SetData(model, n, "\x01\x02");
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  const int row = n->Row();
  ASSERT_NO_FATAL_FAILURE(ClickCell(tree, row, c.column));
  ASSERT_NO_FATAL_FAILURE(ClickCell(tree, row, c.column));
  QWidget* editor = nullptr;
  // The editor has opened once the focus widget is inside the tree and is not the tree itself; the
  // wait gives up after 5 seconds.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        editor = QApplication::focusWidget();
        return editor && editor != tree && tree->isAncestorOf(editor);
      },
      5000))
      << "no cell editor opened";
  // Ctrl+A selects the editor's present text, so the typed text replaces it instead of being
  // inserted.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  // The trailing '\r' is Enter, which commits the text.
  ASSERT_NO_FATAL_FAILURE(TypeIntoFocus(form.get(), QString::fromLatin1(c.typed) + '\r'));
  // The QPointer becomes null if the editor is deleted, so the wait below ends whether the closed
  // editor is deleted or only hidden.
  const QPointer<QWidget> open(editor);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 5000));
  // Column 2 of the module tree edits the neuron ID; every other case here edits Data.
  const QByteArray& field = c.column == 2 && !c.templateTree ? n->Record.NeuronIdOrPath : n->Record.Data;
  EXPECT_EQ(field.toHex().toUpper(), QByteArray(c.expected));
  // After the commit, the node keeps the focus and the edited cell stays current.
  EXPECT_EQ(Ui().FocusedNode(tree), n);
  EXPECT_EQ(model->IndexOf(n, c.column), tree->currentIndex());
}

// The name generator gives each case's name to its test.
INSTANTIATE_TEST_SUITE_P(Trees, TreeCellEdit,
                         ::testing::Values(CellEditCase{"ModuleNeuronId", false, 2, "0A0B0C0D0E0F", "0A0B0C0D0E0F"},
                                           CellEditCase{"ModuleData", false, 5, "0a 1B2c", "0A1B2C"},
                                           CellEditCase{"DataTemplateData", true, 3, "33 44", "3344"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Trees, NonHexTextIsRefusedAndKeepsTheData) {
  TTreeNode* n = AddModule(QByteArray(6, '\1'));
  SetData(form->ModuleModel(), n, "\x01\x02");
  // The refused text leaves the two bytes as they were and records exactly one message.
  EXPECT_FALSE(Edit(form->ModuleModel(), n, 5, "G1"));
  EXPECT_EQ(n->Record.Data, QByteArray("\x01\x02"));
  EXPECT_EQ(recorder.messages, QStringList{kHexOnly});
  // The neuron ID column refuses non-hex text in the same way and keeps the six bytes.
  EXPECT_FALSE(Edit(form->ModuleModel(), n, 2, "zz"));
  EXPECT_EQ(n->Record.NeuronIdOrPath, QByteArray(6, '\1'));
}

TEST_F(Trees, ClearedDataLeavesNoBytes) {
  TTreeNode* m = AddModule(QByteArray(6, '\1'));
  SetData(form->ModuleModel(), m, "\x01");
  // Empty text leaves no bytes, and the length column of the module tree shows "0".
  EXPECT_TRUE(Edit(form->ModuleModel(), m, 5, ""));
  EXPECT_EQ(m->Record.DataLen(), 0);
  EXPECT_EQ(form->ModuleModel()->CellText(*m, 4), "0");

  TTreeNode* group = AddTemplate(nullptr, nkDataTemplateGroup, "KOB30 Daten-Vorlagen");
  TTreeNode* t = AddTemplate(group, nkDataTemplate, "NeuronID: 010101010101 (klick to rename)");
  SetData(form->VorlageModel(), t, "\x05");
  EXPECT_EQ(form->VorlageModel()->CellText(*t, 2), "1");
  // In the template tree the length column (column 2) goes blank at zero bytes instead of showing
  // "0".
  EXPECT_TRUE(Edit(form->VorlageModel(), t, 3, ""));
  EXPECT_EQ(form->VorlageModel()->CellText(*t, 2), "");
}

TEST_F(Trees, NeuronIdColumnTakesBytesOfAnyNumber) {
  TTreeNode* n = AddModule(QByteArray(6, '\1'));
  // The neuron ID is not held to six bytes: the two bytes typed are stored and shown without
  // spaces.
  EXPECT_TRUE(Edit(form->ModuleModel(), n, 2, "0102"));
  EXPECT_EQ(n->Record.NeuronIdOrPath, QByteArray("\x01\x02"));
  EXPECT_EQ(form->ModuleModel()->CellText(*n, 2), "0102");
}

// Captions of the program template root and of program templates are locked, while group and
// data-template captions are editable. Column 3 is editable only on a data template, and column 1
// is not editable on it.
TEST_F(Trees, EditableCellsByTreeAndKind) {
  TTreeNode* root = AddTemplate(nullptr, nkProgramTemplateRoot, "Programm-Vorlagen ");
  TTreeNode* program = AddTemplate(root, nkProgramTemplate, "KOB30");
  TTreeNode* group = AddTemplate(nullptr, nkDataTemplateGroup, "KOB30 Daten-Vorlagen");
  TTreeNode* data = AddTemplate(group, nkDataTemplate, "t");
  const TModuleTreeModel& v = *form->VorlageModel();
  EXPECT_FALSE(v.IsEditable(*program, 0));
  EXPECT_FALSE(v.IsEditable(*root, 0));
  EXPECT_TRUE(v.IsEditable(*group, 0));
  EXPECT_TRUE(v.IsEditable(*data, 0));
  EXPECT_TRUE(v.IsEditable(*data, 3));
  EXPECT_FALSE(v.IsEditable(*group, 3));
  EXPECT_FALSE(v.IsEditable(*data, 1));
  // setData itself refuses a cell that is not editable, so the caption stays "KOB30".
  EXPECT_FALSE(Edit(form->VorlageModel(), program, 0, "renamed"));
  EXPECT_EQ(program->Record.Caption, "KOB30");
  EXPECT_TRUE(Edit(form->VorlageModel(), data, 0, "renamed"));
  EXPECT_EQ(data->Record.Caption, "renamed");

  TTreeNode* m = AddModule(QByteArray(6, '\1'));
  // Of module columns 0 to 5, only 2 (neuron ID) and 5 (data) are editable.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(form->ModuleModel()->IsEditable(*m, c), c == 2 || c == 5) << c;
}

// Plain test with no window. A time of exactly midnight shows only the short locale date; any
// other time shows the date, a space and then the time.
TEST(ReadDateColumn, LeavesOutMidnight) {
  const double midnight = DateTimeToReadDate(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
  const double afternoon = DateTimeToReadDate(QDateTime(QDate(2024, 3, 5), QTime(13, 14, 39)));
  EXPECT_EQ(FormatReadDate(midnight), QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
  EXPECT_TRUE(FormatReadDate(afternoon).startsWith(FormatReadDate(midnight) + ' '));
  EXPECT_TRUE(FormatReadDate(afternoon).contains("13:14:39"));
  // Whole days count in the integer part and the time of day in the fraction, so noon adds 0.5.
  EXPECT_DOUBLE_EQ(DateTimeToReadDate(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), 1.5);
}

TEST_F(Trees, FocusOnOtherKindsLeavesTheActiveTree) {
  TTreeNode* m = AddModule(QByteArray(6, '\1'));
  TTreeNode* root = AddTemplate(nullptr, nkProgramTemplateRoot, "Programm-Vorlagen ");
  TTreeNode* program = AddTemplate(root, nkProgramTemplate, "KOB30");
  TTreeNode* group = AddTemplate(nullptr, nkDataTemplateGroup, "g");
  TTreeNode* data = AddTemplate(group, nkDataTemplate, "t");
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  QTreeView* modules = Ui().ModuleTree();
  QTreeView* templates = Ui().TemplateTree();
  Ui().ClickNode(modules, m);
  EXPECT_EQ(Ui().ActiveTree(), modules);
  // Clicking a root, a program template or a group focuses that node in the template tree but
  // leaves the module tree active.
  for (TTreeNode* n : {root, program, group}) {
    Ui().ClickNode(templates, n);
    ASSERT_EQ(Ui().FocusedNode(templates), n);
    EXPECT_EQ(Ui().ActiveTree(), modules);
  }
  // Only a data template makes the template tree active, and the active tree is marked with a
  // #0000FF style sheet.
  Ui().ClickNode(templates, data);
  EXPECT_EQ(Ui().ActiveTree(), templates);
  EXPECT_TRUE(templates->styleSheet().contains("#0000FF"));
  EXPECT_FALSE(modules->styleSheet().contains("#0000FF"));
}

TEST_F(Trees, ActionsFollowTheActiveTree) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  // With no node focused, the read and delete actions are off.
  EXPECT_FALSE(Ui().Action("AReadData")->isEnabled());
  EXPECT_FALSE(Ui().Action("ADeleteNode")->isEnabled());
  TTreeNode* m = AddModule(QByteArray(6, '\1'));
  Ui().ClickNode(Ui().ModuleTree(), m);
  EXPECT_TRUE(Ui().Action("AReadData")->isEnabled());
  EXPECT_TRUE(Ui().Action("AWriteData")->isEnabled());
  EXPECT_TRUE(Ui().Action("ALabelDruck")->isEnabled());
  EXPECT_TRUE(Ui().Action("ADeleteNode")->isEnabled());
  // The settings name LPT port 3: no label printing.
  ASSERT_NO_FATAL_FAILURE(RestartWith("LPTPORT=3\r\n"));
  ASSERT_EQ(Ui().Settings().LptPort, 3);
  m = AddModule(QByteArray(6, '\1'));
  Ui().ClickNode(Ui().ModuleTree(), m);
  EXPECT_TRUE(Ui().Action("AReadData")->isEnabled());
  EXPECT_FALSE(Ui().Action("ALabelDruck")->isEnabled());

  TTreeNode* group = AddTemplate(nullptr, nkDataTemplateGroup, "g");
  TTreeNode* data = AddTemplate(group, nkDataTemplate, "t");
  // A focused data template allows delete but not read.
  Ui().ClickNode(Ui().TemplateTree(), data);
  EXPECT_FALSE(Ui().Action("AReadData")->isEnabled());
  EXPECT_TRUE(Ui().Action("ADeleteNode")->isEnabled());
}

TEST_F(Trees, DeleteAsksAndFocusesThePreviousNode) {
  TTreeNode* a = AddModule(QByteArray(6, '\1'));
  TTreeNode* b = AddModule(QByteArray(6, '\2'));
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  QTreeView* modules = Ui().ModuleTree();
  Ui().ClickNode(modules, b);

  // The answer set here is what the recorder returns to the next question; with No, both rows
  // stay.
  recorder.answer = IMessageSink::Answer::No;
  Ui().Trigger("ADeleteNode");
  EXPECT_EQ(form->ModuleModel()->rowCount(), 2);
  EXPECT_EQ(recorder.questions, QStringList{"Wollen Sie das selektierte Element wirklich löschen"});

  recorder.answer = IMessageSink::Answer::Yes;
  Ui().Trigger("ADeleteNode");
  ASSERT_EQ(form->ModuleModel()->rowCount(), 1);
  // After the delete, the node before the deleted one gets the focus, and the module tree stays
  // active.
  EXPECT_EQ(Ui().FocusedNode(modules), a);
  EXPECT_EQ(Ui().ActiveTree(), modules);

  Ui().Trigger("ADeleteNode");  // the only node
  EXPECT_EQ(form->ModuleModel()->rowCount(), 0);
  EXPECT_EQ(Ui().FocusedNode(modules), nullptr);
  EXPECT_FALSE(Ui().Action("ADeleteNode")->isEnabled());
}

TEST_F(Trees, DeletingTheFirstNodeLeavesNothingFocusedAndHidesTheEditors) {
  // TAV10101 modules have an editor page (tsTAV), which the focused module shows.
  TTreeNode* a = TMainFormTest::AddModule(QByteArray(6, '\1'), "TAV10101", QByteArray("\x02\x00\x14\x0C\x01\x00", 6));
  TTreeNode* b = TMainFormTest::AddModule(QByteArray(6, '\2'), "TAV10101", QByteArray("\x05\x00\x00\x0C\x00\x00", 6));
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  QTabWidget* pages = Ui().EditorPages();
  Ui().ClickNode(Ui().ModuleTree(), a);
  ASSERT_TRUE(Ui().PageShown("tsTAV"));

  // The first node has no previous node, so after the delete nothing is focused or selected, the
  // node actions turn off and every editor page is hidden.
  Ui().Trigger("ADeleteNode");
  ASSERT_EQ(form->ModuleModel()->rowCount(), 1);
  EXPECT_EQ(form->ModuleModel()->Root()->Children[0].get(), b);
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), nullptr);
  EXPECT_FALSE(Ui().ModuleTree()->selectionModel()->hasSelection());
  EXPECT_FALSE(Ui().Action("AReadData")->isEnabled());
  EXPECT_FALSE(Ui().Action("AWriteData")->isEnabled());
  EXPECT_FALSE(Ui().Action("ADeleteNode")->isEnabled());
  for (int tab = 0; tab < pages->count(); ++tab) EXPECT_FALSE(pages->isTabVisible(tab)) << tab;
  EXPECT_EQ(b->Record.Data, QByteArray("\x05\x00\x00\x0C\x00\x00", 6));  // never shown, never applied
}

// A question whose event loop handles the kernel's messages before the user answers.
class TQuestionWhileTheBusTalks : public TMessageRecorder {
 public:
  // The base recorder logs the question and picks the answer; meanwhile then runs before the
  // answer is returned, so the form sees the changes only after asking.
  Answer AskYesNo(const QString& text, const QString& caption) override {
    const Answer answer = TMessageRecorder::AskYesNo(text, caption);
    if (meanwhile) meanwhile();
    return answer;
  }
  // When empty, the class behaves like the plain recorder.
  std::function<void()> meanwhile;
};

// A service pin that arrives while the question is open replaces the tree's module, and the delete
// must not remove the new one.
TEST_F(Trees, AServicePinDuringTheQuestionThatClearsTheTreeDeletesNothing) {
  // Each service pin clears the module tree.
  ASSERT_NO_FATAL_FAILURE(RestartWith("SHOW_ONLY_1_MODULE=1\r\n"));
  ASSERT_TRUE(Ui().Settings().ShowOnly1Module);
  TTreeNode* a = AddModule(QByteArray(6, '\1'));
  Ui().ClickNode(Ui().ModuleTree(), a);
  TQuestionWhileTheBusTalks question;
  const QByteArray pressed = QByteArray::fromHex("05A100000099");
  question.meanwhile = [&] {
    // An identity report for the pressed neuron ID is queued, and DeliverAll hands it to the form
    // inside the question.
    kernel.Pending.append(TFakeKernel::IdentityReport(kEvServicePin, pressed, "KOP30105"));
    kernel.DeliverAll();
  };
  Ui().Trigger("ADeleteNode");
  ASSERT_EQ(question.questions.size(), 1);
  ASSERT_EQ(form->ModuleModel()->rowCount(), 1);
  // The one row left is the module of the service pin.
  EXPECT_EQ(form->ModuleModel()->Root()->Children[0]->Record.NeuronIdOrPath, pressed);
}

TEST_F(Trees, AReadThatFocusesAnotherNodeDuringTheQuestionDeletesNothing) {
  // KOP901 modules hold four bytes at 0100 hex.
  ASSERT_NO_FATAL_FAILURE(RestartWith({}, {{.Key = "KOP901", .Name = "KOP901", .Addresses = "$0100", .Sizes = "4"}}));
  const QByteArray neuronId(6, '\1');
  kernel.PutModule(neuronId, 0x0100, "\x01\x02\x03\x04");
  TTreeNode* a = AddModule(neuronId);
  TTreeNode* group = AddTemplate(nullptr, nkDataTemplateGroup, "g");
  TTreeNode* data = AddTemplate(group, nkDataTemplate, "t");
  // The user reads the module; its answers are still on their way when the user goes on to the
  // data template.
  Ui().ClickNode(Ui().ModuleTree(), a);
  Ui().Trigger("AReadData");
  // A pending kernel request shows that the read was really asked for; the wait gives up after 5
  // seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !kernel.Pending.isEmpty(); }, 5000)) << "no read was asked for";
  ASSERT_TRUE(form->ReadWrite()->Reading());
  // Focusing the data template makes the template tree active while the read is still running.
  Ui().ClickNode(Ui().TemplateTree(), data);
  ASSERT_EQ(Ui().ActiveTree(), Ui().TemplateTree());
  TQuestionWhileTheBusTalks question;
  // A completed read focuses its module and makes the module tree the active one.
  question.meanwhile = [&] {
    kernel.DeliverAll();
    // A failed ASSERT inside the lambda only leaves the lambda; the test itself goes on.
    ASSERT_EQ(a->Record.Data, QByteArray("\x01\x02\x03\x04"));
  };
  Ui().Trigger("ADeleteNode");
  EXPECT_EQ(form->ModuleModel()->rowCount(), 1);
  // Children[0] is group g, which keeps its data template.
  EXPECT_EQ(form->VorlageModel()->Root()->Children[0]->Children.size(), 1u);
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), a);
}

// The previous node is the node before it in tree order. For a node with a previous sibling, that
// is the sibling's last descendant (g2 gives t2). For the first child, it is the parent (t1 gives
// g1), and the first top-level node has none.
TEST_F(Trees, PreviousNodeIsTheLastDescendantOfThePreviousSibling) {
  TTreeNode* g1 = AddTemplate(nullptr, nkDataTemplateGroup, "g1");
  TTreeNode* t1 = AddTemplate(g1, nkDataTemplate, "t1");
  TTreeNode* t2 = AddTemplate(g1, nkDataTemplate, "t2");
  TTreeNode* g2 = AddTemplate(nullptr, nkDataTemplateGroup, "g2");
  EXPECT_EQ(form->VorlageModel()->PreviousNode(g2), t2);
  EXPECT_EQ(form->VorlageModel()->PreviousNode(t2), t1);
  EXPECT_EQ(form->VorlageModel()->PreviousNode(t1), g1);
  EXPECT_EQ(form->VorlageModel()->PreviousNode(g1), nullptr);
}

TEST_F(Trees, LookupsWalkInTreeOrder) {
  TTreeNode* g1 = AddTemplate(nullptr, nkDataTemplateGroup, "g1");
  TTreeNode* t1 = AddTemplate(g1, nkDataTemplate, "t1");
  SetProgramId(form->VorlageModel(), t1, "KOP301");
  TTreeNode* g2 = AddTemplate(nullptr, nkDataTemplateGroup, "g2");
  SetProgramId(form->VorlageModel(), g2, "KOP301");
  TTreeNode* t2 = AddTemplate(g2, nkDataTemplate, "t2");
  SetProgramId(form->VorlageModel(), t2, "KOP302");
  // The search walks in tree order, so the first data template, t1, is found before t2.
  EXPECT_EQ(FindNode_NodeType(*form->VorlageModel(), nkDataTemplate), t1);
  EXPECT_EQ(FindNode_NodeType_ProgId(*form->VorlageModel(), nkDataTemplateGroup, "KOP31105"), nullptr);
  // g2 stores "KOP301" and is found by "KOP30105" but not by "KOP31105". A lower-case query finds
  // nothing, not even t1.
  EXPECT_EQ(FindNode_NodeType_ProgId(*form->VorlageModel(), nkDataTemplateGroup, "KOP30105"), g2);
  EXPECT_EQ(FindNode_NodeType_ProgId(*form->VorlageModel(), nkDataTemplate, "kop30105"), nullptr);

  AddModule(QByteArray::fromHex("000102030405"));
  TTreeNode* b = AddModule(QByteArray::fromHex("0A0B0C0D0E0F"));
  EXPECT_EQ(FindNode_NeuronId(*form->ModuleModel(), QByteArray::fromHex("0A0B0C0D0E0F")), b);
  // The neuron ID must match in full: a five-byte prefix of b's ID finds nothing.
  EXPECT_EQ(FindNode_NeuronId(*form->ModuleModel(), QByteArray::fromHex("0A0B0C0D0E")), nullptr);
}

TEST_F(Trees, LongDataEditsInAGrownNode) {
  TTreeNode* n = AddModule(QByteArray(6, '\1'));
  // 31 bytes make data too long for a single-line editor.
  SetData(form->ModuleModel(), n, QByteArray(31, '\x11'));
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  QTreeView* tree = Ui().ModuleTree();
  const QModelIndex cell = form->ModuleModel()->IndexOf(n, 5);
  const int height = tree->visualRect(cell).height();
  // A click on the cell focuses the node, a second click opens the cell's editor.
  ASSERT_NO_FATAL_FAILURE(ClickCell(tree, n->Row(), 5));
  ASSERT_NO_FATAL_FAILURE(ClickCell(tree, n->Row(), 5));
  // A long value opens the multi-line editor, named TreeMultiLineEdit, instead of the usual one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return tree->findChild<QWidget*>("TreeMultiLineEdit") != nullptr; }, 5000))
      << "no cell editor opened";
  // Lets pending events run after the editor opens, before the checks measure the delegate and the
  // row.
  QCoreApplication::processEvents();
  auto* delegate = static_cast<TTreeEditDelegate*>(tree->itemDelegate());
  EXPECT_EQ(delegate->MultiLineIndex(), cell);
  EXPECT_NE(tree->findChild<QWidget*>("TreeMultiLineEdit"), nullptr);
  // While the long value is being edited, the cell's row is eight times its normal height.
  EXPECT_EQ(tree->visualRect(cell).height(), height * 8);
}
