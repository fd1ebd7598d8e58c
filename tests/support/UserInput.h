#pragma once
// What a user does to a check list, done with real input events: a mouse click at an item's check
// box, a click on an item's text, the space key. Nothing is selected or checked from code first,
// so a list that acts on another item than the one the user touched shows it.
#include <QPoint>
#include <QRect>
#include <QString>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QWidget;

// The rectangle of an item's check box in the list's viewport, as the list's delegate places it.
QRect CheckBoxRect(const QListWidget* list, int row);

// Shows the list's window when it is hidden (the user can only click what is on the screen), brings
// the page that holds the list to the front as the user clicks its tab, and scrolls the item into
// view as the user does with the wheel.
void BringIntoView(QListWidget* list, int row);

// A left click in the middle of the item's check box. Fails the running test when the list or the
// item is disabled or the item does not exist.
void ClickCheckBox(QListWidget* list, int row);

// A left click on the item's text, right of its check box: selects the item, toggles nothing.
void ClickItemText(QListWidget* list, int row);

// The user clicks the item's text to pick it, then presses the space key.
void PickAndPressSpace(QListWidget* list, int row);

// The editor frames' tests: the other controls of a frame, used as the user does. Each fails the
// running test when the control is hidden or disabled.
namespace UserInput {
// A click at a check box's indicator or a button's middle.
void ClickButton(QAbstractButton* button);
// Opens the combo's list and clicks item `index` in it.
void ChooseComboItem(QComboBox* combo, int index);
// Types text into a widget, after giving it the focus.
void TypeText(QWidget* widget, const QString& text);
}  // namespace UserInput
