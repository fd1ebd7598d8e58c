// The main window's KOW01 and PYR30 pages: filled from the focused node, every edit applied back
// into it at once, the PYR30 repairs made in the node, nothing of one node shown on another.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>
#include <utility>
#include <vector>

#include "UserInput.h"
#include "widgets/CheckListBox.h"
#include "win/HexConversions.h"
#include "pages/KowPanel.h"
#include "MainFormTest.h"
#include "trees/ModuleTree.h"
#include "pages/PyrPanel.h"

namespace {
constexpr int kKowColor = 0x00FF9680;  // COLORREF 0x00BBGGRR
constexpr int kPyrColor = 0x003C64F0;

QByteArray Bytes(const char* hex) { return *HexStringToByteString(QString::fromLatin1(hex)); }
std::string Hex(const QByteArray& bytes) { return StringToHex(bytes, true).toStdString(); }

QByteArray PyrRecord() {
  QByteArray data;
  for (int i = 0; i < kPyr30FloorCount; ++i) data += QStringLiteral("%1").arg(i, 2).toLatin1();
  data += char(2);
  for (int code = 0; code < 9; ++code) data += char(code + 1);
  data += char(1);
  return data;
}

class KowPyrPages : public TMainFormTest {
 protected:
  void SetUp() override {
    std::vector<TTestType> types;
    for (const auto& [key, color] : {std::pair{"KOW011", kKowColor}, std::pair{"PYR301", kPyrColor}})
      types.push_back({.Key = key, .Name = QByteArray("Typ ") + key, .Addresses = "0", .Sizes = "30",
                       .More = "COLOR=" + QByteArray::number(color) + "\r\n"});
    ASSERT_TRUE(WriteTypeCatalogue(dir.path(), "[DEFAULT]\r\n[PYR30]\r\nDEFFLTXT=\"EGO1O2\"\r\n", types));
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    // The user clicks the nodes on the screen.
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  TTreeNode* AddNode(int kind, const QString& programId, const QByteArray& data) {
    TModuleTreeModel* model = kind == nkModule ? form->ModuleModel() : form->VorlageModel();
    TTreeNode* n = model->AddChild();
    ChangeRecord(model, n, [&](TModuleNodeData& record) {
      record.Kind = kind;
      record.ProgramId = programId;
      record.Data = data;
    });
    return n;
  }
  // A click on the node in its tree.
  void Focus(TTreeNode* node) {
    ASSERT_NO_FATAL_FAILURE(Ui().ClickNode(node->Record.Kind == nkModule ? Ui().ModuleTree() : Ui().TemplateTree(), node));
  }
  QWidget* Page(const char* name) const { return Ui().EditorPage(name); }
  // The pages' panels, by their object names.
  TKowPanel* pnl_KOW() const { return NamedControl<TKowPanel>(*form, "pnl_KOW"); }
  TPyrPanel* pnl_PYR() const { return NamedControl<TPyrPanel>(*form, "pnl_PYR"); }
  static QColor Colour(int colorref) { return QColor(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF); }
};

TEST_F(KowPyrPages, Kow01NodeIsShownAndEveryPinExitAppliesAtOnce) {
  QByteArray data(kKow01RecordLen, '\0');
  data.replace(0, 2, Bytes("87 35"));
  data[29] = char(0xA5);
  TTreeNode* n = AddNode(nkModule, "KOW01101", data);
  Focus(n);
  EXPECT_TRUE(Ui().PageShown(Page("tsKOW")));
  EXPECT_FALSE(Ui().PageShown(Page("tsPYR")));
  EXPECT_EQ(pnl_KOW()->palette().color(QPalette::Window), Colour(kKowColor));
  EXPECT_EQ(pnl_KOW()->cbDoor[0]->currentText(), "Tür C");
  EXPECT_EQ(pnl_KOW()->cbSelectiv[0]->currentText(), "QPX-C");

  // "nicht sel." on pin 2, then the focus leaves the combo box.
  pnl_KOW()->cbSelectiv[0]->setCurrentIndex(0);
  pnl_KOW()->cbDoor_kow_pin2Exit();
  EXPECT_EQ(Hex(n->Record.Data.left(2)), "87 30");
  EXPECT_EQ(static_cast<quint8>(n->Record.Data[29]), 0xA5);

  // The bus edit reaches the node at the next apply; the standard values too.
  pnl_KOW()->ed_kow_bus->setText("5");
  EXPECT_EQ(n->Record.Data[28], 0);
  pnl_KOW()->cbDoor_kow_pin2Exit();
  EXPECT_EQ(n->Record.Data[28], 5);
  pnl_KOW()->Button1->click();
  EXPECT_NE(n->Record.Data, QByteArray(kKow01RecordLen, '\0'));
  pnl_KOW()->cbDoor_kow_pin2Exit();
  EXPECT_EQ(n->Record.Data, QByteArray(kKow01RecordLen, '\0'));
}

TEST_F(KowPyrPages, ShortKow01NodeGetsItsWholeRecordAtTheFirstApply) {
  TTreeNode* n = AddNode(nkDataTemplate, "KOW01101", Bytes("87 35 45"));
  Focus(n);
  EXPECT_EQ(n->Record.DataLen(), 3);  // showing does not change it
  EXPECT_EQ(pnl_KOW()->udEtage[1]->value(), 5);
  pnl_KOW()->cbDoor_kow_pin2Exit();
  EXPECT_EQ(n->Record.DataLen(), kKow01RecordLen);
  EXPECT_EQ(Hex(n->Record.Data.left(4)), "87 35 45 00");
}

TEST_F(KowPyrPages, NodeWithoutDataShowsNothingOfTheNodeBefore) {
  TTreeNode* full = AddNode(nkModule, "KOW01101", QByteArray(kKow01RecordLen, char(0xFF)));
  TTreeNode* empty = AddNode(nkModule, "KOW01101", {});
  Focus(full);
  EXPECT_EQ(pnl_KOW()->cbDoor[5]->currentIndex(), 3);
  Focus(empty);
  EXPECT_TRUE(Ui().PageShown(Page("tsKOW")));
  EXPECT_EQ(pnl_KOW()->BuildKowData(), QString(60, '0'));
  EXPECT_TRUE(empty->Record.Data.isEmpty());

  TTreeNode* pyr = AddNode(nkModule, "PYR30101", PyrRecord());
  TTreeNode* pyrEmpty = AddNode(nkModule, "PYR30101", {});
  Focus(pyr);
  Focus(pyrEmpty);
  EXPECT_TRUE(Ui().PageShown(Page("tsPYR")));
  EXPECT_EQ(pnl_PYR()->BuildPyrData(), QString(2 * kPyr30RecordLen, '0'));
  EXPECT_TRUE(pyrEmpty->Record.Data.isEmpty());
}

TEST_F(KowPyrPages, Pyr30NodeIsRepairedWhenShownAndClicksApply) {
  QByteArray data = PyrRecord();
  data[kPyr30ModeByte] = 7;
  data[129] = 20;
  TTreeNode* n = AddNode(nkModule, "PYR30101", data);
  Focus(n);
  EXPECT_TRUE(Ui().PageShown(Page("tsPYR")));
  EXPECT_EQ(pnl_PYR()->palette().color(QPalette::Window), Colour(kPyrColor));
  EXPECT_EQ(n->Record.Data[kPyr30ModeByte], 0);
  EXPECT_EQ(n->Record.Data[129], 0);
  EXPECT_EQ(n->Record.Data.mid(130), data.mid(130));
  EXPECT_TRUE(pnl_PYR()->clbIPMode->Checked(0));

  // A user's click on "Gray".
  ClickCheckBox(pnl_PYR()->clbIPMode, 1);
  EXPECT_EQ(n->Record.Data[kPyr30ModeByte], 1);
  EXPECT_EQ(n->Record.DataLen(), kPyr30RecordLen);
}

TEST_F(KowPyrPages, DefaultFloorTextsComeFromTheProgramsSettingsFile) {
  TTreeNode* n = AddNode(nkModule, "PYR30101", PyrRecord());
  Focus(n);
  pnl_PYR()->btnEtagenSetDefault->click();
  EXPECT_EQ(Hex(n->Record.Data.left(8)), "45 47 4F 31 4F 32 20 20");
}

TEST_F(KowPyrPages, ProgramTemplateAndNoEditorsLeaveTheDataAlone) {
  TTreeNode* kow = AddNode(nkModule, "KOW01101", QByteArray(kKow01RecordLen, char(0x11)));
  Focus(kow);
  TTreeNode* program = AddNode(nkProgramTemplate, "KOW01101", QByteArray(4, char(0x22)));
  Focus(program);
  EXPECT_EQ(pnl_KOW()->cbDoor[0]->currentIndex(), 0);  // still the page of the module
  EXPECT_EQ(pnl_KOW()->udEtage[0]->value(), 0x11);

  // The module stays the focused node of the active tree.
  EXPECT_EQ(Ui().ActiveTree(), Ui().ModuleTree());
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), kow);
  ASSERT_NO_FATAL_FAILURE(Ui().Trigger("miNoEditors"));
  ASSERT_TRUE(Ui().Action("miNoEditors")->isChecked());
  // The page's report that a pin's combo box lost the focus asks the window to apply the page to
  // the focused module.
  pnl_KOW()->cbDoor_kow_pin2Exit();
  EXPECT_EQ(kow->Record.Data, QByteArray(kKow01RecordLen, char(0x11)));
}
// Scrolling a page with the mouse wheel over its combo boxes and up-downs changes nothing: no value,
// no node. Only the KOW01 page has such controls.
TEST_F(KowPyrPages, TheWheelOverControlsWithoutFocusScrollsThePageAndChangesNothing) {
  QByteArray data(kKow01RecordLen, '\0');
  data.replace(0, 2, Bytes("87 35"));
  TTreeNode* n = AddNode(nkModule, "KOW01101", data);
  Focus(n);
  form->resize(1024, 500);
  form->show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(Ui().ClickTree(Ui().ModuleTree()));

  QList<QWidget*> controls;
  for (QWidget* w : Page("tsKOW")->findChildren<QWidget*>())
    if ((qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) && w->isVisible()) controls << w;
  ASSERT_EQ(controls.size(), 4 * kKow01PinCount);
  const auto values = [&controls] {
    QStringList all;
    for (const QWidget* w : controls) {
      const auto* combo = qobject_cast<const QComboBox*>(w);
      all << w->objectName() + '=' + (combo ? combo->currentText() : static_cast<const QAbstractSpinBox*>(w)->text());
    }
    return all;
  };
  const QStringList before = values();
  QScrollBar* bar = Page("tsKOW")->findChild<QScrollArea*>()->verticalScrollBar();
  for (QWidget* control : controls) {
    const bool canScroll = bar->maximum() > 0;
    bar->setValue(0);
    TurnWheel(control, -120);
    TurnWheel(control, -120);
    if (canScroll) {
      EXPECT_GT(bar->value(), 0) << control->objectName().toStdString();
    }
    TurnWheel(control, 120);
    EXPECT_FALSE(control->hasFocus()) << control->objectName().toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(Ui().ClickTree(Ui().ModuleTree()));
  EXPECT_EQ(values(), before);
  EXPECT_EQ(Hex(n->Record.Data), Hex(data));

  // With the focus on it, a combo box takes the wheel.
  QComboBox* door = pnl_KOW()->cbDoor[1];
  door->setFocus();
  TurnWheel(door, -120);
  EXPECT_EQ(door->currentIndex(), 1);
  ASSERT_NO_FATAL_FAILURE(Ui().ClickTree(Ui().ModuleTree()));
  EXPECT_EQ(Hex(n->Record.Data.mid(2, 2)), "40 00");  // "Tür B" on the second pin

  // The other pages hold no combo box or up-down (they are built when first shown).
  Focus(AddNode(nkModule, "TAV10101", QByteArray(6, '\0')));
  Focus(AddNode(nkModule, "NEF00101", QByteArray(1, '\0')));
  Focus(AddNode(nkModule, "PYR30101", PyrRecord()));
  for (QWidget* page : {Page("tsTAV"), Page("tsNEF"), Page("tsPYR")}) {
    EXPECT_TRUE(page->findChildren<QComboBox*>().isEmpty());
    EXPECT_TRUE(page->findChildren<QAbstractSpinBox*>().isEmpty());
  }
}
}  // namespace
