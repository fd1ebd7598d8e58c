#pragma once
// What a user does to the controls of a window, done with real input events: a mouse click at a
// check list item's check box or on its text, the space key, a click on a button or at a check
// box's or radio button's indicator, a combo box item chosen in its open list, keys into a control.
// Nothing is selected, checked or set from code first, so a control that acts on another item than
// the one the user touched shows it.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>

class QAbstractButton;
class QAbstractItemView;
class QAbstractSpinBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

// The rectangle of an item's check box in the list's viewport, as the list's delegate places it.
QRect CheckBoxRect(const QListWidget* list, int row);

// Shows the control's window when it is hidden (the user can only click what is on the screen),
// brings the page that holds the control to the front as the user clicks its tab, and scrolls the
// control into view inside the scroll areas around it. Fails the running test when the control is
// not on the screen then, or is disabled.
void BringIntoView(QWidget* control);
// The same for a list, and the item scrolled into view as the user does with the wheel.
void BringIntoView(QListWidget* list, int row);

// A left click in the middle of the item's check box. Fails the running test when the list or the
// item is disabled, the item does not exist or its check box is cut off.
void ClickCheckBox(QListWidget* list, int row);

// A left click on the item's text, right of its check box: selects the item, toggles nothing.
void ClickItemText(QListWidget* list, int row);

// The user clicks the item's text to pick it, then presses the space key.
void PickAndPressSpace(QListWidget* list, int row);

// A left click on a button, or at the indicator of a check box or radio button.
void ClickButton(QAbstractButton* button);

// Opens the combo box's list (F4), walks to the item with the arrow keys and takes it with Enter.
void ChooseItem(QComboBox* combo, int index);
// Opens the combo box's list with a click, goes to the item by typing its text and takes it with
// Enter; the combo then shows that text.
void ChooseItemText(QComboBox* combo, const QString& text);

// A click at the up or the down arrow of an up-down.
void ClickSpinArrow(QAbstractSpinBox* upDown, bool up);

// Keys into a control, which gets the focus first.
void PressKey(QWidget* control, Qt::Key key);
void TypeText(QWidget* control, const QString& text);
// The same, then the Enter key.
void TypeAndEnter(QWidget* control, const QString& text);
// A click into the edit, Ctrl+A to select its text, then the keys that replace it.
void ReplaceText(QLineEdit* edit, const QString& text);

// The user turns the mouse wheel by `delta` (120 one notch away from the user, -120 towards) with
// the mouse in the middle of the control: the wheel event goes to the widget under the mouse there
// (an up-down's edit, an editable combo's edit), as the window system sends it. QTest has no wheel.
void TurnWheel(QWidget* control, int delta);

// The items of a combo box whose text is wider than the combo's edit field: cut off when chosen.
QStringList CutOffItems(const QComboBox* combo);

// Opens the combo box's list with a click at its arrow, as the user does; fails the running test
// when the list does not open. Escape closes it again.
void OpenList(QComboBox* combo);
// The items that the combo box's open list cuts off: text wider than an item's row leaves for it
// between its margins.
QStringList ItemsCutInOpenList(const QComboBox* combo);

// The tool tip the user gets after resting the mouse in the middle of the control (the window
// system asks the widget under the mouse, then its parents); empty when none shows. The tool tip
// is hidden again before it returns.
QString HoverToolTip(QWidget* control);

// The rectangle of a cell of a table or list view in its viewport.
QRect CellRect(const QAbstractItemView* view, int row, int column);

// A left click in the middle of a cell, scrolled into view first as the user does.
void ClickCell(QAbstractItemView* view, int row, int column);

// Keys into the widget of the view's window that has the focus, one after the other, as the
// keyboard sends them: the first key may open a cell's editor, which then takes the next keys.
// '\r' is the Enter key, '\t' the tab key, '\b' the backspace key.
void TypeIntoFocus(QWidget* window, const QString& keys);

// The user clicks a cell and types the keys into it.
void TypeIntoCell(QAbstractItemView* view, int row, int column, const QString& keys);
