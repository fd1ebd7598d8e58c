#pragma once
// What a user does with the mouse and the keyboard, on real widgets: a click at the check box of
// a check-list item, a click on an item's text, the space key, a click at a check box or button,
// an item chosen from a combo's open list. Each fails the running test (an ASSERT) when the
// widget cannot take the input: hidden, disabled, or no such item. The widgets' window must be
// shown.
#include <QString>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QWidget;

namespace UserInput {
// A click at the check-box rectangle of item `index`.
void ClickItemCheckBox(QListWidget* list, int index);
// A click on the text of item `index` (right of its check box).
void ClickItemText(QListWidget* list, int index);
// The space key on a widget that has the focus (a check list toggles its current item).
void PressSpace(QWidget* widget);
// A click at a check box's indicator or a button's middle.
void ClickButton(QAbstractButton* button);
// Opens the combo's list and clicks item `index` in it.
void ChooseComboItem(QComboBox* combo, int index);
// Types text into a widget that has the focus.
void TypeText(QWidget* widget, const QString& text);
}  // namespace UserInput
