#pragma once
// Text files of the program: Windows-1252 ("ANSI") text whose lines end in CR LF. A file is either
// rewritten whole, through a temporary file that replaces it only when every byte has reached the
// disk, or only added to at its end; either way a failed write leaves the old file as it was.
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

// Reads the bytes of a regular file of at most kMaxTextFileBytes. Unless Ok, *error names the file,
// says that it could not be read and why: the system's reason ("No such file or directory" for a
// missing file too), or that it is too large or no regular file.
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

// Adds one line (with its CR LF) at the end of a regular file, without reading or rewriting the
// lines before it. A file that does not exist yet starts with `header` as its first line; a last
// line without its end gets one first. False, with the file and the reason in *error, when the line
// could not be added; the file is then unchanged.
bool AppendAnsiLine(const QString& path, const QString& line, const QString& header, QString* error);
