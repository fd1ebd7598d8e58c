/*
 * Carries out the driver's user input on the main window with QTest mouse and key events, after
 * finding each target by object name through Need, so a missing control adds a test failure and
 * comes back null. Tree helpers go through the tree's TModuleTreeModel to turn a node into a model
 * index and then into a point on the viewport, scrolling it into view first. Actions are reached
 * as the user reaches them: a visible toolbar button first, otherwise a menu-bar menu or the
 * tree's popup, both ending in ClickShownItem. Helpers that assert only return on a fatal failure,
 * so a caller that goes on, as OpenCellEditor does, checks HasFatalFailure itself.
 */
#include "MainFormDriver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "UserInput.h"
#include "labels/LabelPrinter.h"
#include "trees/ModuleTree.h"

namespace {
// Null for a null tree or for a tree whose model is not a TModuleTreeModel, so every tree helper
// asserts on or returns this result.
const TModuleTreeModel* ModelOf(const QTreeView* tree) {
  return tree ? qobject_cast<const TModuleTreeModel*>(tree->model()) : nullptr;
}

// Clicks the item of the action in a menu that shows; fails the test when it is not there.
void ClickShownItem(QMenu* menu, QAction* action) {
  // The menu must be exposed before actionGeometry and the click mean anything; an invalid
  // rectangle means the menu shows no item for the action.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << menu->objectName().toStdString() << " did not open";
  const QRect item = menu->actionGeometry(action);
  ASSERT_TRUE(item.isValid()) << action->objectName().toStdString() << " is not in " << menu->objectName().toStdString();
  QTest::mouseClick(menu, Qt::LeftButton, {}, item.center());
}
}  // namespace

QTabWidget* TMainFormDriver::EditorPages() const { return Need<QTabWidget>("pgcEditor"); }

QWidget* TMainFormDriver::EditorPage(const QString& name) const { return Need<QWidget>(name); }

bool TMainFormDriver::PageShown(const QWidget* page) const {
  const QTabWidget* pages = EditorPages();
  // A null page or tab widget gives false without touching the tabs.
  return pages && page && pages->isTabVisible(pages->indexOf(page));
}

QProgressBar* TMainFormDriver::Progress() const { return Need<QProgressBar>("RWProgress"); }

QLineEdit* TMainFormDriver::Edit(const QString& name) const { return Need<QLineEdit>(name); }

QString TMainFormDriver::StatusText(int panel) const { return form_.StatusPanel(panel)->text(); }

TTreeNode* TMainFormDriver::FocusedNode(const QTreeView* tree) const {
  const TModuleTreeModel* model = ModelOf(tree);
  return model ? model->NodeOf(tree->currentIndex()) : nullptr;
}

QTreeView* TMainFormDriver::ActiveTree() const { return form_.ActiveTree; }

// visualRect is relative to the viewport, so the node is scrolled into view first and the click
// lands at its cell's centre on the viewport.
void TMainFormDriver::ClickNode(QTreeView* tree, const TTreeNode* node, int column) {
  const TModuleTreeModel* model = ModelOf(tree);
  ASSERT_TRUE(model && node);
  const QModelIndex index = model->IndexOf(node, column);
  ASSERT_TRUE(index.isValid()) << "the node is not in " << tree->objectName().toStdString();
  tree->scrollTo(index);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
}

void TMainFormDriver::ClickTree(QTreeView* tree) {
  ASSERT_TRUE(tree);
  // Collects the visible rows: starts at the row under the top-left corner and joins each row
  // below it into one rectangle.
  QRect rows;
  for (QModelIndex index = tree->indexAt(QPoint(1, 1)); index.isValid(); index = tree->indexBelow(index))
    rows |= tree->visualRect(index);
  // The click goes 2 pixels below the last row: three rows of 20 pixels from y 0 give a bottom of
  // 59 and a click at y 61; an empty tree is clicked at y 2.
  const QPoint below(tree->viewport()->width() / 2, rows.isNull() ? 2 : rows.bottom() + 2);
  ASSERT_LT(below.y(), tree->viewport()->height()) << "the rows fill the tree";
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, below);
}

void TMainFormDriver::Trigger(const QString& actionName) {
  QAction* action = Action(actionName);
  ASSERT_TRUE(action);
  // A visible toolbar button wins; its action must then be enabled, and a disabled action with a
  // button fails rather than falling back to the menu.
  for (QToolBar* bar : form_.findChildren<QToolBar*>()) {
    QWidget* button = bar->widgetForAction(action);
    if (!button || !button->isVisibleTo(bar)) continue;
    ASSERT_TRUE(action->isEnabled()) << actionName.toStdString() << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return;
  }
  // Only the menu bar's own menus are searched, so an action held only in a submenu ends in the
  // failure below.
  for (QAction* entry : form_.menuBar()->actions()) {
    QMenu* menu = entry->menu();
    if (!menu || !menu->actions().contains(action)) continue;
    ASSERT_TRUE(action->isEnabled()) << actionName.toStdString() << " is disabled";
    // The menu opens below its title in the menu bar.
    const QRect title = form_.menuBar()->actionGeometry(entry);
    // Without a title geometry the menu opens at 10, 10 in the menu bar's coordinates, mapped to
    // the screen.
    menu->popup(form_.menuBar()->mapToGlobal(title.isValid() ? title.bottomLeft() : QPoint(10, 10)));
    ClickShownItem(menu, action);
    return;
  }
  ADD_FAILURE() << actionName.toStdString() << " has no toolbar button and no menu item";
}

void TMainFormDriver::ContextMenu(QTreeView* tree, const TTreeNode* node, const QString& actionName) {
  QAction* action = Action(actionName);
  const TModuleTreeModel* model = ModelOf(tree);
  ASSERT_TRUE(action && model && node);
  const QModelIndex index = model->IndexOf(node);
  tree->scrollTo(index);
  const QPoint at = tree->visualRect(index).center();
  // The window system sends the press and release of the right button, then the menu request.
  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
  QApplication::sendEvent(tree->viewport(), &request);
  // The tree's handler must have opened its popup during sendEvent, since the menu is taken as the
  // application's active popup right after it.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu) << "no popup menu opened on " << tree->objectName().toStdString();
  ASSERT_TRUE(action->isEnabled()) << actionName.toStdString() << " is disabled";
  ClickShownItem(menu, action);
}

void TMainFormDriver::Type(const QString& editName, const QString& text, bool enter) {
  QLineEdit* edit = Edit(editName);
  ASSERT_TRUE(edit);
  if (enter)
    TypeAndEnter(edit, text);
  else
    TypeText(edit, text);
}

void TMainFormDriver::Replace(const QString& editName, const QString& text, bool enter) {
  QLineEdit* edit = Edit(editName);
  ASSERT_TRUE(edit);
  ReplaceText(edit, text);
  // Qualified with ::, since the member PressKey for trees would hide the free function of
  // UserInput.h.
  if (enter) ::PressKey(edit, Qt::Key_Return);
}

void TMainFormDriver::PressKey(QTreeView* tree, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  ASSERT_TRUE(tree);
  // keyClick sends the key to the tree itself; the focus is set so the tree holds it as a real key
  // press would find it.
  tree->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(tree, key, modifiers);
}

// A window without a label printer counts as idle, as does one whose printer reports zero running
// prints.
bool TMainFormDriver::PrinterIdle() const { return !form_.LabelPrinter || form_.LabelPrinter->Running() == 0; }

void TMainFormDriver::ClickExpander(QTreeView* tree, const TTreeNode* node) {
  const TModuleTreeModel* model = ModelOf(tree);
  ASSERT_TRUE(model && node);
  const QModelIndex index = model->IndexOf(node);
  ASSERT_TRUE(index.isValid()) << "the node is not in " << tree->objectName().toStdString();
  tree->scrollTo(index);
  // The expander sits in the indentation left of the row's first cell.
  const QRect row = tree->visualRect(index);
  // The click goes half an indentation left of the cell: a cell starting at x 40 in a tree
  // indented by 20 is clicked at x 30, on the row's vertical centre.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() - tree->indentation() / 2, row.center().y()));
}

// The first item whose text reads "COM<port>" is returned; a missing menu has already added a
// failure through Need before the one below.
QAction* TMainFormDriver::ComPortItem(int port) const {
  if (auto* menu = Need<QMenu>("PopupComport"))
    for (QAction* item : menu->actions())
      if (item->text() == QStringLiteral("COM%1").arg(port)) return item;
  ADD_FAILURE() << "the COM port menu has no item COM" << port;
  return nullptr;
}

void TMainFormDriver::ChooseComPort(QAction* item) {
  auto* panel = Need<QLabel>("StatusBarPanel1");
  auto* menu = Need<QMenu>("PopupComport");
  ASSERT_TRUE(panel && menu && item);
  // The panel is clicked at its centre, so it is brought into view first; a fatal failure there
  // ends this call.
  ASSERT_NO_FATAL_FAILURE(BringIntoView(panel));
  QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
  // The menu is checked right after the click, so it must open within the panel's click handling.
  ASSERT_TRUE(menu->isVisible()) << "the COM port menu did not open";
  ASSERT_TRUE(item->isVisible() && item->isEnabled())
      << item->objectName().toStdString() << " cannot be chosen in the COM port menu";
  ClickShownItem(menu, item);
}

// An unknown name fails in Action and gives null, which the assertion of the other overload then
// stops.
void TMainFormDriver::ChooseComPort(const QString& itemName) { ChooseComPort(Action(itemName)); }
QWidget* TMainFormDriver::OpenCellEditor(QTreeView* tree, const TTreeNode* node, int column) {
  // Two clicks on the same cell; a fatal failure in either one ends the attempt with null, since
  // ClickNode only returned from itself.
  for (int click = 0; click < 2; ++click) {
    ClickNode(tree, node, column);
    if (::testing::Test::HasFatalFailure()) return nullptr;
  }
  QWidget* editor = nullptr;
  // Waits up to 5000 ms for the focus to move to a widget inside the tree other than the tree
  // itself; that widget is taken as the cell editor.
  const bool opened = QTest::qWaitFor(
      [&] {
        editor = QApplication::focusWidget();
        return editor && editor != tree && tree->isAncestorOf(editor);
      },
      5000);
  if (opened) return editor;
  ADD_FAILURE() << "no cell editor opened in " << tree->objectName().toStdString();
  return nullptr;
}
