#pragma once
// Windows-1252 ("ANSI") text at the file boundary. Sources and QStrings are Unicode; files that the
// system calls ANSI are converted here and nowhere else.
#include <QByteArray>
#include <QString>

QString FromCp1252(const QByteArray& bytes);
QString FromCp1252(const char* data, qsizetype size);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray ToCp1252(const QString& text);
// The same into a buffer of at least text.size() bytes; returns the end of what was written.
char* ToCp1252(QStringView text, char* out);
// Line ends of ANSI text files written by the program.
inline constexpr const char* kCrLf = "\r\n";
