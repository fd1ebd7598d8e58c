// What the editors read of the host program's surroundings.
#include "HostFolder.h"

#include <QCoreApplication>

QString HostProgramFolder() {
  QString folder = qEnvironmentVariable("TELVAR_PROGRAM_FOLDER");
  if (folder.isEmpty() && QCoreApplication::instance()) folder = QCoreApplication::applicationDirPath();
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QLocale::Language UserDefaultLanguage() { return QLocale::system().language(); }
