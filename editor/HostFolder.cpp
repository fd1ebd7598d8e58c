// What the editors read of the host program's surroundings.
#include "HostFolder.h"

#include <QCoreApplication>
#include <QVariant>

// Each later source is tried only while the folder is still empty: the application property, then
// TELVAR_PROGRAM_FOLDER, then the executable's folder. Without an application object, the property
// and the executable's folder are skipped.
QString HostProgramFolder() {
  QString folder;
  if (const QCoreApplication* app = QCoreApplication::instance())
    folder = app->property(kHostProgramFolderProperty).toString();
  if (folder.isEmpty()) folder = qEnvironmentVariable("TELVAR_PROGRAM_FOLDER");
  if (folder.isEmpty() && QCoreApplication::instance()) folder = QCoreApplication::applicationDirPath();
  // A trailing '/' is added to a non-empty folder only.
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QLocale::Language UserDefaultLanguage() { return QLocale::system().language(); }
