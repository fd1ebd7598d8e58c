/*
 * Reads and writes the program's Windows-1252 text files on top of the whole-file and append
 * helpers, turning their bare reasons into translated messages that name the file. ReadAnsiLines
 * goes through ReadFileBytes and then SplitAnsiLines, and the write functions hand bytes built by
 * JoinAnsiLines to WriteWholeFile or AppendToFile. Every function with an error pointer fills it
 * only on failure and only when the pointer is not null.
 */
#include "logging/AnsiTextFile.h"
#include <QCoreApplication>

#include <QFileInfo>

#include "win/AppendFile.h"
#include "win/CodePage1252.h"
#include "win/WholeFile.h"

namespace {
QString CannotWrite(const QString& path, const QString& reason) {
  return QCoreApplication::translate("TAnsiTextFile", "Datei %1 kann nicht geschrieben werden: %2").arg(path, reason);
}

QString CannotRead(const QString& path, const QString& reason) {
  return QCoreApplication::translate("TAnsiTextFile", "Datei %1 kann nicht gelesen werden: %2").arg(path, reason);
}
}  // namespace

QStringList SplitAnsiLines(const QByteArray& bytes) {
  const QString text = FromCp1252(bytes);
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // CR followed by LF is one line end, any other CR or LF is one on its own: "a\r\nb" gives "a",
    // "b", but "a\n\rb" gives "a", "", "b".
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines << text.mid(start, i - start);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // A text that ends in its line end leaves start at its size, so no empty last line is added:
  // "a\r\n" gives only "a", and empty bytes give no lines.
  if (start < text.size()) lines << text.mid(start);
  return lines;
}

QByteArray JoinAnsiLines(const QStringList& lines) {
  QByteArray bytes;
  // Every line gets its CR LF, the last one too; an empty list gives no bytes at all.
  for (const QString& line : lines) bytes += ToCp1252(line) + kCrLf;
  return bytes;
}

TTextRead ReadFileBytes(const QString& path, QByteArray* bytes, QString* error) {
  QString reason;
  switch (ReadWholeFile(path, kMaxTextFileBytes, bytes, &reason)) {
    case TFileRead::Ok: return TTextRead::Ok;
    case TFileRead::Missing:
      if (error) *error = CannotRead(path, reason);
      return TTextRead::Missing;
    // A file over the limit counts as unreadable, not missing, and its own reason replaces the
    // system's.
    case TFileRead::TooLarge:
      if (error) *error = CannotRead(path, QCoreApplication::translate("TAnsiTextFile", "Datei zu groß"));
      return TTextRead::Unreadable;
    case TFileRead::Unreadable: break;
  }
  // A FIFO or a device under the name is never opened: reading it could block or run away. Every
  // other failure is the system's own.
  if (error) {
    // The kind of file is asked only after the read failed, so a name that exists but is no
    // regular file gets that reason instead of the system's.
    const QFileInfo info(path);
    *error = CannotRead(path, info.exists() && !info.isFile()
                                  ? QCoreApplication::translate("TAnsiTextFile", "keine gewöhnliche Datei")
                                  : reason);
  }
  return TTextRead::Unreadable;
}

TTextRead ReadAnsiLines(const QString& path, QStringList* lines, QString* error) {
  // Cleared first, so a failed read leaves no lines from an earlier call.
  lines->clear();
  QByteArray bytes;
  const TTextRead result = ReadFileBytes(path, &bytes, error);
  if (result == TTextRead::Ok) *lines = SplitAnsiLines(bytes);
  return result;
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
  QString reason;
  if (WriteWholeFile(path, bytes, &reason)) return true;
  if (error) *error = CannotWrite(path, reason);
  return false;
}

bool AppendAnsiLine(const QString& path, const QString& line, const QString& header, QString* error) {
  QString reason;
  // The line and the header are joined like any other lines, so each reaches the file with its own
  // CR LF.
  if (AppendToFile(path, JoinAnsiLines({line}), JoinAnsiLines({header}), kCrLf, &reason)) return true;
  if (error) *error = CannotWrite(path, reason);
  return false;
}
