#include "ProgramFolder.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

namespace {
// The length of the valid UTF-8 sequence at bytes[i], or 0 when none starts there.
qsizetype Utf8SequenceAt(const QByteArray& bytes, qsizetype i) {
  const auto lead = uchar(bytes[i]);
  const qsizetype length = lead < 0x80                ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
  if (length == 0 || i + length > bytes.size()) return 0;
  if (length == 1) return 1;
  // The decoder's own verdict: overlong forms, surrogates and values past U+10FFFF are no UTF-8.
  const QByteArray sequence = bytes.mid(i, length);
  const QString decoded = QString::fromUtf8(sequence);
  return !decoded.contains(QChar::ReplacementCharacter) && decoded.toUtf8() == sequence ? length : 0;
}

QString Refused(const QByteArray& folder, const QString& why) {
  return QStringLiteral("Error, cannot use the program folder %1 !\n%2").arg(ShownFileName(folder), why);
}
}  // namespace

QString ShownFileName(const QByteArray& name) {
  QString shown;
  for (qsizetype i = 0; i < name.size();) {
    if (const qsizetype length = Utf8SequenceAt(name, i)) {
      shown += QString::fromUtf8(name.mid(i, length));
      i += length;
    } else {
      shown += QStringLiteral("\\x") + QString::number(uchar(name[i]), 16).toUpper().rightJustified(2, u'0');
      ++i;
    }
  }
  return shown;
}

bool ProgramFolderOf(const QByteArray& executable, QString* folder, QString* error) {
  folder->clear();
  const qsizetype slash = executable.lastIndexOf('/');
  if (slash < 0 || !executable.startsWith('/')) {
    *error = Refused(executable, QStringLiteral("The program's own path is unknown."));
    return false;
  }
  const QByteArray bytes = executable.left(slash + 1);
  if (bytes == "/") {
    *error = Refused(bytes, QStringLiteral("The program must lie in a folder of its own, not in the root folder."));
    return false;
  }
  // File names are handed to the file system as UTF-8: a name that does not come back byte for
  // byte would lead to another folder (or to none).
  const QString decoded = QFile::decodeName(bytes);
  if (QFile::encodeName(decoded) != bytes) {
    *error = Refused(bytes, QStringLiteral("Its name is no valid UTF-8; give the folder a name in UTF-8."));
    return false;
  }
  *folder = decoded;
  return true;
}

bool ThisProgramFolder(QString* folder, QString* error) {
  QByteArray path(4096, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
    if (n < 0) {
      // Without /proc the platform's own answer, which is no better than the file names it decodes.
      path = QFile::encodeName(QCoreApplication::applicationFilePath());
      break;
    }
    if (n < path.size()) {
      path.truncate(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return ProgramFolderOf(path, folder, error);
}
