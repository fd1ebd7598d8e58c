// The bus file of the PYR24 editor.
#include "frames/Pyr24BusFile.h"

#include <QFile>
#include <QSaveFile>

#include "HostFolder.h"

QString Pyr24BusFilePath() { return HostProgramFolder() + QStringLiteral("progfiles/tempPyr24Bus.txt"); }

TPyr24BusFileContent ReadPyr24BusFile(const QString& path) {
  TPyr24BusFileContent content;
  QFile file(path);
  if (!file.exists()) return content;
  if (!file.open(QIODevice::ReadOnly)) {
    content.Result = TPyr24BusFileContent::ReadFailed;
    content.Error = file.errorString();
    return content;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    content.Result = TPyr24BusFileContent::ReadFailed;
    content.Error = file.errorString();
    return content;
  }
  if (bytes.isEmpty()) {
    content.Result = TPyr24BusFileContent::ReadFailed;
    content.Error = QStringLiteral("Die Datei enthält keine Zeile");
    return content;
  }
  // The first line, ended by CR LF, LF or CR.
  qsizetype end = bytes.indexOf('\n');
  const qsizetype cr = bytes.indexOf('\r');
  if (cr >= 0 && (end < 0 || cr < end)) end = cr;
  const QString line = QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
  bool ok = false;
  const int value = line.trimmed().toInt(&ok, 10);
  if (!ok) {
    content.Result = TPyr24BusFileContent::NotANumber;
    content.Error = QStringLiteral("'%1' ist kein gültiger Integerwert").arg(line);
    return content;
  }
  content.Result = TPyr24BusFileContent::Number;
  content.Value = value;
  return content;
}

bool WritePyr24BusFile(const QString& path, int index, QString* error) {
  const QByteArray bytes = index >= 0 ? QByteArray::number(index) + "\r\n" : QByteArray();
  QSaveFile file(path);
  // Every byte must have reached the disk before the new file replaces the old one.
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
  if (written && file.commit()) return true;
  if (error) *error = file.errorString();
  file.cancelWriting();
  return false;
}
