// The moment this program was built. The compiler puts its own date and time here, or the date
// that SOURCE_DATE_EPOCH names (the commit's date in a reproducible build). The build recompiles
// this file whenever another source of the program changes.
#include "Tools.h"

#include <QLocale>

QDateTime BuildDateTime() {
  // __DATE__ reads "Mar  5 2024", __TIME__ "13:14:39".
  const QString date = QString::fromLatin1(__DATE__).simplified();
  return QDateTime(QLocale::c().toDate(date, QStringLiteral("MMM d yyyy")),
                   QTime::fromString(QString::fromLatin1(__TIME__), QStringLiteral("HH:mm:ss")));
}
