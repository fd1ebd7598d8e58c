#pragma once
// Text files that the program reads and writes whole: Windows-1252 ("ANSI") text whose lines end
// in CR LF. A file is always rewritten whole, through a temporary file that replaces it only when
// every byte has reached the disk, so a failed write leaves the old file as it was.
#include <QByteArray>
#include <QString>
#include <QStringList>

enum class TTextRead {
  Ok,         // the lines were read
  Missing,    // there is no file under the name
  Unreadable  // it is no regular file, is too large, or cannot be opened or read
};

// The largest file the program reads whole.
inline constexpr qint64 kMaxTextFileBytes = 64 * 1024 * 1024;

// Reads the bytes of a regular file of at most kMaxTextFileBytes. On failure *error names the file
// and the reason.
TTextRead ReadFileBytes(const QString& path, QByteArray* bytes, QString* error);

// Reads the lines of a regular file. A line ends at CR LF, LF or CR; a last line without an end
// counts, an empty end does not. On failure *error names the file and the reason.
TTextRead ReadAnsiLines(const QString& path, QStringList* lines, QString* error);

// Splits Windows-1252 text into lines by the rule above.
QStringList SplitAnsiLines(const QByteArray& bytes);

// The lines, each followed by CR LF, in Windows-1252 (a character it lacks becomes '?').
QByteArray JoinAnsiLines(const QStringList& lines);

// Replaces the file with the bytes. False, with the reason in *error, when it could not be
// written; the old file is then unchanged.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error);
