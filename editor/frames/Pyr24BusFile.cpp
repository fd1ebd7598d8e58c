// The bus file of the PYR24 editor.
#include "frames/Pyr24BusFile.h"

#include <QFileInfo>

#include "HostFolder.h"
#include "win/WholeFile.h"

// The relative name is appended directly to the host program's folder.
QString Pyr24BusFilePath() { return HostProgramFolder() + QStringLiteral("progfiles/tempPyr24Bus.txt"); }

TPyr24BusFileContent ReadPyr24BusFile(const QString& path) {
  TPyr24BusFileContent content;
  QByteArray bytes;
  // A FIFO or a device under the name is never opened, so a load can neither hang nor run away.
  switch (ReadWholeFile(path, kMaxPyr24BusFileBytes, &bytes)) {
    case TFileRead::Ok: break;
    // A missing file is no error: the result stays Missing and Error stays empty.
    case TFileRead::Missing: return content;
    case TFileRead::Unreadable:
      content.Result = TPyr24BusFileContent::ReadFailed;
      // Something that exists under the name but is no regular file gets its own message. Any
      // other failure is reported as unreadable.
      content.Error = QFileInfo::exists(path) && !QFileInfo(path).isFile()
                          ? QStringLiteral("Die Datei ist keine gewöhnliche Datei")
                          : QStringLiteral("Die Datei kann nicht gelesen werden");
      return content;
    case TFileRead::TooLarge:
      content.Result = TPyr24BusFileContent::ReadFailed;
      content.Error = QStringLiteral("Die Datei ist zu groß");
      return content;
  }
  // An empty file counts as a failed read, not as a non-number.
  if (bytes.isEmpty()) {
    content.Result = TPyr24BusFileContent::ReadFailed;
    content.Error = QStringLiteral("Die Datei enthält keine Zeile");
    return content;
  }
  // The first line, ended by CR LF, LF or CR.
  qsizetype end = bytes.indexOf('\n');
  const qsizetype cr = bytes.indexOf('\r');
  // Takes the earlier of CR and LF. For "12\r\n" the line ends at index 2, giving "12".
  if (cr >= 0 && (end < 0 || cr < end)) end = cr;
  const QString line = QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
  bool ok = false;
  // Blanks around the number are ignored, so " 3 " reads as 3 and "3x" fails. The value is not
  // range-checked: 42 comes back as Number with Value 42.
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
  // Index 5 writes "5\r\n"; index -1 writes an empty file.
  const QByteArray bytes = index >= 0 ? QByteArray::number(index) + "\r\n" : QByteArray();
  QString reason;
  if (WriteWholeFile(path, bytes, &reason)) return true;
  if (error) *error = reason;
  return false;
}
