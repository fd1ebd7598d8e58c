/*
 * Drives Qt widgets with real mouse, key and wheel events, placed where the current style draws
 * each target, and measures texts against the room the style gives them. The helpers that click or
 * type first call BringIntoView, which shows the window, switches tab pages, scrolls and asserts
 * that the control is visible and enabled. An ASSERT inside a helper only returns from that
 * helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#include "UserInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>

namespace {
// Object name for failure messages; a null widget prints as (none).
std::string NameOf(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("(none)"); }

// Where a check box or radio button draws its indicator; the middle of any other button.
QPoint IndicatorCentre(QAbstractButton* button) {
  // The option is filled from the button, text included, so the style computes the indicator for
  // the button as it is laid out.
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  if (qobject_cast<QCheckBox*>(button))
    return button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button).center();
  if (qobject_cast<QRadioButton*>(button))
    return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
  // Buttons without an indicator are clicked in their middle.
  return button->rect().center();
}
}  // namespace

QRect CheckBoxRect(const QListWidget* list, int row) {
  const QListWidgetItem* item = list->item(row);
  // A row out of range gives an empty rectangle.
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
  return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
}

void BringIntoView(QWidget* control) {
  ASSERT_NE(control, nullptr);
  // A widget in a hidden window reports itself invisible, so the window is shown before anything
  // is checked.
  if (!control->window()->isVisible()) control->window()->show();
  // The page that holds the control comes to the front, as the user clicks its tab.
  for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget()) {
    QWidget* stack = w->parentWidget();
    // A tab widget's page sits in a stack whose parent is the tab widget. The indexOf check makes
    // sure w is a page, not some other child. Walking up from the control switches every enclosing
    // tab widget, outer ones included.
    auto* tabs = stack->parentWidget() ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs && tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
  }
  // Lets the newly current pages show and lay out before the scroll areas work out where the
  // control is.
  QApplication::processEvents();
  // Every enclosing scroll area scrolls with zero margins, so nested areas each bring the control
  // in.
  for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(control, 0, 0);
  QApplication::processEvents();
  // isVisible holds only when the control and all its ancestors are shown, so a page left behind
  // or a hidden parent fails here.
  ASSERT_TRUE(control->isVisible()) << NameOf(control) << " is not on the screen";
  ASSERT_TRUE(control->isEnabled()) << NameOf(control) << " is disabled";
}

void BringIntoView(QListWidget* list, int row) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(static_cast<QWidget*>(list)));
  // A missing row is not scrolled to; the click helpers assert the row exists before this.
  if (QListWidgetItem* item = list->item(row)) list->scrollToItem(item);
}

void ClickCheckBox(QListWidget* list, int row) {
  ASSERT_NE(list, nullptr);
  QListWidgetItem* item = list->item(row);
  ASSERT_NE(item, nullptr) << NameOf(list) << " has no item " << row;
  ASSERT_TRUE(item->flags() & Qt::ItemIsEnabled) << NameOf(list) << ": item " << row << " is disabled";
  ASSERT_NO_FATAL_FAILURE(BringIntoView(list, row));
  const QRect box = CheckBoxRect(list, row);
  // The whole box must lie inside the viewport, not just its centre, so a partly hidden check box
  // fails.
  ASSERT_TRUE(list->viewport()->rect().contains(box))
      << NameOf(list) << ": the check box of item " << row << " is cut off or not on the screen";
  // Clicks go to the viewport, which receives an item view's mouse events.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

void ClickItemText(QListWidget* list, int row) {
  ASSERT_NE(list, nullptr);
  QListWidgetItem* item = list->item(row);
  ASSERT_NE(item, nullptr) << NameOf(list) << " has no item " << row;
  ASSERT_TRUE(item->flags() & Qt::ItemIsEnabled) << NameOf(list) << ": item " << row << " is disabled";
  ASSERT_NO_FATAL_FAILURE(BringIntoView(list, row));
  const QRect box = CheckBoxRect(list, row);
  const QRect cell = list->visualItemRect(item);
  // Halfway between the check box's right edge and the cell's: with the box ending at x 20 and the
  // cell at x 200, the click lands at x 111, on the text, well clear of the box.
  const QPoint at((box.right() + cell.right()) / 2 + 1, cell.center().y());
  ASSERT_TRUE(list->viewport()->rect().contains(at)) << NameOf(list) << ": item " << row << " is not on the screen";
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

void PickAndPressSpace(QListWidget* list, int row) {
  ASSERT_NO_FATAL_FAILURE(ClickItemText(list, row));
  // Space goes to the list after the click has made the row current, so it acts on that row.
  QTest::keyClick(list, Qt::Key_Space);
}

void ClickButton(QAbstractButton* button) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(button));
  QTest::mouseClick(button, Qt::LeftButton, {}, IndicatorCentre(button));
}

void ChooseItem(QComboBox* combo, int index) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(combo));
  ASSERT_TRUE(index >= 0 && index < combo->count()) << NameOf(combo) << " has no item " << index;
  combo->setFocus();
  // F4 opens the list from the keyboard; the view must then be visible at once, without waiting.
  QTest::keyClick(combo, Qt::Key_F4);
  QAbstractItemView* view = combo->view();
  ASSERT_TRUE(view->isVisible()) << NameOf(combo) << ": its list did not open";
  QTest::keyClick(view, Qt::Key_Home);
  // Home goes to the first row, then one Down per step: index 2 is reached by Home, Down, Down.
  for (int i = 0; i < index; ++i) QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Return);
  // Return takes the item and closes the list; a list still open means the keys chose nothing.
  ASSERT_FALSE(view->isVisible()) << NameOf(combo) << ": its list is still open";
}

void ChooseItemText(QComboBox* combo, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(combo));
  QTest::mouseClick(combo, Qt::LeftButton);
  QAbstractItemView* view = combo->view();
  // After a click the list may open a little later, so the test waits up to 5 s instead of
  // checking at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 5000)) << NameOf(combo) << ": its list does not open";
  // The typed keys reach the open view, which searches its items by them.
  QTest::keyClicks(view, text);
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }, 5000)) << NameOf(combo) << ": its list stays open";
  // Checks that the search landed on the item with exactly this text.
  ASSERT_EQ(combo->currentText(), text);
}

void ClickSpinArrow(QAbstractSpinBox* upDown, bool up) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(upDown));
  QStyleOptionSpinBox option;
  option.initFrom(upDown);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                       QStyle::SC_SpinBoxEditField;
  // Both steps are enabled, so the style lays out both arrows whatever the current value.
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  option.frame = true;
  const QRect arrow = upDown->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                      up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, upDown);
  QTest::mouseClick(upDown, Qt::LeftButton, {}, arrow.center());
}

void PressKey(QWidget* control, Qt::Key key) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(control));
  // The control takes the focus first, as it would after a user's click.
  control->setFocus();
  QTest::keyClick(control, key);
}

void TypeText(QWidget* control, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(control));
  control->setFocus();
  QTest::keyClicks(control, text);
}

void TypeAndEnter(QWidget* control, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(TypeText(control, text));
  QTest::keyClick(control, Qt::Key_Return);
}

void ReplaceText(QLineEdit* edit, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(edit));
  QTest::mouseClick(edit, Qt::LeftButton);
  // Ctrl+A selects everything, so the typed keys replace the whole text instead of inserting at
  // the click point.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
}

void TurnWheel(QWidget* control, int delta) {
  const QPoint centre = control->rect().center();
  // childAt gives the deepest child under the centre, such as an up-down's inner edit, or the
  // control itself when there is none.
  QWidget* under = control->childAt(centre);
  if (!under) under = control;
  // As the window system delivers it: to the widget under the mouse, then to its parents while
  // none takes it.
  for (QWidget* w = under; w; w = w->parentWidget()) {
    // Each widget gets its own event in its own coordinates, since an event one widget ignores is
    // sent anew to its parent.
    const QPointF at = w->mapFrom(control, centre);
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Marked spontaneous, so the receiver treats it as input from the window system rather than an
    // event sent from code.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(w, &wheel);
    // Stops at the first widget that accepts the event and never goes past the window.
    if (wheel.isAccepted() || w->isWindow()) break;
  }
}

QStringList CutOffItems(const QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  // Only the edit field counts, where the chosen text shows beside the arrow: with a 120-pixel
  // field, a text 130 pixels wide is listed and one 120 wide is not.
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  QStringList cut;
  for (int i = 0; i < combo->count(); ++i)
    if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > field.width()) cut << combo->itemText(i);
  return cut;
}

void OpenList(QComboBox* combo) {
  ASSERT_NO_FATAL_FAILURE(BringIntoView(combo));
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  // All sub-controls, so the style lays out the arrow as it draws it.
  option.subControls = QStyle::SC_All;
  const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
  QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
  QAbstractItemView* view = combo->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 5000)) << NameOf(combo) << ": its list does not open";
}

QStringList ItemsCutInOpenList(const QComboBox* combo) {
  const QAbstractItemView* view = combo->view();
  // An item's text stands between the margins the item views keep on either side of it.
  const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  const int row = view->viewport()->width();
  QStringList cut;
  for (int i = 0; i < combo->count(); ++i)
    if (view->fontMetrics().horizontalAdvance(combo->itemText(i)) + margins > row) cut << combo->itemText(i);
  return cut;
}

QString HoverToolTip(QWidget* control) {
  const QPoint centre = control->rect().center();
  QWidget* under = control->childAt(centre);
  if (!under) under = control;
  // The help event goes to the widget under the centre, in that widget's own coordinates.
  const QPoint at = under->mapFrom(control, centre);
  QHelpEvent help(QEvent::ToolTip, at, under->mapToGlobal(at));
  // sendEvent handles the event before it returns, so whether a tool tip shows can be read right
  // after.
  QApplication::sendEvent(under, &help);
  const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
  // Hidden again so the next call or test does not find this tip still up.
  QToolTip::hideText();
  return text;
}
