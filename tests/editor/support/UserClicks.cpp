/*
 * Drives controls the way a user does, with real mouse and key events from QTest. Each helper
 * first calls BringIntoView, which shows the control's window, scrolls every enclosing scroll area
 * to the control and fails if the control is still hidden or disabled. Clicks go where the style
 * draws the target, such as a list item's or a check box's indicator, not simply to the widget's
 * centre. A combo item is chosen by opening the list with F4 and moving through it with keys. The
 * helpers report problems with gtest ASSERTs and wrap BringIntoView in ASSERT_NO_FATAL_FAILURE, so
 * a failure there ends the helper before it sends any event.
 */
#include "UserClicks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {
// A null widget prints as "(none)", so failure messages can be built before the pointer is
// checked.
std::string NameOf(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("(none)"); }

// The rectangle of an item's check box in the list's viewport, as the list's delegate places it.
QRect CheckBoxRect(const QListWidget* list, int row) {
  const QListWidgetItem* item = list->item(row);
  if (!item) return {};
  QStyleOptionViewItem option;
  // The option is filled as a check list's delegate would fill it (item rect, font, check
  // indicator and text), because subElementRect places the indicator from these fields; with
  // different fields the computed point could miss the drawn box.
  option.initFrom(list->viewport());
  option.widget = list;
  option.font = list->font();
  option.rect = list->visualItemRect(item);
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.checkState = item->checkState();
  option.text = item->text();
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
}
}  // namespace

void BringIntoView(QWidget* control) {
  ASSERT_NE(control, nullptr);
  // A hidden window is shown first; processEvents then lets the layout and the scrolling settle
  // before visibility is checked.
  if (!control->window()->isVisible()) control->window()->show();
  for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(control, 0, 0);
  QApplication::processEvents();
  ASSERT_TRUE(control->isVisible()) << NameOf(control) << " is not on the screen";
  ASSERT_TRUE(control->isEnabled()) << NameOf(control) << " is disabled";
}

void ClickCheckBox(QListWidget* list, int row) {
  ASSERT_NE(list, nullptr);
  QListWidgetItem* item = list->item(row);
  ASSERT_NE(item, nullptr) << NameOf(list) << " has no item " << row;
  ASSERT_TRUE(item->flags() & Qt::ItemIsEnabled) << NameOf(list) << ": item " << row << " is disabled";
  ASSERT_NO_FATAL_FAILURE(BringIntoView(list));
  // The item is scrolled into view before its box is computed, because visualItemRect depends on
  // the current scroll position.
  list->scrollToItem(item);
  const QRect box = CheckBoxRect(list, row);
  // Even after scrolling, the box's centre can fall outside the viewport (e.g. in a list too small
  // for the item), which is reported rather than clicked.
  ASSERT_TRUE(list->viewport()->rect().contains(box.center()))
      << NameOf(list) << ": the check box of item " << row << " is not on the screen";
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

void ClickButton(QAbstractButton* button) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(button));
  QPoint at = button->rect().center();
  // For a check box the click goes to its indicator, as a user would aim; other buttons are
  // clicked at their centre.
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    QStyleOptionButton option;
    option.initFrom(box);
    at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  }
  QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void ChooseItem(QComboBox* combo, int index) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(combo));
  ASSERT_TRUE(index >= 0 && index < combo->count()) << NameOf(combo) << " has no item " << index;
  combo->setFocus();
  // F4 opens the combo's list; Home then `index` Down keys reach the item, e.g. index 2 sends
  // Home, Down, Down, Return, and the list must be closed afterwards.
  QTest::keyClick(combo, Qt::Key_F4);
  QAbstractItemView* view = combo->view();
  ASSERT_TRUE(view->isVisible()) << NameOf(combo) << ": its list did not open";
  QTest::keyClick(view, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_FALSE(view->isVisible()) << NameOf(combo) << ": its list is still open";
}

void PressKey(QWidget* control, Qt::Key key) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(control));
  // Focus is set first so the key event reaches the control as typed input.
  control->setFocus();
  QTest::keyClick(control, key);
}

void TypeText(QWidget* control, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(control));
  control->setFocus();
  QTest::keyClicks(control, text);
}
