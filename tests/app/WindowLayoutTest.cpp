// The main window on a 1024 x 768 screen: it can be made 1024 x 700 with any editor page shown, the
// trees keep several rows, the status panels and the toolbar stay inside the window (the message
// panel with its 400 pixels), every check list of every page shows its items whole, scrolling
// vertically at most, and the pin pages of KOW03 and DUV02 keep their designed width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <QTreeView>
#include <QWindow>
#include <optional>
#include <vector>

#include "MainFormTest.h"
#include "trees/ModuleTree.h"
#include "ProgramEntry.h"
#include "ScopedTimingScale.h"

namespace {
struct PageCase {
  const char* programId;
  int length;  // bytes of the type's record
  const char* scrollArea = nullptr;  // the page's scroll area, of the designed width below
  int designedWidth = 0;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.programId; }

const PageCase kKow03 = {"KOW03101", 49, "sbPYR31", 1342};
const PageCase kDuv02 = {"DUV02101", 23, "sbDUV02", 917};
const PageCase kPages[] = {{"TAV10101", 6},  {"TAV13101", 2},   {"NEF00101", 1},  {"MOZ00101", 1},
                           {"KOW01101", 30}, {"PYR30101", 139}, {"KOP31101", 18}, {"KOP33101", 18},
                           kKow03,           kDuv02};

class WindowLayout : public TMainFormTest, public ::testing::WithParamInterface<std::tuple<std::string, PageCase>> {
 protected:
  void SetUp() override {
    const auto& [language, page] = GetParam();
    // No type has a program file (Key.lfs).
    std::vector<TTestType> types;
    for (const PageCase& c : kPages) {
      const QByteArray key = QByteArray(c.programId).left(6);
      types.push_back({.Key = key, .Name = "Typ " + key, .Addresses = "0", .Sizes = QByteArray::number(c.length),
                       .More = "COLOR=12632256\r\n", .Program = std::nullopt});
    }
    ASSERT_TRUE(WriteTypeCatalogue(dir.path(), "[DEFAULT]\r\n", types));
    ASSERT_NO_FATAL_FAILURE(StartWindowWithTexts(QString::fromStdString(language)));
    node = AddModule(QByteArray::fromHex("05A100081828"), page.programId, QByteArray(page.length, '\0'));
  }

  // Shows the window at 1024 x 700 with the node's page.
  void ShowAtSmallSize() {
    form->resize(1024, 700);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_NO_FATAL_FAILURE(Ui().ClickNode(Ui().ModuleTree(), node));
    QApplication::processEvents();
    QWidget* page = Ui().EditorPages()->currentWidget();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Ui().EditorPages()->isTabVisible(Ui().EditorPages()->currentIndex()));
  }

  TTreeNode* node = nullptr;
};

TEST_P(WindowLayout, FitsA1024By768Screen) {
  ASSERT_NO_FATAL_FAILURE(ShowAtSmallSize());
  const QSize least = form->minimumSizeHint().expandedTo(form->minimumSize());
  EXPECT_LE(least.width(), 1024);
  EXPECT_LE(least.height(), 700);
  EXPECT_EQ(form->size(), QSize(1024, 700));

  // The trees keep several rows.
  for (QTreeView* tree : {Ui().TemplateTree(), Ui().ModuleTree()}) {
    const int row = QFontMetrics(tree->font()).height() + 2;
    EXPECT_GE(tree->viewport()->height(), 4 * row) << tree->objectName().toStdString();
  }
  // Toolbar and status bar lie inside the window; the status panels show, the date and time whole.
  auto* toolbar = Ui().Need<QToolBar>("TBXToolbar1");
  auto* toolbarRow2 = Ui().Need<QToolBar>("TBXToolbar1Row2");
  ASSERT_TRUE(toolbar && toolbarRow2);
  EXPECT_LE(toolbar->geometry().right(), form->width() - 1);
  // Every item of the toolbar is shown in its rows, none in an overflow menu.
  for (QToolBar* row : {toolbar, toolbarRow2}) {
    EXPECT_LE(row->geometry().right(), form->width() - 1);
    for (QAction* action : row->actions()) {
      if (!action->isVisible()) continue;  // the order field that is hidden by design
      QWidget* item = row->widgetForAction(action);
      ASSERT_NE(item, nullptr);
      const std::string name = (action->text().isEmpty() ? item->objectName() : action->text()).toStdString();
      EXPECT_TRUE(item->isVisible()) << name;
      EXPECT_TRUE(row->rect().contains(item->geometry())) << name;
    }
    auto* overflow = row->findChild<QWidget*>("qt_toolbar_ext_button");
    if (overflow) {
      EXPECT_FALSE(overflow->isVisible()) << row->objectName().toStdString();
    }
  }
  const QRect bar = Ui().StatusBar()->rect();
  for (int i = 0; i < 4; ++i) {
    const QLabel* panel = form->StatusPanel(i);
    EXPECT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
    EXPECT_TRUE(bar.contains(panel->geometry())) << panel->objectName().toStdString();
  }
  EXPECT_EQ(form->StatusPanel(0)->width(), 400);
  EXPECT_EQ(form->StatusPanel(1)->width(), 100);
  const QLabel* clock = form->StatusPanel(3);
  EXPECT_GE(clock->contentsRect().width(), clock->fontMetrics().horizontalAdvance(clock->text()));
}

TEST_P(WindowLayout, EveryCheckListShowsItsItemsWithoutAHorizontalScrollBar) {
  ASSERT_NO_FATAL_FAILURE(ShowAtSmallSize());
  int seen = 0;
  // The editor control's lists are check lists of its own library: found as the list views they are.
  for (QListWidget* list : Ui().EditorPages()->currentWidget()->findChildren<QListWidget*>()) {
    if (!list->isVisibleTo(form.get())) continue;  // lists the page hides by design
    ++seen;
    const std::string name = list->objectName().toStdString();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << name;
    const QRect view = list->viewport()->rect();
    for (int i = 0; i < list->count(); ++i) {
      const QRect item = list->visualItemRect(list->item(i));
      EXPECT_GE(item.width(), list->sizeHintForIndex(list->model()->index(i, 0)).width()) << name << " item " << i;
      EXPECT_LE(item.right(), view.right()) << name << " item " << i;
      // Several columns (the items wrap into the next column) never scroll: every item is in view.
      if (list->isWrapping()) {
        EXPECT_TRUE(view.contains(item)) << name << " item " << i;
      }
    }
  }
  EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, WindowLayout, ::testing::Combine(::testing::Values(std::string("DE"), std::string("EN")), ::testing::ValuesIn(kPages)),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" +
                                  std::string(std::get<1>(info.param).programId).substr(0, 5);
                         });

// The pin pages keep their designed width in the window: DUV02 fits beside nothing to scroll to,
// KOW03 scrolls sideways by no more than its design is wider than the page.
class PinPageLayout : public WindowLayout {};

TEST_P(PinPageLayout, KeepsItsDesignedWidth) {
  ASSERT_NO_FATAL_FAILURE(ShowAtSmallSize());
  const PageCase& page = std::get<1>(GetParam());
  auto* area = Ui().EditorPages()->currentWidget()->findChild<QScrollArea*>(page.scrollArea);
  ASSERT_NE(area, nullptr) << page.scrollArea;
  ASSERT_TRUE(area->isVisible());
  EXPECT_EQ(area->widget()->width(), page.designedWidth);
  EXPECT_EQ(area->horizontalScrollBar()->maximum(), qMax(0, page.designedWidth - area->viewport()->width()));
}

INSTANTIATE_TEST_SUITE_P(Pages, PinPageLayout,
                         ::testing::Combine(::testing::Values(std::string("DE"), std::string("EN")),
                                            ::testing::Values(kKow03, kDuv02)),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" +
                                  std::string(std::get<1>(info.param).programId).substr(0, 5);
                         });

// The main window on an empty program folder as it starts; Show() puts it on the screen.
class StartedWindow : public TMainFormTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartWindow()); }
  void Show() {
    form->show();
    QApplication::processEvents();
  }
};
class WindowAtStart : public StartedWindow {};
class TreeColumns : public StartedWindow {};

// This test program's screen is 1024 x 768 pixels, and its windows have frames.
TEST_F(WindowAtStart, FitsTheDesktopWithItsFrameAndIsCentred) {
  Show();
  const QRect desktop = form->screen()->availableGeometry();
  ASSERT_EQ(desktop.size(), QSize(1024, 768));
  const QMargins frame = form->windowHandle()->frameMargins();
  ASSERT_FALSE(frame.isNull());
  const QRect outer = form->frameGeometry();
  EXPECT_EQ(outer, form->geometry().marginsAdded(frame));
  EXPECT_TRUE(desktop.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
  // Centred, to the pixel that an odd difference leaves.
  EXPECT_LE((outer.center() - desktop.center()).manhattanLength(), 2);
  // As large as the desktop lets it be.
  EXPECT_TRUE(outer.width() == desktop.width() || outer.height() == desktop.height());
  // The status bar, with its panels, is on the screen.
  QStatusBar* bar = Ui().StatusBar();
  EXPECT_TRUE(desktop.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
}

// A message keeps the message panel's 400 pixels and shows whole; the per-order log panel gives up
// what the window lacks.
TEST_F(WindowAtStart, TheMessagePanelKeepsItsWidthAndTheLogPanelShrinks) {
  // The message comes from a read that the module never answers: the folder gets a module type
  // with a block to read, which the window knows from its start on.
  form.reset();
  ASSERT_TRUE(WriteTypeCatalogue(dir.path(), "[DEFAULT]\r\n",
                                 {{.Key = "KOP901", .Name = "KOP901", .Addresses = "$0100", .Sizes = "20"}}));
  ASSERT_NO_FATAL_FAILURE(StartWindow());
  Show();
  ASSERT_LT(form->width(), 1100);
  const ScopedTimingScale scale(0.1);
  TTreeNode* node = AddModule(QByteArray::fromHex("0102030405A6"), "KOP90105");
  ASSERT_NO_FATAL_FAILURE(Ui().ClickNode(Ui().ModuleTree(), node));
  TSignalWait told(form->ReadWrite(), &TModuleReadWrite::StatusMessage);
  ASSERT_NO_FATAL_FAILURE(Ui().Trigger("AReadData"));
  ASSERT_TRUE(told.Wait(10000)) << "the read did not fail";
  QApplication::processEvents();
  const QLabel* message = form->StatusPanel(0);
  ASSERT_TRUE(message->text().endsWith("  Read failed (20 bytes from adress 100)")) << message->text().toStdString();
  EXPECT_EQ(message->width(), 400);
  EXPECT_GE(message->contentsRect().width(), message->fontMetrics().horizontalAdvance(message->text()))
      << message->text().toStdString();
  const QLabel* log = form->StatusPanel(2);
  EXPECT_LT(log->width(), 500);
  EXPECT_TRUE(log->isVisible());
  EXPECT_TRUE(Ui().StatusBar()->rect().contains(log->geometry()));
}

TEST_F(WindowAtStart, IsNoLargerThanTheDesktop) {
  const QRect desktop = form->screen()->availableGeometry();
  EXPECT_LE(form->width(), desktop.width());
  EXPECT_LE(form->height(), desktop.height());
  EXPECT_TRUE(desktop.contains(form->geometry().center()));
}
// The tree columns take the width their cells need when the tree's contents change; a width the
// user drags stays through later changes.
TEST_F(TreeColumns, FitTheirContentsAndKeepTheUsersWidth) {
  Show();
  QTreeView* tree = Ui().ModuleTree();
  QHeaderView* header = tree->header();
  TModuleNodeData first;
  first.Kind = nkModule;
  first.Caption = "Programmierbares Modul mit langem Namen";
  first.ProgramId = "KOP31101";
  first.NeuronIdOrPath = QByteArray::fromHex("05A1000818AB");
  first.Data = QByteArray(18, '\x5A');
  form->ModuleModel()->SetRecord(form->ModuleModel()->AddChild(), first);
  QApplication::processEvents();
  // Every column but the last (the data, which takes the rest) shows its caption and its cells whole.
  for (int column = 0; column < header->count() - 1; ++column) {
    const QString text = form->ModuleModel()->index(0, column).data().toString();
    const int cell = tree->fontMetrics().horizontalAdvance(text);
    EXPECT_GE(header->sectionSize(column), cell) << column << " " << text.toStdString();
    EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
  }
  // The user drags the border of the Neuron-ID column 40 pixels to the left.
  const int dragged = header->sectionSize(2) - 40;
  const int y = header->height() / 2;
  const QPoint border(header->sectionViewportPosition(2) + header->sectionSize(2) - 1, y);
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, border);
  QMouseEvent move(QEvent::MouseMove, border - QPoint(40, 0), header->viewport()->mapToGlobal(border - QPoint(40, 0)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(header->viewport(), &move);
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, border - QPoint(40, 0));
  ASSERT_EQ(header->sectionSize(2), dragged);
  // A later change of the tree (another module) keeps the user's width; the other columns fit anew.
  TModuleNodeData second;
  second.Kind = nkModule;
  second.Caption = "Noch ein Modul mit einem noch viel laengeren Namen";
  second.NeuronIdOrPath = QByteArray::fromHex("05A1000818CD");
  form->ModuleModel()->SetRecord(form->ModuleModel()->AddChild(), second);
  QApplication::processEvents();
  EXPECT_EQ(header->sectionSize(2), dragged);
  EXPECT_GE(header->sectionSize(0), tree->fontMetrics().horizontalAdvance(second.Caption));
}
}  // namespace
