#pragma once
// Small helpers of the main window's own editor pages: their check lists, and the moment the
// keyboard focus leaves a control.
//
// Checks set through these helpers raise nothing; OnClickCheck reports only the user's toggles.
#include <QStringList>
#include <functional>

class QListWidget;
class TCheckListBox;
class QWidget;

// A check list with the given items, all unchecked.
TCheckListBox* NewCheckList(QWidget* parent, const QString& name, const QStringList& items);
bool IsChecked(const QListWidget* list, int index);
// Raises nothing; an index outside the list does nothing.
void SetChecked(QListWidget* list, int index, bool checked);
void UncheckAll(QListWidget* list);
// Index of the first checked item, -1 when none is checked.
int CheckedIndex(const QListWidget* list);
// Checks exactly the item at index (none when it is outside the list) and makes it the current item.
void CheckOnly(QListWidget* list, int index);
// Single choice after a user's toggle: every item is checked exactly when it is the current item,
// so a click always leaves the clicked item checked, a second click on a checked item included.
void KeepCurrentChecked(QListWidget* list);
// Calls handler with the item's index whenever the user toggles an item's check.
void OnClickCheck(TCheckListBox* list, std::function<void(int)> handler);

// Puts a page's panel into the page, inside a scroll area that fills it. The wheel over a combo box
// or up-down of the panel that has not the focus scrolls the page (TWheelGuard).
void EmbedPanel(QWidget* panel, QWidget* page);

// Calls handler whenever the keyboard focus moves from the control (or a widget inside it, its
// pop-ups included) to a widget outside it or to none.
void OnExit(QWidget* control, std::function<void()> handler);
