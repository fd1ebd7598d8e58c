// Messages of the editor frames to the user.
#include "EditorMessages.h"

#include <QApplication>
#include <QMessageBox>

void ShowEditorMessage(QWidget* parent, const QString& text) {
  // Titled as the host's window, as the host's own messages are.
  QWidget* window = parent ? parent->window() : nullptr;
  const QString title = window && !window->windowTitle().isEmpty() ? window->windowTitle()
                                                                   : QApplication::applicationDisplayName();
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
  box.setObjectName(QStringLiteral("EditorMessage"));
  box.exec();
}
