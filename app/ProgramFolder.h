#pragma once
// The program folder: the folder of the program's executable, taken from its real path as the
// file system spells it (bytes), with a trailing '/'. Every file of the program is found below it.
#include <QByteArray>
#include <QString>

// The program folder of the executable whose real path is `executable` (bytes, as the file system
// holds them). False, with the message in *error, when that folder cannot serve: its name does not
// survive the program's decoding of file names (UTF-8), or it is the root folder or no folder at all.
// The message names the folder, with every byte that is no valid UTF-8 shown as \xHH.
bool ProgramFolderOf(const QByteArray& executable, QString* folder, QString* error);

// The program folder of this process: its executable's real path is read from /proc/self/exe.
bool ThisProgramFolder(QString* folder, QString* error);

// A file name's bytes as text: valid UTF-8 as it reads, every other byte as \xHH.
QString ShownFileName(const QByteArray& name);
