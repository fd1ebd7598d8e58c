#pragma once
// Messages of the editor frames to the user: a modal message box over the control's window.
#include <QString>

class QWidget;

// A message with an OK button; `parent` is a widget of the frame that shows it.
void ShowEditorMessage(QWidget* parent, const QString& text);
