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
    // The staged control is registered, once for the process, in the registry the run was given,
    // before this test's own registry takes its place.
    RegisterBuiltControl();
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

    // The window on the tests' variant of the control library, talking to the recording stand-in
    // from the start; the control's window stays where it is. A write does not pause.
    services.ControlLibrary = TELVAR_TEST_PAGES_LIBRARY;
    services.ControlStandIn = [this](IUnknown* real) -> IUnknown* {
      control = new TRecordingControl(real);
      return control;  // with its own reference, which the window takes over
    };
    services.Pause = [](int) {};
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_TRUE(control);
    // The tests look at what the window asks of the control once it runs.
    control->Calls.clear();
  }
  void TearDown() override {
    TMainFormTest::TearDown();
    qputenv("TELVAR_COM_REGISTRY", savedRegistry);
  }

  TTreeNode* AddTemplate(int kind, const QString& programId, const QByteArray& data = {}) {
    TTreeNode* n = form->VorlageModel()->AddChild();
    ChangeRecord(form->VorlageModel(), n, [&](TModuleNodeData& record) {
      record.Kind = kind;
      record.ProgramId = programId;
      record.Data = data;
    });
    return n;
  }
  // Focuses a node as the user does: a click on its row.
  void Focus(QTreeView* tree, TTreeNode* node) { ASSERT_NO_FATAL_FAILURE(Ui().ClickNode(tree, node)); }
  QTreeView* Modules() const { return Ui().ModuleTree(); }
  QTreeView* Templates() const { return Ui().TemplateTree(); }
  // An editor page by its name: "tsTAV", "tsPYR", "tsNEF", "tsKOW", "tsEditorFrame".
  QWidget* Page(const char* name) const { return Ui().EditorPage(QString::fromLatin1(name)); }
  QString Caption(QWidget* page) const { return Ui().EditorPages()->tabText(Ui().EditorPages()->indexOf(page)); }
  QList<QWidget*> ShownPages() const {
    QList<QWidget*> shown;
    for (const char* name : {"tsTAV", "tsPYR", "tsNEF", "tsKOW", "tsEditorFrame"})
      if (Ui().PageShown(Page(name))) shown << Page(name);
    return shown;
  }
  // The control reports an edit of its editor for the type code: its editor shows the bytes and
  // reports them back re-encoded, as after a change of its controls.
  void ControlReports(const QString& typeCode, QByteArray bytes) {
    BSTR code = BstrFromQString(typeCode);
    const HRESULT activated = control->Editor_Activate(code);
    SysFreeString(code);
    ASSERT_EQ(activated, S_OK);
    ASSERT_EQ(control->Editor_InitializeDataBin(bytes.data(), LONG(bytes.size())), S_OK);
  }
  // The user edits a node's data cell: a click on the cell focuses the node, a second click opens
  // the cell's editor; Ctrl+A and the hex digits. The editor stays open (Enter, or the focus going
  // elsewhere, commits it).
  void OpenDataCell(QTreeView* tree, TTreeNode* node, const QString& hex) {
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    const int column = static_cast<const TModuleTreeModel*>(tree->model())->DataColumn();
    QWidget* editor = Ui().OpenCellEditor(tree, node, column);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, hex);
  }
  // "Daten schreiben", up to the end of the write: the data are sent and await their verification.
  void WriteFocusedModule() {
    TSignalWait written(form->ReadWrite(), &TModuleReadWrite::WriteActionEnabled);
    Ui().Trigger("AWriteData");
    ASSERT_TRUE(written.WaitUntil([&] { return form->ReadWrite()->AwaitsVerification(); }, 5000));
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
    QWidget* frame = Ui().EditorControl()->Widget()->findChild<QWidget*>("FrameTST011");
    return frame ? frame->findChild<QSpinBox*>("udTest") : nullptr;
  }
  // The controls of the own pages, by their object names.
  QWidget* pnl_TAV() const { return Ui().Control<QWidget>("pnl_TAV"); }
  TRadioGroup* rgTavTyp() const { return Ui().Control<TRadioGroup>("rgTavTyp"); }
  QWidget* pnl_tavnormal() const { return Ui().Control<QWidget>("pnl_tavnormal"); }
  QLabel* Label18() const { return Ui().Control<QLabel>("Label18"); }
  TCheckListBox* clbHostQPX() const { return Ui().Control<TCheckListBox>("clbHostQPX"); }
  TCheckListBox* clbSignalBase() const { return Ui().Control<TCheckListBox>("clbSignalBase"); }
  QWidget* pnl_NEF() const { return Ui().Control<QWidget>("pnl_NEF"); }
  TCheckListBox* clbNEF_QPX() const { return Ui().Control<TCheckListBox>("clbNEF_QPX"); }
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
  Focus(Modules(), AddModule(kNid, "TST01105"));
  // A click shows the node: the control is asked once for its type.
  EXPECT_EQ(control->Count("Editor_Supported TST01"), 1);
  EXPECT_EQ(control->Count("Editor_Activate TST01"), 1);
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page("tsEditorFrame")});
  EXPECT_EQ(Caption(Page("tsEditorFrame")), "Editor TST01");
  // The control takes the type's colour from the catalogue (type key TST011).
  EXPECT_EQ(Ui().EditorControl()->get_Color(), OLE_COLOR(kTstColor));
}

TEST_F(Editors, CodeNobodyServesHidesEveryPage) {
  Focus(Modules(), AddModule(kNid, "TAV101"));
  ASSERT_FALSE(ShownPages().isEmpty());
  Focus(Modules(), AddModule(kNid, "XYZ99101"));
  EXPECT_TRUE(ShownPages().isEmpty());
  EXPECT_EQ(control->Count("Editor_Activate"), 0);
  Focus(Modules(), AddModule(kNid, "TST011"));
  ASSERT_FALSE(ShownPages().isEmpty());
  // "Keine Editoren verwenden" hides every page.
  Ui().Trigger("miNoEditors");
  EXPECT_TRUE(ShownPages().isEmpty());
}

struct PageCase {
  const char* id;
  const char* page;
  const char* caption;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.id; }

class EditorPages : public Editors, public ::testing::WithParamInterface<PageCase> {};

TEST_P(EditorPages, OwnPageOfTheType) {
  const PageCase& c = GetParam();
  Focus(Modules(), AddModule(kNid, c.id));
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page(c.page)});
  EXPECT_EQ(Caption(Page(c.page)), QString::fromUtf8(c.caption));
  // A click shows the node: the control is asked once for its type.
  EXPECT_EQ(control->Count("Editor_Supported"), 1);
  EXPECT_EQ(control->Count("Editor_Activate"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorPages,
                         ::testing::Values(PageCase{"TAV101", "tsTAV", "Editor (TAV)"},
                                           PageCase{"TAV131", "tsTAV", "Editor (TAV)"},
                                           PageCase{"PYR301", "tsPYR", "Editor (PYR30)"},
                                           PageCase{"NEF001", "tsNEF", "Editor (NEF)"},
                                           PageCase{"MOZ001", "tsNEF", "Editor (MOZ)"},
                                           PageCase{"KOW011", "tsKOW", "Editor (KOW)"}));

TEST_F(Editors, FloorTextStaysVisibleAfterKop50) {
  // The tests' control serves no KOP50: the stand-in answers for it.
  control->AlsoServes << "KOP50";
  control->put_FloorTextVisible(VARIANT_FALSE);
  TTreeNode* kop50 = AddModule(kNid, "KOP50101");
  TTreeNode* tst = AddModule(kNid, "TST01101");
  TTreeNode* tav = AddModule(kNid, "TAV10101");
  control->Calls.clear();
  Focus(Modules(), kop50);
  EXPECT_NE(Ui().EditorControl()->get_FloorTextVisible(), VARIANT_FALSE);
  Focus(Modules(), tst);
  Focus(Modules(), tav);
  Ui().Trigger("miNoEditors");
  EXPECT_NE(Ui().EditorControl()->get_FloorTextVisible(), VARIANT_FALSE);
  EXPECT_EQ(control->Count(QStringLiteral("put %1").arg(DISPID_FloorTextVisible)), 1);
}

TEST_F(Editors, FailureOfTheControlIsRaised) {
  // Two modules of the control's type on the bus; each is shown, then read as "Daten lesen" reads
  // the focused module. The completed read shows its node again, and the control fails there.
  const QByteArray otherNid = QByteArray::fromHex("05A100081829");
  kernel.PutModule(kNid, 0, Bytes({1, 5, 0, 0, 0, 0}));
  kernel.PutModule(otherNid, 0, Bytes({1, 5, 0, 0, 0, 0}));
  TTreeNode* shown = AddModule(kNid, "TST01101");
  TTreeNode* n = AddModule(otherNid, "TST01101", Bytes({1, 5}));
  const auto readAnswer = [&] {
    form->ReadWrite()->StartRead(Ui().FocusedNode(Modules()));
    return !kernel.Pending.isEmpty();
  };
  Focus(Modules(), shown);
  control->FailOn = "Editor_Activate";
  ASSERT_TRUE(readAnswer());
  EXPECT_THROW(kernel.DeliverNext(), AF_TRXEdit_TLB::EOleException);
  control->FailOn.clear();
  Focus(Modules(), n);
  control->FailOn = "Editor_InitializeDataBin";
  ASSERT_TRUE(readAnswer());
  EXPECT_THROW(kernel.DeliverNext(), AF_TRXEdit_TLB::EOleException);
}

// ---- The control's data ----

TEST_F(Editors, ServedNodeIsLoadedIntoTheControlAndTakesItsReport) {
  TTreeNode* n = AddModule(kNid, "TST01101", Bytes({1}));
  control->Calls.clear();
  Focus(Modules(), n);
  // The control is asked once and its editor activated once, before it gets the data. The control
  // normalised the data: it is loaded again with what the node then holds, so it shows what a write
  // sends.
  const QStringList expected{"Editor_Supported TST01", "Editor_Activate TST01", "Editor_InitializeDataBin 1",
                             "Editor_InitializeDataBin 2"};
  EXPECT_EQ(EditorCalls(), expected);
  // The control read the missing byte as 0 and reported its whole record back into the node.
  EXPECT_EQ(n->Record.Data, Bytes({1, 0}));
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page("tsEditorFrame")});
  EXPECT_EQ(form->ModuleModel()->CellText(*n, 5), "01 00");
}

TEST_F(Editors, ShowingANodeAsksTheControlOnce) {
  TTreeNode* tav = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  TTreeNode* empty = AddModule(kNid, "TST01101", {});
  control->Calls.clear();
  Focus(Modules(), tav);
  EXPECT_EQ(EditorCalls(), QStringList{"Editor_Supported TAV10"});
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page("tsTAV")});
  control->Calls.clear();
  Focus(Modules(), empty);
  EXPECT_EQ(EditorCalls(),
            (QStringList{"Editor_Supported TST01", "Editor_Activate TST01", "Editor_InitializeDataBin 0"}));
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page("tsEditorFrame")});
}

TEST_F(Editors, ServedNodeWithoutDataShowsTheEditorClearedAndStaysEmpty) {
  TTreeNode* full = AddModule(kNid, "TST01101", Bytes({0xFF, 9}));
  TTreeNode* empty = AddModule(kNid, "TST01101", {});
  Focus(Modules(), full);
  control->Calls.clear();
  Focus(Modules(), empty);
  EXPECT_EQ(control->Count("Editor_InitializeDataBin 0"), 1);
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page("tsEditorFrame")});
  EXPECT_TRUE(empty->Record.Data.isEmpty());
  EXPECT_EQ(UpDownOfTst01()->value(), 0);  // not the 9 of the module before
  // An edit then stores the editor's record, with nothing of the module before.
  ClickSpinArrow(UpDownOfTst01(), true);
  EXPECT_EQ(empty->Record.Data, Bytes({0, 1}));
  EXPECT_EQ(full->Record.Data, Bytes({0xFF, 9}));
}

TEST_F(Editors, EditInTheControlGoesToTheFocusedNode) {
  TTreeNode* n = AddModule(kNid, "TST01101", Bytes({1, 5}));
  Focus(Modules(), n);
  QSpinBox* upDown = UpDownOfTst01();
  ASSERT_TRUE(upDown);
  ClickSpinArrow(upDown, true);
  EXPECT_EQ(n->Record.Data, Bytes({1, 6}));
}

TEST_F(Editors, EditInTheControlWithAProgramTemplateFocusedChangesNoNode) {
  TTreeNode* data = AddTemplate(nkDataTemplate, "TST011", Bytes({1, 5}));
  TTreeNode* program = AddTemplate(nkProgramTemplate, "TST01-101");
  Focus(Templates(), data);
  Focus(Templates(), program);
  ASSERT_EQ(Ui().ActiveTree(), Templates());
  ClickSpinArrow(UpDownOfTst01(), true);
  EXPECT_EQ(data->Record.Data, Bytes({1, 5}));
  EXPECT_TRUE(program->Record.Data.isEmpty());
}

TEST_F(Editors, LoadOfANodeThatIsNotFocusedReportsIntoThatNode) {
  // A module of the type waits on the bus.
  const QByteArray pinNid = QByteArray::fromHex("05A100081829");
  kernel.PutModule(pinNid, 0, Bytes({1, 7, 0, 0, 0, 0}));
  kernel.AnswerAtOnce = true;
  TTreeNode* focused = AddModule(kNid, "TST01101", Bytes({1, 5}));
  TTreeNode* other = AddTemplate(nkDataTemplate, "TST011", Bytes({9}));
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  Focus(Modules(), focused);
  // The user types the data template's byte into its data cell...
  ASSERT_NO_FATAL_FAILURE(OpenDataCell(Templates(), other, "03"));
  // ... when the module's service pin is pressed. Its node becomes the module tree's focused node,
  // and the module tree the active tree; the tree takes the focus, which commits the cell while
  // the other module is still the active tree's focused node. The data template is loaded then.
  const QByteArray pin = TFakeKernel::IdentityReport(kEvServicePin, pinNid, "TST01101");
  form->OnKernelEvent(pin.constData());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Templates()->isAncestorOf(QApplication::focusWidget()); }, 5000));
  EXPECT_EQ(other->Record.Data, Bytes({3, 0}));
  EXPECT_EQ(focused->Record.Data, Bytes({1, 5}));
}

TEST_F(Editors, HexDataWithoutActiveTreeIsIgnored) {
  TTreeNode* n = AddModule(kNid, "TST01101", Bytes({1, 5}));
  // No tree is active yet when the control reports an edit.
  ASSERT_EQ(Ui().ActiveTree(), nullptr);
  ControlReports("TST01", QByteArray::fromHex("0102"));
  EXPECT_EQ(n->Record.Data, Bytes({1, 5}));
  // Direct stores take modules and data templates only.
  TTreeNode* program = AddTemplate(nkProgramTemplate, "TST01-101");
  Focus(Templates(), AddTemplate(nkDataTemplate, "TST011", Bytes({1, 5})));
  Focus(Templates(), program);
  ASSERT_EQ(Ui().ActiveTree(), Templates());
  ControlReports("TST01", QByteArray::fromHex("0102"));
  EXPECT_TRUE(program->Record.Data.isEmpty());
  Focus(Modules(), n);
  ControlReports("TST01", QByteArray::fromHex("0A0B0C"));
  EXPECT_EQ(n->Record.Data, Bytes({0x0A, 0x0B, 0x0C}));
}

// ---- "Keine Editoren verwenden" and the tree's actions ----

TEST_F(Editors, NoEditorsHidesAndRestoresTheEditor) {
  TTreeNode* tav = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  // A whole record of the type's block, so that "Daten schreiben" applies the editors to it.
  TTreeNode* tst = AddModule(kNid, "TST01101", Bytes({1, 5, 0, 0, 0, 0}));
  Focus(Modules(), tav);
  ASSERT_TRUE(Ui().Action("miNoEditors")->isEnabled());
  Ui().Trigger("miNoEditors");
  ASSERT_TRUE(Ui().Action("miNoEditors")->isChecked());
  EXPECT_TRUE(ShownPages().isEmpty());
  Focus(Modules(), tst);
  EXPECT_TRUE(ShownPages().isEmpty());
  // No page applies while the editors are off: "Daten schreiben" leaves the node as it is.
  Ui().Trigger("AWriteData");
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 5000));
  EXPECT_EQ(form->ReadWrite()->VerifyCopy(), Bytes({1, 5, 0, 0, 0, 0}));
  EXPECT_EQ(tst->Record.Data, Bytes({1, 5, 0, 0, 0, 0}));
  Ui().Trigger("miNoEditors");
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page("tsEditorFrame")});
  Focus(Modules(), tav);
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page("tsTAV")});
}

TEST_F(Editors, ProgramTemplateLeavesThePage) {
  TTreeNode* tav = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  TTreeNode* program = AddTemplate(nkProgramTemplate, "TST01-101");
  Focus(Modules(), tav);
  control->Calls.clear();
  Focus(Templates(), program);
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page("tsTAV")});
  EXPECT_TRUE(EditorCalls().isEmpty());
}

TEST_F(Editors, DeletingTheOnlyNodeHidesTheEditors) {
  TTreeNode* tav = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  Focus(Modules(), tav);
  ASSERT_EQ(ShownPages(), QList<QWidget*>{Page("tsTAV")});
  Ui().ContextMenu(Modules(), tav, "ADeleteNode");
  EXPECT_EQ(form->ModuleModel()->rowCount(), 0);
  EXPECT_TRUE(ShownPages().isEmpty());
}

TEST_F(Editors, AcceptedTreeEditFillsTheEditorsAgain) {
  TTreeNode* tav = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  Focus(Modules(), tav);
  ASSERT_NO_FATAL_FAILURE(OpenDataCell(Modules(), tav, "05 00 38 0C 01 00"));
  ASSERT_NO_FATAL_FAILURE(TypeIntoFocus(form.get(), "\r"));
  // The view takes the text and closes the editor once the key has been handled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Modules(); }, 5000));
  ASSERT_EQ(tav->Record.Data, Bytes({5, 0, 0x38, 0x0C, 1, 0}));
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{5});
  EXPECT_EQ(CheckedItems(clbSignalBase()), QList<int>{4});
}

// ---- The TAV page ----

TEST_F(Editors, TavPageTextsAndItems) {
  // The pages are built when they are first shown.
  Focus(Modules(), AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0})));
  Focus(Modules(), AddModule(kNid, "NEF00101", Bytes({1})));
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
  EXPECT_TRUE(Ui().Control<QWidget>("pnl_TAV"));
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
  Focus(Modules(), n);
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page("tsTAV")});
  EXPECT_FALSE(rgTavTyp()->isHidden());
  EXPECT_EQ(rgTavTyp()->ItemIndex(), 0);
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{2});
  EXPECT_EQ(CheckedItems(clbSignalBase()), QList<int>{1});
  EXPECT_FALSE(clbSignalBase()->isHidden());
  EXPECT_EQ(pnl_TAV()->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));

  ClickButton(rgTavTyp()->Button(1));
  EXPECT_EQ(n->Record.Data, Bytes({2, 0, 0, 0x0C, 0, 0}));
  EXPECT_TRUE(clbSignalBase()->isHidden());
  EXPECT_TRUE(Label18()->isHidden());
}

TEST_F(Editors, Tav10FromAsvToNormalWithoutBase) {
  TTreeNode* n = AddModule(kNid, "TAV10101", Bytes({2, 0, 0, 0x0C, 0, 0}));
  Focus(Modules(), n);
  ASSERT_EQ(rgTavTyp()->ItemIndex(), 1);
  EXPECT_TRUE(CheckedItems(clbSignalBase()).isEmpty());
  ClickButton(rgTavTyp()->Button(0));
  EXPECT_EQ(n->Record.Data, Bytes({2, 0, 0, 0x0C, 1, 0}));
  EXPECT_FALSE(clbSignalBase()->isHidden());
  ClickCheckBox(clbSignalBase(), 3);  // " 44 - 55"
  EXPECT_EQ(n->Record.Data, Bytes({2, 0, 0x2C, 0x0C, 1, 0}));
}

TEST_F(Editors, SingleChoiceKeepsExactlyTheClickedItem) {
  TTreeNode* n = AddModule(kNid, "TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}));
  Focus(Modules(), n);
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
  Focus(Modules(), n);
  PickAndPressSpace(clbHostQPX(), 4);
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{4});
  EXPECT_EQ(n->Record.Data, Bytes({4, 0, 0x14, 0x0C, 1, 0}));
}

TEST_F(Editors, Tav13AfterTav10ShowsFiveBasesAndBackSix) {
  TTreeNode* asv = AddModule(kNid, "TAV10101", Bytes({1, 0, 0, 0x0C, 0, 0}));
  TTreeNode* tav13 = AddModule(kNid, "TAV13101", Bytes({0x38, 4}));
  Focus(Modules(), asv);
  ASSERT_EQ(clbSignalBase()->Count(), 6);
  Focus(Modules(), tav13);
  EXPECT_EQ(clbSignalBase()->Count(), 5);
  EXPECT_TRUE(rgTavTyp()->isHidden());
  EXPECT_FALSE(clbSignalBase()->isHidden());
  EXPECT_FALSE(Label18()->isHidden());
  EXPECT_EQ(CheckedItems(clbSignalBase()), QList<int>{4});
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{4});
  ClickCheckBox(clbHostQPX(), 7);
  EXPECT_EQ(tav13->Record.Data, Bytes({0x38, 7}));
  Focus(Modules(), asv);
  EXPECT_EQ(clbSignalBase()->Count(), 6);
  EXPECT_EQ(clbSignalBase()->ItemText(5), " 68 - 79");
}

TEST_F(Editors, NodeWithoutDataShowsNoValuesOfTheNodeBefore) {
  TTreeNode* full = AddModule(kNid, "TAV10101", Bytes({5, 0, 0x38, 0x0C, 1, 0}));
  TTreeNode* empty = AddModule(kNid, "TAV10101", {});
  Focus(Modules(), full);
  Focus(Modules(), empty);
  // As if all its bytes were 0: the ASV type with QPX A.
  EXPECT_EQ(ShownPages(), QList<QWidget*>{Page("tsTAV")});
  EXPECT_EQ(rgTavTyp()->ItemIndex(), 1);
  EXPECT_EQ(CheckedItems(clbHostQPX()), QList<int>{0});
  EXPECT_TRUE(CheckedItems(clbSignalBase()).isEmpty());
  EXPECT_TRUE(empty->Record.Data.isEmpty());  // nothing changes until the next apply

  TTreeNode* nef = AddModule(kNid, "NEF00101", Bytes({6, 1}));
  TTreeNode* nefEmpty = AddModule(kNid, "NEF00101", {});
  Focus(Modules(), nef);
  Focus(Modules(), nefEmpty);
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
  const char* page;   // the editor page
  const char* panel;  // the page's contents
  const char* caption;
  // What the page shows of the node's data and of its texts, German and English.
  QStringList (*shows)(const TMainFormDriver& window);
  QStringList german;
  QStringList english;
};
void PrintTo(const FirstShowCase& c, std::ostream* os) { *os << c.programId; }

QStringList TavShows(const TMainFormDriver& window) {
  const auto* type = window.Control<TRadioGroup>("rgTavTyp");
  return {type->ItemText(type->ItemIndex()), CheckedText(window.Control<TCheckListBox>("clbHostQPX")),
          CheckedText(window.Control<TCheckListBox>("clbSignalBase")),
          window.Control<QWidget>("pnl_tavnormal")->findChild<QLabel*>("Label17")->text()};
}
QStringList NefShows(const TMainFormDriver& window) {
  return {CheckedText(window.Control<TCheckListBox>("clbNEF_QPX")),
          window.Control<QWidget>("pnl_NEF")->findChild<QLabel*>("Label19")->text()};
}
QStringList KowShows(const TMainFormDriver& window) {
  const auto* kow = window.Control<TKowPanel>("pnl_KOW");
  return {kow->cbDoor[0]->currentText(), kow->cbSelectiv[0]->currentText(), kow->cbSelectiv[1]->currentText()};
}
QStringList PyrShows(const TMainFormDriver& window) {
  const auto* pyr = window.Control<TPyrPanel>("pnl_PYR");
  return {CheckedText(pyr->clbIPMode), pyr->Cells(12, 1), pyr->btnEtagenSetDefault->text()};
}

const FirstShowCase kFirstShowCases[] = {
    {"TAV10101", Bytes({2, 0, 0x14, 0x0C, 1, 0}), "tsTAV", "pnl_TAV", "Editor (TAV)", TavShows,
     {"TAV Normal (E/A-Erweiterung)", " QPX C", " 20 - 31", "Host-QPX :"},
     {"TAV normal (I/O extension)", " QPX C", " 20 - 31", "Host QPX :"}},
    {"NEF00101", Bytes({3, 0xAA}), "tsNEF", "pnl_NEF", "Editor (NEF)", NefShows, {" QPX D", "QPX :"}, {" QPX D", "QPX :"}},
    {"MOZ00101", Bytes({5}), "tsNEF", "pnl_NEF", "Editor (MOZ)", NefShows, {" QPX F ", "QPX :"}, {" QPX F ", "QPX :"}},
    {"KOW01101", Bytes({0x87, 0x35}) + QByteArray(kKow01RecordLen - 2, '\0'), "tsKOW", "pnl_KOW", "Editor (KOW)", KowShows,
     {"Tür C", "QPX-C", "nicht sel."}, {"Door C", "QPX-C", "not sel."}},
    {"PYR30101", Pyr30Record(), "tsPYR", "pnl_PYR", "Editor (PYR30)", PyrShows,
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
  QWidget* const pages[] = {Ui().EditorPage("tsTAV"), Ui().EditorPage("tsNEF"), Ui().EditorPage("tsKOW"),
                            Ui().EditorPage("tsPYR")};
  // The new window holds the four pages, without their contents.
  for (const char* panel : {"pnl_TAV", "pnl_NEF", "pnl_KOW", "pnl_PYR"}) EXPECT_FALSE(Ui().Control<QWidget>(panel)) << panel;
  for (QWidget* page : pages) {
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->findChildren<QWidget*>().isEmpty()) << page->objectName().toStdString();
  }

  TTreeNode* node = AddModule(kNid, c.programId, c.data);
  form->resize(1024, 700);
  ASSERT_NO_FATAL_FAILURE(ClickCell(Ui().ModuleTree(), 0, 0));
  QApplication::processEvents();

  QWidget* page = Ui().EditorPage(c.page);
  ASSERT_EQ(Ui().EditorPages()->currentWidget(), page);
  EXPECT_EQ(Ui().EditorPages()->tabText(Ui().EditorPages()->currentIndex()), QString::fromUtf8(c.caption));
  QWidget* panel = page->findChild<QWidget*>(QString::fromLatin1(c.panel));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(c.shows(Ui()), language == "EN" ? c.english : c.german);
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
  Focus(Modules(), n);
  EXPECT_EQ(Caption(Page("tsNEF")), "Editor (NEF)");
  EXPECT_EQ(CheckedItems(clbNEF_QPX()), QList<int>{1});
  ClickCheckBox(clbNEF_QPX(), 3);
  EXPECT_EQ(n->Record.Data, Bytes({3, 0xAA, 0xBB, 0xCC}));
}

TEST_F(Editors, Moz00BecomesOneByteAtTheFirstApply) {
  TTreeNode* n = AddModule(kNid, "MOZ00101", Bytes({2, 0x11, 0x22}));
  Focus(Modules(), n);
  EXPECT_EQ(Caption(Page("tsNEF")), "Editor (MOZ)");
  ClickCheckBox(clbNEF_QPX(), 2);
  EXPECT_EQ(n->Record.Data, Bytes({2}));
}

TEST_F(Editors, Nef00LetterOutOfRangeIsWrittenAsZeroAtTheNextApply) {
  // The node fills the type's block of 6 bytes, so that a write sends it.
  TTreeNode* n = AddModule(kNid, "NEF00101", Bytes({8, 0x44, 0, 0, 0, 0}));
  Focus(Modules(), n);
  EXPECT_TRUE(CheckedItems(clbNEF_QPX()).isEmpty());
  EXPECT_EQ(n->Record.Data, Bytes({8, 0x44, 0, 0, 0, 0}));
  // A write applies the page first: the data as the write started.
  ASSERT_NO_FATAL_FAILURE(WriteFocusedModule());
  EXPECT_EQ(form->ReadWrite()->VerifyCopy(), Bytes({0, 0x44, 0, 0, 0, 0}));
}

TEST_F(Editors, WriteAppliesThePageFirst) {
  TTreeNode* n = AddModule(kNid, "NEF00101", Bytes({8, 1, 2, 3, 4, 5}));
  Focus(Modules(), n);
  kernel.Jobs.clear();
  ASSERT_NO_FATAL_FAILURE(WriteFocusedModule());
  // The data as the write started (the read-back has begun and cleared the node).
  EXPECT_EQ(form->ReadWrite()->VerifyCopy(), Bytes({0, 1, 2, 3, 4, 5}));
  QByteArray sent;
  for (const TFakeKernel::Job& job : kernel.Jobs)
    if (job.Code == kJobSend && job.IsMemory(kMemWrite)) sent += job.Written();
  EXPECT_EQ(sent, Bytes({0, 1, 2, 3, 4, 5}));
}

TEST_F(Editors, OtherTypesKeepTheirDataOnApply) {
  TTreeNode* unknown = AddModule(kNid, "ZZZ00101", Bytes({1, 2, 3}));
  TTreeNode* tst = AddModule(kNid, "TST01101", Bytes({1, 5, 0, 0, 0, 0}));
  // "Daten schreiben" applies the editors to the focused node first, when the node holds its
  // type's blocks; a type without blocks is not written at all.
  Focus(Modules(), unknown);
  Ui().Trigger("AWriteData");
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 5000));
  EXPECT_EQ(unknown->Record.Data, Bytes({1, 2, 3}));
  Focus(Modules(), tst);
  Ui().Trigger("AWriteData");
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 5000));
  EXPECT_EQ(form->ReadWrite()->VerifyCopy(), Bytes({1, 5, 0, 0, 0, 0}));
  EXPECT_EQ(tst->Record.Data, Bytes({1, 5, 0, 0, 0, 0}));
}
}  // namespace
