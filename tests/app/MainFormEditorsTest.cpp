// The main window's editors: the hosted editor control (page choice, the data it reports) and the
// main window's own TAV and NEF/MOZ pages. The control is the tests' variant of the library, which
// serves the type codes TST01 and TST02; a recording stand-in in front of it lists the calls.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTabWidget>
#include <QTranslator>
#include <QTreeView>
#include <optional>
#include <utility>
#include <vector>

#include "UserInput.h"
#include "AF_TRXEdit_TLB.h"
#include "widgets/CheckListBox.h"
#include "widgets/RadioGroup.h"
#include "FakeKernel.h"
#include "kernel/KernelRequests.h"
#include "pages/KowPanel.h"
#include "pages/PyrPanel.h"
#include "MainFormTest.h"
#include "trees/ModuleTree.h"
#include "ProgramEntry.h"
#include "RecordingControl.h"

namespace {
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

const QByteArray kNid = QByteArray::fromHex("05A100081828");

// Colours of the types in the catalogue (COLORREF 0x00BBGGRR).
constexpr int kTavColor = 0x00336699;
constexpr int kTstColor = 0x00123456;

class Editors : public TMainFormTest {
 protected:
  void SetUp() override {
    // A class registry of this test's own, holding the tests' variant of the control library.
    savedRegistry = qgetenv("TELVAR_COM_REGISTRY");
    qputenv("TELVAR_COM_REGISTRY", dir.path("com-registry.ini").toLocal8Bit());
    ASSERT_TRUE(RegisterControlLibrary(QStringLiteral(TELVAR_TEST_PAGES_LIBRARY)));

    std::vector<TTestType> types;
    for (const auto& [key, color] : {std::pair{"TAV101", kTavColor}, {"TAV131", kTavColor}, {"NEF001", 0x00FF00},
                                     {"MOZ001", 0x00FF00}, {"TST011", kTstColor}, {"KOP501", 0xFF},
                                     {"PYR301", 0xFF}, {"KOW011", 0xFF}})
      types.push_back({.Key = key, .Name = QByteArray("Typ ") + key, .Addresses = "0", .Sizes = "6",
                       .More = "COLOR=" + QByteArray::number(color) + "\r\n"});
    ASSERT_TRUE(WriteTypeCatalogue(dir.path(), "[DEFAULT]\r\n", types));

    // The window on the tests' variant of the control library.
    QString error;
    form = TMainForm::Create(dir.path() + '/', "DE", &error, {&kernel, &ports, TELVAR_TEST_PAGES_LIBRARY});
    ASSERT_TRUE(form) << error.toStdString();
    // The recording stand-in takes the control's place; the control's window stays where it is.
    control = new TRecordingControl(form->TREdit->ControlInterface());
    form->TREdit = std::make_unique<AF_TRXEdit_TLB::TActiveForm_TRXEdit>(control);
    control->Release();  // the wrapper holds it now
    form->ConnectEditorControl();
  }
  void TearDown() override {
    TMainFormTest::TearDown();
    qputenv("TELVAR_COM_REGISTRY", savedRegistry);
  }

  TTreeNode* AddTemplate(int kind, const QString& programId, const QByteArray& data = {}) {
    TTreeNode* n = form->VorlageModel->AddChild();
    n->Record.Kind = kind;
    n->Record.ProgramId = programId;
    n->Record.Data = data;
    return n;
  }
  // Focuses a node as a click in its tree does.
  void Focus(QTreeView* tree, TTreeNode* node) {
    tree->setCurrentIndex(static_cast<TModuleTreeModel*>(tree->model())->IndexOf(node));
  }
  bool Shown(QWidget* page) const { return form->pgcEditor->isTabVisible(form->pgcEditor->indexOf(page)); }
  QString Caption(QWidget* page) const { return form->pgcEditor->tabText(form->pgcEditor->indexOf(page)); }
  QList<QWidget*> ShownPages() const {
    QList<QWidget*> shown;
    for (QWidget* p : {form->tsTAV, form->tsPYR, form->tsNEF, form->tsKOW, form->tsEditorFrame})
      if (Shown(p)) shown << p;
    return shown;
  }
  // The items of a check list that are checked.
  static QList<int> CheckedItems(const TCheckListBox* list) {
    QList<int> items;
    for (int i = 0; i < list->Count(); ++i)
      if (list->Checked(i)) items << i;
    return items;
  }
  // The up-down of the TST01 editor in the control's window.
  QSpinBox* UpDownOfTst01() const {
    QWidget* frame = form->TREditWidget->findChild<QWidget*>("FrameTST011");
    return frame ? frame->findChild<QSpinBox*>("udTest") : nullptr;
  }
  // The controls of the own pages, by their object names.
  QWidget* pnl_TAV() const { return NamedControl<QWidget>(*form, "pnl_TAV"); }
  TRadioGroup* rgTavTyp() const { return NamedControl<TRadioGroup>(*form, "rgTavTyp"); }
  QWidget* pnl_tavnormal() const { return NamedControl<QWidget>(*form, "pnl_tavnormal"); }
  QLabel* Label18() const { return NamedControl<QLabel>(*form, "Label18"); }
  TCheckListBox* clbHostQPX() const { return NamedControl<TCheckListBox>(*form, "clbHostQPX"); }
  TCheckListBox* clbSignalBase() const { return NamedControl<TCheckListBox>(*form, "clbSignalBase"); }
  QWidget* pnl_NEF() const { return NamedControl<QWidget>(*form, "pnl_NEF"); }
  TCheckListBox* clbNEF_QPX() const { return NamedControl<TCheckListBox>(*form, "clbNEF_QPX"); }
  QStringList EditorCalls() const {
    QStringList calls;
    for (const QString& c : control->Calls)
      if (c.startsWith("Editor_")) calls << c;
    return calls;
  }

  QByteArray savedRegistry;
  TRecordingControl* control = nullptr;
};

// ---- Choosing the editor page ----

TEST_F(Editors, ServedTypeShowsOnlyTheControlsPage) {
  EXPECT_TRUE(form->SetEditor("TST01105"));
  EXPECT_EQ(control->Count("Editor_Supported TST01"), 5);
  EXPECT_EQ(control->Count("Editor_Activate TST01"), 1);
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form->tsEditorFrame});
  EXPECT_EQ(Caption(form->tsEditorFrame), "Editor TST01");
  // The control takes the type's colour from the catalogue (type key TST011).
  EXPECT_EQ(form->TREdit->get_Color(), OLE_COLOR(kTstColor));
}

TEST_F(Editors, CodeNobodyServesHidesEveryPage) {
  ASSERT_TRUE(form->SetEditor("TAV101"));
  EXPECT_FALSE(form->SetEditor("XYZ99101"));
  EXPECT_TRUE(ShownPages().isEmpty());
  EXPECT_EQ(control->Count("Editor_Activate"), 0);
  ASSERT_TRUE(form->SetEditor("TST011"));
  EXPECT_FALSE(form->SetEditor(""));
  EXPECT_TRUE(ShownPages().isEmpty());
}

struct PageCase {
  const char* id;
  QWidget* TMainForm::*page;
  const char* caption;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.id; }

class EditorPages : public Editors, public ::testing::WithParamInterface<PageCase> {};

TEST_P(EditorPages, OwnPageOfTheType) {
  const PageCase& c = GetParam();
  EXPECT_TRUE(form->SetEditor(c.id));
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form.get()->*c.page});
  EXPECT_EQ(Caption(form.get()->*c.page), QString::fromUtf8(c.caption));
  EXPECT_EQ(control->Count("Editor_Supported"), 5);
  EXPECT_EQ(control->Count("Editor_Activate"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorPages,
                         ::testing::Values(PageCase{"TAV101", &TMainForm::tsTAV, "Editor (TAV)"},
                                           PageCase{"TAV131", &TMainForm::tsTAV, "Editor (TAV)"},
                                           PageCase{"PYR301", &TMainForm::tsPYR, "Editor (PYR30)"},
                                           PageCase{"NEF001", &TMainForm::tsNEF, "Editor (NEF)"},
                                           PageCase{"MOZ001", &TMainForm::tsNEF, "Editor (MOZ)"},
                                           PageCase{"KOW011", &TMainForm::tsKOW, "Editor (KOW)"}));

TEST_F(Editors, FloorTextStaysVisibleAfterKop50) {
  // The tests' control serves no KOP50: the stand-in answers for it.
  control->AlsoServes << "KOP50";
  form->TREdit->set_FloorTextVisible(VARIANT_FALSE);
  control->Calls.clear();
  form->SetEditor("KOP50101");
  EXPECT_NE(form->TREdit->get_FloorTextVisible(), VARIANT_FALSE);
  form->SetEditor("TST01101");
  form->SetEditor("TAV10101");
  form->SetEditor("");
  EXPECT_NE(form->TREdit->get_FloorTextVisible(), VARIANT_FALSE);
  EXPECT_EQ(control->Count(QStringLiteral("put %1").arg(DISPID_FloorTextVisible)), 1);
}

TEST_F(Editors, FailureOfTheControlIsRaised) {
  control->FailOn = "Editor_Activate";
  EXPECT_THROW(form->SetEditor("TST01101"), AF_TRXEdit_TLB::EOleException);
  control->FailOn = "Editor_InitializeDataBin";
  TTreeNode* n = AddModule(kNid, "TST01101", Bytes({1, 5}));
  EXPECT_THROW(form->InitPanel(form->VTModule, n), AF_TRXEdit_TLB::EOleException);
}

// ---- The control's data ----

TEST_F(Editors, ServedNodeIsLoadedIntoTheControlAndTakesItsReport) {
  TTreeNode* n = AddModule(kNid, "TST01101", Bytes({1}));
  control->Calls.clear();
  Focus(form->VTModule, n);
  // The control is asked once and its editor activated once, before it gets the data. The control
  // normalised the data: it is loaded again with what the node then holds, so it shows what a write
  // sends.
  const QStringList expected{"Editor_Supported TST01", "Editor_Activate TST01", "Editor_InitializeDataBin 1",
                             "Editor_InitializeDataBin 2"};
  EXPECT_EQ(EditorCalls(), expected);
  // The control read the missing byte as 0 and reported its whole record back into the node.
  EXPECT_EQ(n->Record.Data, Bytes({1, 0}));
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form->tsEditorFrame});
  EXPECT_EQ(form->ModuleModel->CellText(*n, 5), "01 00");
}

TEST_F(Editors, ShowingANodeAsksTheControlOnce) {
  TTreeNode* tav = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  TTreeNode* empty = AddModule(kNid, "TST01101", {});
  control->Calls.clear();
  Focus(form->VTModule, tav);
  EXPECT_EQ(EditorCalls(), QStringList{"Editor_Supported TAV10"});
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form->tsTAV});
  control->Calls.clear();
  Focus(form->VTModule, empty);
  EXPECT_EQ(EditorCalls(),
            (QStringList{"Editor_Supported TST01", "Editor_Activate TST01", "Editor_InitializeDataBin 0"}));
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form->tsEditorFrame});
}

TEST_F(Editors, ServedNodeWithoutDataShowsTheEditorClearedAndStaysEmpty) {
  TTreeNode* full = AddModule(kNid, "TST01101", Bytes({0xFF, 9}));
  TTreeNode* empty = AddModule(kNid, "TST01101", {});
  Focus(form->VTModule, full);
  control->Calls.clear();
  Focus(form->VTModule, empty);
  EXPECT_EQ(control->Count("Editor_InitializeDataBin 0"), 1);
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form->tsEditorFrame});
  EXPECT_TRUE(empty->Record.Data.isEmpty());
  EXPECT_EQ(UpDownOfTst01()->value(), 0);  // not the 9 of the module before
  // An edit then stores the editor's record, with nothing of the module before.
  UpDownOfTst01()->stepBy(1);
  EXPECT_EQ(empty->Record.Data, Bytes({0, 1}));
  EXPECT_EQ(full->Record.Data, Bytes({0xFF, 9}));
}

TEST_F(Editors, EditInTheControlGoesToTheFocusedNode) {
  TTreeNode* n = AddModule(kNid, "TST01101", Bytes({1, 5}));
  Focus(form->VTModule, n);
  QSpinBox* upDown = UpDownOfTst01();
  ASSERT_TRUE(upDown);
  upDown->stepBy(1);
  EXPECT_EQ(n->Record.Data, Bytes({1, 6}));
}

TEST_F(Editors, EditInTheControlWithAProgramTemplateFocusedChangesNoNode) {
  TTreeNode* data = AddTemplate(nkDataTemplate, "TST011", Bytes({1, 5}));
  TTreeNode* program = AddTemplate(nkProgramTemplate, "TST01-101");
  Focus(form->VTVorlage, data);
  Focus(form->VTVorlage, program);
  ASSERT_EQ(form->ActiveTree, form->VTVorlage);
  UpDownOfTst01()->stepBy(1);
  EXPECT_EQ(data->Record.Data, Bytes({1, 5}));
  EXPECT_TRUE(program->Record.Data.isEmpty());
}

TEST_F(Editors, LoadOfANodeThatIsNotFocusedReportsIntoThatNode) {
  TTreeNode* focused = AddModule(kNid, "TST01101", Bytes({1, 5}));
  TTreeNode* other = AddTemplate(nkDataTemplate, "TST011", Bytes({3}));
  Focus(form->VTModule, focused);
  form->InitPanel(form->VTVorlage, other);
  EXPECT_EQ(other->Record.Data, Bytes({3, 0}));
  EXPECT_EQ(focused->Record.Data, Bytes({1, 5}));
}

TEST_F(Editors, HexDataWithoutActiveTreeIsIgnored) {
  TTreeNode* n = AddModule(kNid, "TST01101", Bytes({1, 5}));
  form->ActiveTree = nullptr;
  form->TREditHexData(form->TREdit.get(), "0102");
  EXPECT_EQ(n->Record.Data, Bytes({1, 5}));
  // Direct stores take modules and data templates only.
  TTreeNode* program = AddTemplate(nkProgramTemplate, "TST01-101");
  form->SetNodeDataFromHex(form->VTVorlage, program, "0102");
  EXPECT_TRUE(program->Record.Data.isEmpty());
  form->SetNodeDataFromHex(form->VTModule, n, "0A0B0C");
  EXPECT_EQ(n->Record.Data, Bytes({0x0A, 0x0B, 0x0C}));
}

// ---- "Keine Editoren verwenden" and the tree's actions ----

TEST_F(Editors, NoEditorsHidesAndRestoresTheEditor) {
  TTreeNode* tav = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  TTreeNode* tst = AddModule(kNid, "TST01101", Bytes({1, 5}));
  Focus(form->VTModule, tav);
  ASSERT_TRUE(form->miNoEditors->isEnabled());
  form->miNoEditors->trigger();
  ASSERT_TRUE(form->miNoEditors->isChecked());
  EXPECT_TRUE(ShownPages().isEmpty());
  Focus(form->VTModule, tst);
  EXPECT_TRUE(ShownPages().isEmpty());
  // No page applies while the editors are off.
  form->ApplyPanel(form->VTModule, tst);
  EXPECT_EQ(tst->Record.Data, Bytes({1, 5}));
  form->miNoEditors->trigger();
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form->tsEditorFrame});
  Focus(form->VTModule, tav);
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form->tsTAV});
}

TEST_F(Editors, ProgramTemplateLeavesThePage) {
  TTreeNode* tav = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  TTreeNode* program = AddTemplate(nkProgramTemplate, "TST01-101");
  Focus(form->VTModule, tav);
  control->Calls.clear();
  form->InitPanel(form->VTVorlage, program);
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form->tsTAV});
  EXPECT_TRUE(EditorCalls().isEmpty());
}

TEST_F(Editors, DeletingTheOnlyNodeHidesTheEditors) {
  TTreeNode* tav = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  Focus(form->VTModule, tav);
  ASSERT_EQ(ShownPages(), QList<QWidget*>{form->tsTAV});
  form->ADeleteNodeExecute();
  EXPECT_EQ(form->ModuleModel->rowCount(), 0);
  EXPECT_TRUE(ShownPages().isEmpty());
}

TEST_F(Editors, AcceptedTreeEditFillsTheEditorsAgain) {
  TTreeNode* tav = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  Focus(form->VTModule, tav);
  ASSERT_TRUE(form->ModuleModel->setData(form->ModuleModel->IndexOf(tav, 5), "05 00 38 0C 01 00", Qt::EditRole));
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{5});
  EXPECT_EQ(CheckedItems(clbSignalBase()), QList<int>{4});
}

// ---- The TAV page ----

TEST_F(Editors, TavPageTextsAndItems) {
  // The pages are built when they are first shown.
  Focus(form->VTModule, AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0})));
  Focus(form->VTModule, AddModule(kNid, "NEF00101", Bytes({1})));
  EXPECT_EQ(rgTavTyp()->title(), " TAV-Typ : ");
  EXPECT_EQ(rgTavTyp()->ItemText(0), "TAV Normal (E/A-Erweiterung)");
  EXPECT_EQ(rgTavTyp()->ItemText(1), "TAV ASV (Aufsetzvorrichtung)");
  EXPECT_EQ(Label18()->text(), "Signal Base Address:");
  ASSERT_TRUE(pnl_tavnormal()->findChild<QLabel*>("Label17"));
  EXPECT_EQ(pnl_tavnormal()->findChild<QLabel*>("Label17")->text(), "Host-QPX :");
  const QStringList letters{" QPX A", " QPX B", " QPX C", " QPX D", " QPX E", " QPX F ", " QPX G", " QPX H"};
  const QStringList bases{"   8 - 19", " 20 - 31", " 32 - 43", " 44 - 55", " 56 - 67", " 68 - 79"};
  for (TCheckListBox* list : {clbHostQPX(), clbNEF_QPX()}) {
    ASSERT_EQ(list->Count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list->ItemText(i), letters[i]);
  }
  ASSERT_EQ(clbSignalBase()->Count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(clbSignalBase()->ItemText(i), bases[i]);
  EXPECT_EQ(pnl_NEF()->findChild<QLabel*>("Label19")->text(), "QPX :");
  EXPECT_TRUE(form->findChild<QWidget*>("pnl_TAV"));
}

TEST(EditorTexts, EnglishLibraryKeepsTheBlanksOfThePageTexts) {
  QTranslator english;
  ASSERT_TRUE(english.load(BuiltProgramFolder() + "telvarcenter.eng"));
  EXPECT_EQ(english.translate("TTavPage", " TAV-Typ : "), " TAV type : ");
  EXPECT_EQ(english.translate("TTavPage", "TAV ASV (Aufsetzvorrichtung)"), "TAV ASV (levelling device)");
  EXPECT_EQ(english.translate("TNefPage", "QPX :"), "QPX :");
}

TEST_F(Editors, Tav10ShowsItsRecordAndAsvAppliesAtOnce) {
  TTreeNode* n = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  Focus(form->VTModule, n);
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form->tsTAV});
  EXPECT_FALSE(rgTavTyp()->isHidden());
  EXPECT_EQ(rgTavTyp()->ItemIndex(), 0);
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{2});
  EXPECT_EQ(CheckedItems(clbSignalBase()), QList<int>{1});
  EXPECT_FALSE(clbSignalBase()->isHidden());
  EXPECT_EQ(pnl_TAV()->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));

  rgTavTyp()->Button(1)->click();
  EXPECT_EQ(n->Record.Data, Bytes({2, 0, 0, 0x0C, 0, 0}));
  EXPECT_TRUE(clbSignalBase()->isHidden());
  EXPECT_TRUE(Label18()->isHidden());
}

TEST_F(Editors, Tav10FromAsvToNormalWithoutBase) {
  TTreeNode* n = AddModule(kNid, "TAV10101", Bytes({2, 0, 0, 0x0C, 0, 0}));
  Focus(form->VTModule, n);
  ASSERT_EQ(rgTavTyp()->ItemIndex(), 1);
  EXPECT_TRUE(CheckedItems(clbSignalBase()).isEmpty());
  rgTavTyp()->Button(0)->click();
  EXPECT_EQ(n->Record.Data, Bytes({2, 0, 0, 0x0C, 1, 0}));
  EXPECT_FALSE(clbSignalBase()->isHidden());
  ClickCheckBox(clbSignalBase(), 3);  // " 44 - 55"
  EXPECT_EQ(n->Record.Data, Bytes({2, 0, 0x2C, 0x0C, 1, 0}));
}

TEST_F(Editors, SingleChoiceKeepsExactlyTheClickedItem) {
  TTreeNode* n = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  Focus(form->VTModule, n);
  ClickCheckBox(clbHostQPX(), 6);
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{6});
  EXPECT_EQ(n->Record.Data, Bytes({6, 0, 0x14, 0x0C, 1, 0}));
  // A second click on the checked item leaves it checked.
  ClickCheckBox(clbHostQPX(), 6);
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{6});
  EXPECT_EQ(n->Record.Data, Bytes({6, 0, 0x14, 0x0C, 1, 0}));
}

TEST_F(Editors, UsersKeyOnALetterChecksItAlone) {
  TTreeNode* n = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  Focus(form->VTModule, n);
  PickAndPressSpace(clbHostQPX(), 4);
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{4});
  EXPECT_EQ(n->Record.Data, Bytes({4, 0, 0x14, 0x0C, 1, 0}));
}

TEST_F(Editors, Tav13AfterTav10ShowsFiveBasesAndBackSix) {
  TTreeNode* asv = AddModule(kNid, "TAV10101", Bytes({1, 0, 0, 0x0C, 0, 0}));
  TTreeNode* tav13 = AddModule(kNid, "TAV13101", Bytes({0x38, 4}));
  Focus(form->VTModule, asv);
  ASSERT_EQ(clbSignalBase()->Count(), 6);
  Focus(form->VTModule, tav13);
  EXPECT_EQ(clbSignalBase()->Count(), 5);
  EXPECT_TRUE(rgTavTyp()->isHidden());
  EXPECT_FALSE(clbSignalBase()->isHidden());
  EXPECT_FALSE(Label18()->isHidden());
  EXPECT_EQ(CheckedItems(clbSignalBase()), QList<int>{4});
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{4});
  ClickCheckBox(clbHostQPX(), 7);
  EXPECT_EQ(tav13->Record.Data, Bytes({0x38, 7}));
  Focus(form->VTModule, asv);
  EXPECT_EQ(clbSignalBase()->Count(), 6);
  EXPECT_EQ(clbSignalBase()->ItemText(5), " 68 - 79");
}

TEST_F(Editors, NodeWithoutDataShowsNoValuesOfTheNodeBefore) {
  TTreeNode* full = AddModule(kNid, "TAV10101", Bytes({5, 0, 0x38, 0x0C, 1, 0}));
  TTreeNode* empty = AddModule(kNid, "TAV10101", {});
  Focus(form->VTModule, full);
  Focus(form->VTModule, empty);
  // As if all its bytes were 0: the ASV type with QPX A.
  EXPECT_EQ(ShownPages(), QList<QWidget*>{form->tsTAV});
  EXPECT_EQ(rgTavTyp()->ItemIndex(), 1);
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{0});
  EXPECT_TRUE(CheckedItems(clbSignalBase()).isEmpty());
  EXPECT_TRUE(empty->Record.Data.isEmpty());  // nothing changes until the next apply

  TTreeNode* nef = AddModule(kNid, "NEF00101", Bytes({6, 1}));
  TTreeNode* nefEmpty = AddModule(kNid, "NEF00101", {});
  Focus(form->VTModule, nef);
  Focus(form->VTModule, nefEmpty);
  EXPECT_EQ(CheckedItems(clbNEF_QPX()), QList<int>{0});
}

// ---- The pages' contents: built when a module of their type is first shown ----

// The first checked item of a check list, empty when none is.
QString CheckedText(const TCheckListBox* list) {
  for (int i = 0; i < list->Count(); ++i)
    if (list->Checked(i)) return list->ItemText(i);
  return {};
}

QByteArray Pyr30Record() {
  QByteArray data;
  for (int i = 0; i < kPyr30FloorCount; ++i) data += QStringLiteral("%1").arg(i, 2).toLatin1();
  data += char(2);  // input mode "1 aus N"
  data += QByteArray(kPyr30RecordLen - data.size(), '\0');
  return data;
}

struct FirstShowCase {
  const char* programId;
  QByteArray data;
  QWidget* TMainForm::*page;
  const char* panel;  // the page's contents
  const char* caption;
  // What the page shows of the node's data and of its texts, German and English.
  QStringList (*shows)(const TMainForm& form);
  QStringList german;
  QStringList english;
};
void PrintTo(const FirstShowCase& c, std::ostream* os) { *os << c.programId; }

QStringList TavShows(const TMainForm& form) {
  const auto* type = NamedControl<TRadioGroup>(form, "rgTavTyp");
  return {type->ItemText(type->ItemIndex()), CheckedText(NamedControl<TCheckListBox>(form, "clbHostQPX")),
          CheckedText(NamedControl<TCheckListBox>(form, "clbSignalBase")),
          NamedControl<QWidget>(form, "pnl_tavnormal")->findChild<QLabel*>("Label17")->text()};
}
QStringList NefShows(const TMainForm& form) {
  return {CheckedText(NamedControl<TCheckListBox>(form, "clbNEF_QPX")),
          NamedControl<QWidget>(form, "pnl_NEF")->findChild<QLabel*>("Label19")->text()};
}
QStringList KowShows(const TMainForm& form) {
  const auto* kow = NamedControl<TKowPanel>(form, "pnl_KOW");
  return {kow->cbDoor[0]->currentText(), kow->cbSelectiv[0]->currentText(), kow->cbSelectiv[1]->currentText()};
}
QStringList PyrShows(const TMainForm& form) {
  const auto* pyr = NamedControl<TPyrPanel>(form, "pnl_PYR");
  return {CheckedText(pyr->clbIPMode), pyr->Cells(12, 1), pyr->btnEtagenSetDefault->text()};
}

const FirstShowCase kFirstShowCases[] = {
    {"TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}), &TMainForm::tsTAV, "pnl_TAV", "Editor (TAV)", TavShows,
     {"TAV Normal (E/A-Erweiterung)", " QPX C", " 20 - 31", "Host-QPX :"},
     {"TAV normal (I/O extension)", " QPX C", " 20 - 31", "Host QPX :"}},
    {"NEF00101", Bytes({3, 0xAA}), &TMainForm::tsNEF, "pnl_NEF", "Editor (NEF)", NefShows, {" QPX D", "QPX :"}, {" QPX D", "QPX :"}},
    {"MOZ00101", Bytes({5}), &TMainForm::tsNEF, "pnl_NEF", "Editor (MOZ)", NefShows, {" QPX F ", "QPX :"}, {" QPX F ", "QPX :"}},
    {"KOW01101", Bytes({0x87, 0x35}) + QByteArray(kKow01RecordLen - 2, '\0'), &TMainForm::tsKOW, "pnl_KOW", "Editor (KOW)", KowShows,
     {"Tür C", "QPX-C", "nicht sel."}, {"Door C", "QPX-C", "not sel."}},
    {"PYR30101", Pyr30Record(), &TMainForm::tsPYR, "pnl_PYR", "Editor (PYR30)", PyrShows,
     {"1 aus N", "12", "Setze Default-Etagentexte"}, {"1 of N", "12", "Set default floor texts"}},
};

class PagesOnFirstShow : public TMainFormTest,
                         public ::testing::WithParamInterface<std::tuple<std::string, FirstShowCase>> {
 protected:
  void SetUp() override {
    const auto& [language, c] = GetParam();
    // The type has no program file (Key.lfs).
    const QByteArray key = QByteArray(c.programId).left(6);
    ASSERT_TRUE(WriteTypeCatalogue(dir.path(), "[DEFAULT]\r\n",
                                   {{.Key = key, .Name = "Typ " + key, .Addresses = "0",
                                     .Sizes = QByteArray::number(c.data.size()), .More = "COLOR=12632256\r\n",
                                     .Program = std::nullopt}}));
    ASSERT_NO_FATAL_FAILURE(StartWindowWithTexts(QString::fromStdString(language)));
  }
};

TEST_P(PagesOnFirstShow, PageIsBuiltWhenItsModuleIsShown) {
  const auto& [language, c] = GetParam();
  QWidget* const pages[] = {form->tsTAV, form->tsNEF, form->tsKOW, form->tsPYR};
  // The new window holds the four pages, without their contents.
  for (const char* panel : {"pnl_TAV", "pnl_NEF", "pnl_KOW", "pnl_PYR"}) EXPECT_FALSE(form->findChild<QWidget*>(panel)) << panel;
  for (QWidget* page : pages) {
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->findChildren<QWidget*>().isEmpty()) << page->objectName().toStdString();
  }

  TTreeNode* node = AddModule(kNid, c.programId, c.data);
  form->resize(1024, 700);
  ASSERT_NO_FATAL_FAILURE(ClickCell(form->VTModule, 0, 0));
  QApplication::processEvents();

  QWidget* page = form.get()->*c.page;
  ASSERT_EQ(form->pgcEditor->currentWidget(), page);
  EXPECT_EQ(form->pgcEditor->tabText(form->pgcEditor->currentIndex()), QString::fromUtf8(c.caption));
  QWidget* panel = page->findChild<QWidget*>(QString::fromLatin1(c.panel));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(c.shows(*form), language == "EN" ? c.english : c.german);
  EXPECT_EQ(node->Record.Data, c.data);  // showing changed nothing
  // The pages of the other types are still empty.
  for (QWidget* other : pages) {
    if (other != page) {
      EXPECT_TRUE(other->findChildren<QWidget*>().isEmpty()) << other->objectName().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Types, PagesOnFirstShow,
                         ::testing::Combine(::testing::Values(std::string("DE"), std::string("EN")), ::testing::ValuesIn(kFirstShowCases)),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" + std::string(std::get<1>(info.param).programId).substr(0, 5);
                         });

// ---- The NEF/MOZ page ----

TEST_F(Editors, Nef00KeepsItsTail) {
  TTreeNode* n = AddModule(kNid, "NEF00101", Bytes({1, 0xAA, 0xBB, 0xCC}));
  Focus(form->VTModule, n);
  EXPECT_EQ(Caption(form->tsNEF), "Editor (NEF)");
  EXPECT_EQ(CheckedItems(clbNEF_QPX()), QList<int>{1});
  ClickCheckBox(clbNEF_QPX(), 3);
  EXPECT_EQ(n->Record.Data, Bytes({3, 0xAA, 0xBB, 0xCC}));
}

TEST_F(Editors, Moz00BecomesOneByteAtTheFirstApply) {
  TTreeNode* n = AddModule(kNid, "MOZ00101", Bytes({2, 0x11, 0x22}));
  Focus(form->VTModule, n);
  EXPECT_EQ(Caption(form->tsNEF), "Editor (MOZ)");
  ClickCheckBox(clbNEF_QPX(), 2);
  EXPECT_EQ(n->Record.Data, Bytes({2}));
}

TEST_F(Editors, Nef00LetterOutOfRangeIsWrittenAsZeroAtTheNextApply) {
  TTreeNode* n = AddModule(kNid, "NEF00101", Bytes({8, 0x44}));
  Focus(form->VTModule, n);
  EXPECT_TRUE(CheckedItems(clbNEF_QPX()).isEmpty());
  EXPECT_EQ(n->Record.Data, Bytes({8, 0x44}));
  // A write applies the page first.
  form->ApplyActivePanel();
  EXPECT_EQ(n->Record.Data, Bytes({0, 0x44}));
}

TEST_F(Editors, WriteAppliesThePageFirst) {
  TTreeNode* n = AddModule(kNid, "NEF00101", Bytes({8, 1, 2, 3, 4, 5}));
  Focus(form->VTModule, n);
  form->Pause = [](int) {};
  kernel.Jobs.clear();
  form->ReadWrite->TimerWriteDataExecuteTimer();
  // The data as the write started (the read-back has begun and cleared the node).
  EXPECT_EQ(form->ReadWrite->VerifyCopy(), Bytes({0, 1, 2, 3, 4, 5}));
  QByteArray sent;
  for (const TFakeKernel::Job& job : kernel.Jobs)
    if (job.Code == kJobSend && job.IsMemory(kMemWrite)) sent += job.Written();
  EXPECT_EQ(sent, Bytes({0, 1, 2, 3, 4, 5}));
}

TEST_F(Editors, OtherTypesKeepTheirDataOnApply) {
  TTreeNode* unknown = AddModule(kNid, "ZZZ00101", Bytes({1, 2, 3}));
  TTreeNode* tst = AddModule(kNid, "TST01101", Bytes({1, 5}));
  Focus(form->VTModule, unknown);
  form->ApplyActivePanel();
  EXPECT_EQ(unknown->Record.Data, Bytes({1, 2, 3}));
  Focus(form->VTModule, tst);
  form->ApplyActivePanel();
  EXPECT_EQ(tst->Record.Data, Bytes({1, 5}));
}
}  // namespace
