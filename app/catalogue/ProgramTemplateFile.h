#pragma once
// The program file of a program template. A template keeps the full path of its program file in
// its record, and a tree file brings that path from outside: it is used only when it names the
// template's own program file (its type key + ".lfs") directly inside the program-file folder.
// Any other stored path is ignored and the file is taken from that folder by the type key.
#include <QByteArray>
#include <QString>

// storedPath: the record's NeuronIdOrPath (Windows-1252 bytes); programId: the template's program
// ID (type code, "-", variant and version characters); progDir: the program-file folder.
// Returns the path of the program file, which need not exist; empty when the program ID gives no
// type key of six letters and digits.
QString ProgramTemplateFile(const QByteArray& storedPath, const QString& programId, const QString& progDir);

// Whether a file can be a program file: a regular file (or a link to one) that holds at least the
// program ID (bytes 32 to 39). A shorter file is never offered as a program template nor sent to a
// module. *size: the file's size when it is a regular file.
enum class TProgramFileState { Usable, Missing, TooShort };
TProgramFileState ProgramFileState(const QString& path, qint64* size = nullptr);
