#pragma once
// What a user does to the controls of an editor, with real input events: a mouse click at a check
// list item's check box, at a check box or a button; an item of a combo box chosen in its open list
// with the keyboard; keys into a control. Nothing is selected or set from code first.
#include <QString>
#include <Qt>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QWidget;

// Scrolls the control into view inside the scroll areas around it; fails when it is not shown.
void BringIntoView(QWidget* control);
// A left click in the middle of a check list item's check box.
void ClickCheckBox(QListWidget* list, int row);
// A left click on a button, or on a check box's indicator.
void ClickButton(QAbstractButton* button);
// Opens the combo box's list (F4), walks to the item with the arrow keys and takes it with Enter.
void ChooseItem(QComboBox* combo, int index);
// Keys into a control that has the focus.
void PressKey(QWidget* control, Qt::Key key);
void TypeText(QWidget* control, const QString& text);
