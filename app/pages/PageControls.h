#pragma once
// Small helpers of the main window's own editor pages: their check lists, and the moment the
// keyboard focus leaves a control. The operations on a list's checks are the editors' own
// (widgets/CheckLists.h).
//
// OnClickCheck reports only the user's toggles.
#include <QStringList>
#include <functional>

#include "widgets/CheckLists.h"

class TCheckListBox;
class QWidget;

// A check list with the given items, all unchecked.
TCheckListBox* NewCheckList(QWidget* parent, const QString& name, const QStringList& items);
// Calls handler with the item's index whenever the user toggles an item's check.
void OnClickCheck(TCheckListBox* list, std::function<void(int)> handler);

// Puts a page's panel into the page, inside a scroll area that fills it. The wheel over a combo box
// or up-down of the panel that has not the focus scrolls the page (TWheelGuard).
void EmbedPanel(QWidget* panel, QWidget* page);

// Calls handler whenever the keyboard focus moves from the control (or a widget inside it, its
// pop-ups included) to a widget outside it or to none.
void OnExit(QWidget* control, std::function<void()> handler);
