#include "UserInput.h"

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
#include <QTabWidget>
#include <QTest>

namespace {
QListWidgetItem* UsableItem(QListWidget* list, int row) {
  if (!list) {
    ADD_FAILURE() << "no list";
    return nullptr;
  }
  QListWidgetItem* item = list->item(row);
  const std::string name = list->objectName().toStdString();
  if (!item) {
    ADD_FAILURE() << name << " has no item " << row;
    return nullptr;
  }
  if (!list->isEnabled() || !(item->flags() & Qt::ItemIsEnabled)) {
    ADD_FAILURE() << name << ": item " << row << " cannot be clicked, it is disabled";
    return nullptr;
  }
  return item;
}

// The widget and its parents are shown and enabled.
void ExpectUsable(const QWidget* widget, const char* what) {
  ASSERT_NE(widget, nullptr) << what;
  ASSERT_TRUE(widget->isVisible()) << what << " " << widget->objectName().toStdString() << " is not shown";
  ASSERT_TRUE(widget->isEnabled()) << what << " " << widget->objectName().toStdString() << " is disabled";
}
}  // namespace

QRect CheckBoxRect(const QListWidget* list, int row) {
  const QListWidgetItem* item = list->item(row);
  if (!item) return {};
  // The options the delegate lays an item out with, as far as they move the check box.
  QStyleOptionViewItem option;
  option.initFrom(list->viewport());
  option.widget = list;
  option.font = list->font();
  option.rect = list->visualItemRect(item);
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.checkState = item->checkState();
  option.text = item->text();
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  QStyle* style = list->style();
  return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
}

void BringIntoView(QListWidget* list, int row) {
  if (!list->window()->isVisible()) list->window()->show();
  // The page that holds the list comes to the front, as the user clicks its tab.
  for (QWidget* w = list; w && w->parentWidget(); w = w->parentWidget()) {
    auto* tabs = w->parentWidget()->parentWidget() ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget())
                                                   : nullptr;
    if (tabs && tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
  }
  QApplication::processEvents();
  // Scrolled into view, as the user does with the wheel.
  for (QWidget* w = list->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(list);
  if (QListWidgetItem* item = list->item(row)) list->scrollToItem(item);
  ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString() << " is not on the screen";
}

void ClickCheckBox(QListWidget* list, int row) {
  if (!UsableItem(list, row)) return;
  ASSERT_NO_FATAL_FAILURE(BringIntoView(list, row));
  const QRect box = CheckBoxRect(list, row);
  ASSERT_TRUE(list->viewport()->rect().contains(box.center()))
      << list->objectName().toStdString() << ": the check box of item " << row << " is not on the screen";
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

void ClickItemText(QListWidget* list, int row) {
  QListWidgetItem* item = UsableItem(list, row);
  if (!item) return;
  ASSERT_NO_FATAL_FAILURE(BringIntoView(list, row));
  const QRect box = CheckBoxRect(list, row);
  const QRect cell = list->visualItemRect(item);
  const QPoint at((box.right() + cell.right()) / 2 + 1, cell.center().y());
  ASSERT_TRUE(list->viewport()->rect().contains(at))
      << list->objectName().toStdString() << ": item " << row << " is not on the screen";
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

void PickAndPressSpace(QListWidget* list, int row) {
  ASSERT_NO_FATAL_FAILURE(ClickItemText(list, row));
  QTest::keyClick(list, Qt::Key_Space);
}

namespace UserInput {
void ClickButton(QAbstractButton* button) {
  ASSERT_NO_FATAL_FAILURE(ExpectUsable(button, "button"));
  QPoint at = button->rect().center();
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    QStyleOptionButton option;
    option.initFrom(box);
    at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  }
  QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void ChooseComboItem(QComboBox* combo, int index) {
  ASSERT_NO_FATAL_FAILURE(ExpectUsable(combo, "combo box"));
  ASSERT_TRUE(index >= 0 && index < combo->count()) << combo->objectName().toStdString() << " has no item " << index;
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  ASSERT_TRUE(view->isVisible()) << combo->objectName().toStdString() << ": the list did not open";
  const QModelIndex item = view->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
  view->scrollTo(item);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
  ASSERT_FALSE(view->isVisible()) << combo->objectName().toStdString() << ": the list stayed open";
}

void TypeText(QWidget* widget, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(ExpectUsable(widget, "widget"));
  widget->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(widget, text);
}
}  // namespace UserInput
