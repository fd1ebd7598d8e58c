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
#include "UserInput.h"
#include "trees/TreeEditDelegate.h"

namespace {
const QString kHexOnly = QString::fromUtf8(
    "Sie können hier nur Hex-Daten (0-9,A-F) eingeben\nDie Änderungen werden nicht gespeichert !");

class Trees : public TMainFormTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartWindow()); }
  // KOP90 has no page in the editor control: the module data stays as typed.
  TTreeNode* AddModule(const QByteArray& neuronId, const QString& programId = "KOP90105") {
    TTreeNode* n = form->ModuleModel->AddChild();
    n->Record.Kind = nkModule;
    n->Record.NeuronIdOrPath = neuronId;
    n->Record.ProgramId = programId;
    return n;
  }
  TTreeNode* AddTemplate(TTreeNode* parent, int kind, const QString& caption) {
    TTreeNode* n = form->VorlageModel->AddChild(parent);
    n->Record.Kind = kind;
    n->Record.Caption = caption;
    return n;
  }
  bool Edit(TModuleTreeModel* model, TTreeNode* node, int column, const QString& text) {
    return model->setData(model->IndexOf(node, column), text, Qt::EditRole);
  }
};
}  // namespace

TEST_F(Trees, DataColumnTakesHexAndShowsItSpaced) {
  TTreeNode* n = AddModule(QByteArray(6, '\1'));
  EXPECT_TRUE(Edit(form->ModuleModel, n, 5, "0a 1B2c"));
  EXPECT_EQ(n->Record.Data, QByteArray("\x0A\x1B\x2C", 3));
  EXPECT_EQ(form->ModuleModel->CellText(*n, 5), "0A 1B 2C");
  EXPECT_EQ(form->ModuleModel->CellText(*n, 4), "3");

  EXPECT_TRUE(Edit(form->ModuleModel, n, 5, "ABC"));
  EXPECT_EQ(n->Record.Data, QByteArray("\xAB", 1));
  EXPECT_TRUE(recorder.messages.isEmpty());
}

// The user edits a cell as the platform offers it: a click on the cell focuses its node, a slow
// second click on the same cell opens its editor; the text typed there and Enter go into the node.
struct CellEditCase {
  const char* name;
  bool templateTree;
  int column;
  const char* typed;
  const char* expected;  // the record's field as hex
};
void PrintTo(const CellEditCase& c, std::ostream* os) { *os << c.name; }

class TreeCellEdit : public Trees, public ::testing::WithParamInterface<CellEditCase> {};

TEST_P(TreeCellEdit, ASecondClickOnACellOfTheFocusedNodeEditsThatCell) {
  const CellEditCase& c = GetParam();
  QTreeView* tree = c.templateTree ? form->VTVorlage : form->VTModule;
  TModuleTreeModel* model = c.templateTree ? form->VorlageModel : form->ModuleModel;
  TTreeNode* n = nullptr;
  if (c.templateTree) {
    n = AddTemplate(nullptr, nkDataTemplate, "Vorlage");
    n->Record.ProgramId = "KOP901";
  } else {
    n = AddModule(QByteArray(6, '\1'));
  }
  n->Record.Data = "\x01\x02";
  form->resize(1024, 768);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const int row = n->Row();
  ASSERT_NO_FATAL_FAILURE(ClickCell(tree, row, c.column));
  ASSERT_NO_FATAL_FAILURE(ClickCell(tree, row, c.column));
  QWidget* editor = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        editor = QApplication::focusWidget();
        return editor && editor != tree && tree->isAncestorOf(editor);
      },
      5000))
      << "no cell editor opened";
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  ASSERT_NO_FATAL_FAILURE(TypeIntoFocus(form.get(), QString::fromLatin1(c.typed) + '\r'));
  const QPointer<QWidget> open(editor);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 5000));
  const QByteArray& field = c.column == 2 && !c.templateTree ? n->Record.NeuronIdOrPath : n->Record.Data;
  EXPECT_EQ(field.toHex().toUpper(), QByteArray(c.expected));
  EXPECT_EQ(form->FocusedNode(tree), n);
  EXPECT_EQ(model->IndexOf(n, c.column), tree->currentIndex());
}

INSTANTIATE_TEST_SUITE_P(Trees, TreeCellEdit,
                         ::testing::Values(CellEditCase{"ModuleNeuronId", false, 2, "0A0B0C0D0E0F", "0A0B0C0D0E0F"},
                                           CellEditCase{"ModuleData", false, 5, "0a 1B2c", "0A1B2C"},
                                           CellEditCase{"DataTemplateData", true, 3, "33 44", "3344"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Trees, NonHexTextIsRefusedAndKeepsTheData) {
  TTreeNode* n = AddModule(QByteArray(6, '\1'));
  n->Record.Data = "\x01\x02";
  EXPECT_FALSE(Edit(form->ModuleModel, n, 5, "G1"));
  EXPECT_EQ(n->Record.Data, QByteArray("\x01\x02"));
  EXPECT_EQ(recorder.messages, QStringList{kHexOnly});
  EXPECT_FALSE(Edit(form->ModuleModel, n, 2, "zz"));
  EXPECT_EQ(n->Record.NeuronIdOrPath, QByteArray(6, '\1'));
}

TEST_F(Trees, ClearedDataLeavesNoBytes) {
  TTreeNode* m = AddModule(QByteArray(6, '\1'));
  m->Record.Data = "\x01";
  EXPECT_TRUE(Edit(form->ModuleModel, m, 5, ""));
  EXPECT_EQ(m->Record.DataLen(), 0);
  EXPECT_EQ(form->ModuleModel->CellText(*m, 4), "0");

  TTreeNode* group = AddTemplate(nullptr, nkDataTemplateGroup, "KOB30 Daten-Vorlagen");
  TTreeNode* t = AddTemplate(group, nkDataTemplate, "NeuronID: 010101010101 (klick to rename)");
  t->Record.Data = "\x05";
  EXPECT_EQ(form->VorlageModel->CellText(*t, 2), "1");
  EXPECT_TRUE(Edit(form->VorlageModel, t, 3, ""));
  EXPECT_EQ(form->VorlageModel->CellText(*t, 2), "");
}

TEST_F(Trees, NeuronIdColumnTakesBytesOfAnyNumber) {
  TTreeNode* n = AddModule(QByteArray(6, '\1'));
  EXPECT_TRUE(Edit(form->ModuleModel, n, 2, "0102"));
  EXPECT_EQ(n->Record.NeuronIdOrPath, QByteArray("\x01\x02"));
  EXPECT_EQ(form->ModuleModel->CellText(*n, 2), "0102");
}

TEST_F(Trees, EditableCellsByTreeAndKind) {
  TTreeNode* root = AddTemplate(nullptr, nkProgramTemplateRoot, "Programm-Vorlagen ");
  TTreeNode* program = AddTemplate(root, nkProgramTemplate, "KOB30");
  TTreeNode* group = AddTemplate(nullptr, nkDataTemplateGroup, "KOB30 Daten-Vorlagen");
  TTreeNode* data = AddTemplate(group, nkDataTemplate, "t");
  const TModuleTreeModel& v = *form->VorlageModel;
  EXPECT_FALSE(v.IsEditable(*program, 0));
  EXPECT_FALSE(v.IsEditable(*root, 0));
  EXPECT_TRUE(v.IsEditable(*group, 0));
  EXPECT_TRUE(v.IsEditable(*data, 0));
  EXPECT_TRUE(v.IsEditable(*data, 3));
  EXPECT_FALSE(v.IsEditable(*group, 3));
  EXPECT_FALSE(v.IsEditable(*data, 1));
  EXPECT_FALSE(Edit(form->VorlageModel, program, 0, "renamed"));
  EXPECT_EQ(program->Record.Caption, "KOB30");
  EXPECT_TRUE(Edit(form->VorlageModel, data, 0, "renamed"));
  EXPECT_EQ(data->Record.Caption, "renamed");

  TTreeNode* m = AddModule(QByteArray(6, '\1'));
  for (int c = 0; c < 6; ++c) EXPECT_EQ(form->ModuleModel->IsEditable(*m, c), c == 2 || c == 5) << c;
}

TEST(ReadDateColumn, LeavesOutMidnight) {
  const double midnight = DateTimeToReadDate(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
  const double afternoon = DateTimeToReadDate(QDateTime(QDate(2024, 3, 5), QTime(13, 14, 39)));
  EXPECT_EQ(FormatReadDate(midnight), QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
  EXPECT_TRUE(FormatReadDate(afternoon).startsWith(FormatReadDate(midnight) + ' '));
  EXPECT_TRUE(FormatReadDate(afternoon).contains("13:14:39"));
  EXPECT_DOUBLE_EQ(DateTimeToReadDate(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), 1.5);
}

TEST_F(Trees, FocusOnOtherKindsLeavesTheActiveTree) {
  TTreeNode* m = AddModule(QByteArray(6, '\1'));
  TTreeNode* root = AddTemplate(nullptr, nkProgramTemplateRoot, "Programm-Vorlagen ");
  TTreeNode* program = AddTemplate(root, nkProgramTemplate, "KOB30");
  TTreeNode* group = AddTemplate(nullptr, nkDataTemplateGroup, "g");
  TTreeNode* data = AddTemplate(group, nkDataTemplate, "t");
  form->VTModule->setCurrentIndex(form->ModuleModel->IndexOf(m));
  EXPECT_EQ(form->ActiveTree, form->VTModule);
  for (TTreeNode* n : {root, program, group}) {
    form->VTVorlage->setCurrentIndex(form->VorlageModel->IndexOf(n));
    EXPECT_EQ(form->ActiveTree, form->VTModule);
  }
  form->VTVorlage->setCurrentIndex(form->VorlageModel->IndexOf(data));
  EXPECT_EQ(form->ActiveTree, form->VTVorlage);
  EXPECT_TRUE(form->VTVorlage->styleSheet().contains("#0000FF"));
  EXPECT_FALSE(form->VTModule->styleSheet().contains("#0000FF"));
}

TEST_F(Trees, ActionsFollowTheActiveTree) {
  EXPECT_FALSE(form->AReadData->isEnabled());
  EXPECT_FALSE(form->ADeleteNode->isEnabled());
  TTreeNode* m = AddModule(QByteArray(6, '\1'));
  form->VTModule->setCurrentIndex(form->ModuleModel->IndexOf(m));
  EXPECT_TRUE(form->AReadData->isEnabled());
  EXPECT_TRUE(form->AWriteData->isEnabled());
  EXPECT_TRUE(form->ALabelDruck->isEnabled());
  EXPECT_TRUE(form->ADeleteNode->isEnabled());
  form->Settings.LptPort = 3;
  form->ActionListUpdate();
  EXPECT_FALSE(form->ALabelDruck->isEnabled());

  TTreeNode* group = AddTemplate(nullptr, nkDataTemplateGroup, "g");
  TTreeNode* data = AddTemplate(group, nkDataTemplate, "t");
  form->VTVorlage->setCurrentIndex(form->VorlageModel->IndexOf(data));
  EXPECT_FALSE(form->AReadData->isEnabled());
  EXPECT_TRUE(form->ADeleteNode->isEnabled());
}

TEST_F(Trees, DeleteAsksAndFocusesThePreviousNode) {
  TTreeNode* a = AddModule(QByteArray(6, '\1'));
  TTreeNode* b = AddModule(QByteArray(6, '\2'));
  form->VTModule->setCurrentIndex(form->ModuleModel->IndexOf(b));

  recorder.answer = IMessageSink::Answer::No;
  form->ADeleteNode->trigger();
  EXPECT_EQ(form->ModuleModel->rowCount(), 2);
  EXPECT_EQ(recorder.questions, QStringList{"Wollen Sie das selektierte Element wirklich löschen"});

  recorder.answer = IMessageSink::Answer::Yes;
  form->ADeleteNode->trigger();
  ASSERT_EQ(form->ModuleModel->rowCount(), 1);
  EXPECT_EQ(form->FocusedNode(form->VTModule), a);
  EXPECT_EQ(form->ActiveTree, form->VTModule);

  form->ADeleteNode->trigger();  // the only node
  EXPECT_EQ(form->ModuleModel->rowCount(), 0);
  EXPECT_EQ(form->FocusedNode(form->VTModule), nullptr);
  EXPECT_FALSE(form->ADeleteNode->isEnabled());
}

TEST_F(Trees, DeletingTheFirstNodeLeavesNothingFocusedAndHidesTheEditors) {
  TTreeNode* a = AddModule(QByteArray(6, '\1'));
  a->Record.Data = QByteArray("\x02\x00\x14\x0C\x01\x00", 6);
  a->Record.ProgramId = "TAV10101";
  TTreeNode* b = AddModule(QByteArray(6, '\2'));
  b->Record.Data = QByteArray("\x05\x00\x00\x0C\x00\x00", 6);
  b->Record.ProgramId = "TAV10101";
  form->VTModule->setCurrentIndex(form->ModuleModel->IndexOf(a));
  ASSERT_TRUE(form->pgcEditor->isTabVisible(form->pgcEditor->indexOf(form->tsTAV)));

  form->ADeleteNode->trigger();
  ASSERT_EQ(form->ModuleModel->rowCount(), 1);
  EXPECT_EQ(form->ModuleModel->Root()->Children[0].get(), b);
  EXPECT_EQ(form->FocusedNode(form->VTModule), nullptr);
  EXPECT_FALSE(form->VTModule->selectionModel()->hasSelection());
  EXPECT_FALSE(form->AReadData->isEnabled());
  EXPECT_FALSE(form->AWriteData->isEnabled());
  EXPECT_FALSE(form->ADeleteNode->isEnabled());
  for (int tab = 0; tab < form->pgcEditor->count(); ++tab) EXPECT_FALSE(form->pgcEditor->isTabVisible(tab)) << tab;
  EXPECT_EQ(b->Record.Data, QByteArray("\x05\x00\x00\x0C\x00\x00", 6));  // never shown, never applied
}

// A question whose event loop handles the kernel's messages before the user answers.
class TQuestionWhileTheBusTalks : public TMessageRecorder {
 public:
  Answer AskYesNo(const QString& text, const QString& caption) override {
    const Answer answer = TMessageRecorder::AskYesNo(text, caption);
    if (meanwhile) meanwhile();
    return answer;
  }
  std::function<void()> meanwhile;
};

TEST_F(Trees, AServicePinDuringTheQuestionThatClearsTheTreeDeletesNothing) {
  form->Settings.ShowOnly1Module = true;
  TTreeNode* a = AddModule(QByteArray(6, '\1'));
  form->VTModule->setCurrentIndex(form->ModuleModel->IndexOf(a));
  TQuestionWhileTheBusTalks question;
  const QByteArray pressed = QByteArray::fromHex("05A100000099");
  const QByteArray report = TFakeKernel::IdentityReport(kEvServicePin, pressed, "KOP30105");
  question.meanwhile = [&] { form->OnKernelEvent(report.constData()); };
  form->ADeleteNode->trigger();
  ASSERT_EQ(question.questions.size(), 1);
  ASSERT_EQ(form->ModuleModel->rowCount(), 1);
  EXPECT_EQ(form->ModuleModel->Root()->Children[0]->Record.NeuronIdOrPath, pressed);
}

TEST_F(Trees, AReadThatFocusesAnotherNodeDuringTheQuestionDeletesNothing) {
  TTreeNode* a = AddModule(QByteArray(6, '\1'));
  TTreeNode* group = AddTemplate(nullptr, nkDataTemplateGroup, "g");
  TTreeNode* data = AddTemplate(group, nkDataTemplate, "t");
  form->VTVorlage->setCurrentIndex(form->VorlageModel->IndexOf(data));
  ASSERT_EQ(form->ActiveTree, form->VTVorlage);
  TQuestionWhileTheBusTalks question;
  // A completed read focuses its module and makes the module tree the active one.
  question.meanwhile = [&] { form->SetActiveTree(form->VTModule, a); };
  form->ADeleteNode->trigger();
  EXPECT_EQ(form->ModuleModel->rowCount(), 1);
  EXPECT_EQ(form->VorlageModel->Root()->Children[0]->Children.size(), 1u);
  EXPECT_EQ(form->FocusedNode(form->VTModule), a);
}

TEST_F(Trees, PreviousNodeIsTheLastDescendantOfThePreviousSibling) {
  TTreeNode* g1 = AddTemplate(nullptr, nkDataTemplateGroup, "g1");
  TTreeNode* t1 = AddTemplate(g1, nkDataTemplate, "t1");
  TTreeNode* t2 = AddTemplate(g1, nkDataTemplate, "t2");
  TTreeNode* g2 = AddTemplate(nullptr, nkDataTemplateGroup, "g2");
  EXPECT_EQ(form->VorlageModel->PreviousNode(g2), t2);
  EXPECT_EQ(form->VorlageModel->PreviousNode(t2), t1);
  EXPECT_EQ(form->VorlageModel->PreviousNode(t1), g1);
  EXPECT_EQ(form->VorlageModel->PreviousNode(g1), nullptr);
}

TEST_F(Trees, LookupsWalkInTreeOrder) {
  TTreeNode* g1 = AddTemplate(nullptr, nkDataTemplateGroup, "g1");
  TTreeNode* t1 = AddTemplate(g1, nkDataTemplate, "t1");
  t1->Record.ProgramId = "KOP301";
  TTreeNode* g2 = AddTemplate(nullptr, nkDataTemplateGroup, "g2");
  g2->Record.ProgramId = "KOP301";
  TTreeNode* t2 = AddTemplate(g2, nkDataTemplate, "t2");
  t2->Record.ProgramId = "KOP302";
  EXPECT_EQ(FindNode_NodeType(*form->VorlageModel, nkDataTemplate), t1);
  EXPECT_EQ(FindNode_NodeType_ProgId(*form->VorlageModel, nkDataTemplateGroup, "KOP31105"), nullptr);
  EXPECT_EQ(FindNode_NodeType_ProgId(*form->VorlageModel, nkDataTemplateGroup, "KOP30105"), g2);
  EXPECT_EQ(FindNode_NodeType_ProgId(*form->VorlageModel, nkDataTemplate, "kop30105"), nullptr);

  AddModule(QByteArray::fromHex("000102030405"));
  TTreeNode* b = AddModule(QByteArray::fromHex("0A0B0C0D0E0F"));
  EXPECT_EQ(FindNode_NeuronId(*form->ModuleModel, QByteArray::fromHex("0A0B0C0D0E0F")), b);
  EXPECT_EQ(FindNode_NeuronId(*form->ModuleModel, QByteArray::fromHex("0A0B0C0D0E")), nullptr);
}

TEST_F(Trees, LongDataEditsInAGrownNode) {
  TTreeNode* n = AddModule(QByteArray(6, '\1'));
  n->Record.Data = QByteArray(31, '\x11');
  form->show();
  const QModelIndex cell = form->ModuleModel->IndexOf(n, 5);
  const int height = form->VTModule->visualRect(cell).height();
  form->VTModule->setCurrentIndex(cell);
  form->VTModule->edit(cell);
  QCoreApplication::processEvents();
  auto* delegate = static_cast<TTreeEditDelegate*>(form->VTModule->itemDelegate());
  EXPECT_EQ(delegate->MultiLineIndex(), cell);
  EXPECT_NE(form->VTModule->findChild<QWidget*>("TreeMultiLineEdit"), nullptr);
  EXPECT_EQ(form->VTModule->visualRect(cell).height(), height * 8);
}
