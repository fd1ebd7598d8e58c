// The folder of the program that hosts the control.
#include "HostFolder.h"

#include <QCoreApplication>
#include <QVariant>

QString HostProgramFolder() {
  QString folder;
  if (const QCoreApplication* app = QCoreApplication::instance()) {
    folder = app->property(kHostProgramFolderProperty).toString();
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
  }
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}
