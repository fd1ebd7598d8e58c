// Messages of the editor frames to the user.
#include "EditorMessages.h"

#include <QApplication>
#include <QMessageBox>

void ShowEditorMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                  parent ? parent->window() : nullptr);
  box.setObjectName(QStringLiteral("EditorMessage"));
  box.exec();
}
