#include "logging/AnsiTextFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "CodePage1252.h"

namespace {
QString CannotRead(const QString& path, const QString& reason) {
  return QStringLiteral("Datei %1 kann nicht gelesen werden: %2").arg(path, reason);
}
}  // namespace

QStringList SplitAnsiLines(const QByteArray& bytes) {
  const QString text = FromCp1252(bytes);
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines << text.mid(start, i - start);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines << text.mid(start);
  return lines;
}

QByteArray JoinAnsiLines(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += ToCp1252(line) + kCrLf;
  return bytes;
}

TTextRead ReadFileBytes(const QString& path, QByteArray* bytes, QString* error) {
  bytes->clear();
  const QFileInfo info(path);
  if (!info.exists()) return TTextRead::Missing;
  // A FIFO or a device under the name is never opened: reading it could block or run away.
  if (!info.isFile()) {
    if (error) *error = CannotRead(path, QStringLiteral("keine gewöhnliche Datei"));
    return TTextRead::Unreadable;
  }
  if (info.size() > kMaxTextFileBytes) {
    if (error) *error = CannotRead(path, QStringLiteral("Datei zu groß"));
    return TTextRead::Unreadable;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = CannotRead(path, file.errorString());
    return TTextRead::Unreadable;
  }
  *bytes = file.read(kMaxTextFileBytes + 1);
  if (file.error() != QFileDevice::NoError || bytes->size() > kMaxTextFileBytes) {
    if (error) *error = CannotRead(path, file.error() != QFileDevice::NoError ? file.errorString()
                                                                               : QStringLiteral("Datei zu groß"));
    bytes->clear();
    return TTextRead::Unreadable;
  }
  return TTextRead::Ok;
}

TTextRead ReadAnsiLines(const QString& path, QStringList* lines, QString* error) {
  lines->clear();
  QByteArray bytes;
  const TTextRead result = ReadFileBytes(path, &bytes, error);
  if (result == TTextRead::Ok) *lines = SplitAnsiLines(bytes);
  return result;
}

// The one place where this road writes a file whole.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  const auto fail = [&](const QString& reason) {
    file.cancelWriting();
    if (error) *error = QStringLiteral("Datei %1 kann nicht geschrieben werden: %2").arg(path, reason);
    return false;
  };
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  // Every byte must have reached the disk before the temporary file replaces the old one: a full
  // disk shows itself in the write, the flush or the sync, not reliably in commit().
  if (file.write(bytes) != bytes.size() || !file.flush()) return fail(file.errorString());
  if (::fsync(file.handle()) != 0) return fail(QString::fromLocal8Bit(strerror(errno)));
  if (!file.commit()) {
    if (error) *error = QStringLiteral("Datei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}
