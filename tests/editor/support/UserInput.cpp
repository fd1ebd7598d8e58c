// What a user does with the mouse and the keyboard.
#include "UserInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {
// The widget and its parents are shown and enabled.
void ExpectUsable(const QWidget* widget, const char* what) {
  // An ASSERT here leaves only this helper, so every caller wraps the call in
  // ASSERT_NO_FATAL_FAILURE to stop its own test too. Qt reports a widget as shown only when its
  // ancestors are shown, and as enabled only when no ancestor is disabled.
  ASSERT_NE(widget, nullptr) << what;
  ASSERT_TRUE(widget->isVisible()) << what << " " << widget->objectName().toStdString() << " is not shown";
  ASSERT_TRUE(widget->isEnabled()) << what << " " << widget->objectName().toStdString() << " is disabled";
}

// The item's rectangle in the list's viewport, scrolled into view.
QListWidgetItem* UsableItem(QListWidget* list, int index) {
  QListWidgetItem* item = list->item(index);
  if (!item) return nullptr;
  // The item is scrolled into view before any rectangle is measured, so the rectangles the callers
  // compute lie inside the viewport.
  list->scrollToItem(item);
  return item;
}

// Where the list's delegate draws the item's check box: the rectangle a click must hit to toggle it.
QRect CheckBoxRect(QListWidget* list, QListWidgetItem* item) {
  // Builds the style option a delegate would use for a checkable item with text, so the style
  // places the indicator where the list really draws it.
  QStyleOptionViewItem option;
  option.initFrom(list->viewport());
  option.rect = list->visualItemRect(item);
  option.widget = list;
  option.font = list->font();
  option.fontMetrics = list->fontMetrics();
  // Both features are needed: without HasCheckIndicator the style has no indicator to place, and
  // HasDisplay makes it lay the indicator out next to text.
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.checkState = item->checkState();
  option.text = item->text();
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
}
}  // namespace

namespace UserInput {
void ClickItemCheckBox(QListWidget* list, int index) {
  ASSERT_NO_FATAL_FAILURE(ExpectUsable(list, "check list"));
  QListWidgetItem* item = UsableItem(list, index);
  ASSERT_NE(item, nullptr) << list->objectName().toStdString() << " has no item " << index;
  ASSERT_TRUE(item->flags() & Qt::ItemIsEnabled) << list->objectName().toStdString() << " item " << index << " is disabled";
  const QRect box = CheckBoxRect(list, item);
  // The centre must lie inside the viewport, or the click would land outside the item.
  ASSERT_TRUE(list->viewport()->rect().contains(box.center())) << list->objectName().toStdString() << " item " << index;
  // The point is in viewport coordinates, as visualItemRect gives them, so the click goes to the
  // viewport and not to the list widget.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

void ClickItemText(QListWidget* list, int index) {
  ASSERT_NO_FATAL_FAILURE(ExpectUsable(list, "check list"));
  QListWidgetItem* item = UsableItem(list, index);
  ASSERT_NE(item, nullptr) << list->objectName().toStdString() << " has no item " << index;
  const QRect rect = list->visualItemRect(item);
  const QRect box = CheckBoxRect(list, item);
  // The point is 8 pixels right of the box, clamped inside the item. If the box ends at x 20 and
  // the item at x 200, the click is at x 28. If the item ends at x 25, it is at x 24.
  const QPoint text(qMin(box.right() + 8, rect.right() - 1), rect.center().y());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, text);
}

void PressSpace(QWidget* widget) {
  ASSERT_NO_FATAL_FAILURE(ExpectUsable(widget, "widget"));
  // Focus is set first so that the widget holds the focus a user would have given it before
  // pressing a key.
  widget->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(widget, Qt::Key_Space);
}

void ClickButton(QAbstractButton* button) {
  ASSERT_NO_FATAL_FAILURE(ExpectUsable(button, "button"));
  QPoint at = button->rect().center();
  // For a check box the click goes to the centre of the indicator the style draws; any other
  // button is clicked in its middle.
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    QStyleOptionButton option;
    option.initFrom(box);
    at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  }
  QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void ChooseComboItem(QComboBox* combo, int index) {
  ASSERT_NO_FATAL_FAILURE(ExpectUsable(combo, "combo box"));
  // The index is checked before the list opens, so a bad index fails without leaving a popup open.
  ASSERT_TRUE(index >= 0 && index < combo->count()) << combo->objectName().toStdString() << " has no item " << index;
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  ASSERT_TRUE(view->isVisible()) << combo->objectName().toStdString() << ": the list did not open";
  // The index is taken in the combo's own model column under its root index, the same item the
  // combo shows at that position.
  const QModelIndex item = view->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
  view->scrollTo(item);
  const QRect rect = view->visualRect(item);
  // The click in the open list chooses the item; the next check requires that this also closed the
  // list.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
  ASSERT_FALSE(view->isVisible()) << combo->objectName().toStdString() << ": the list stayed open";
}

void TypeText(QWidget* widget, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(ExpectUsable(widget, "widget"));
  widget->setFocus(Qt::OtherFocusReason);
  // keyClicks sends each character as its own key press and release to the focused widget.
  QTest::keyClicks(widget, text);
}
}  // namespace UserInput
