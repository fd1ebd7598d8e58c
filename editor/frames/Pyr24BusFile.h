#pragma once
// The bus file of the PYR24 editor, progfiles/tempPyr24Bus.txt in the host program's folder. It
// holds one line: the item index 0 to 7 of the editor's bus list (whose items read 0, 4, 1, 5, 2,
// 6, 3, 7) in decimal, followed by CR LF. The bus is one value for the whole installation, not
// part of any module's data; the program's label printing reads the file.
#include <QString>

// progfiles/tempPyr24Bus.txt in the host program's folder.
QString Pyr24BusFilePath();

// The largest bus file that is read; the editor writes one short line.
inline constexpr qint64 kMaxPyr24BusFileBytes = 64 * 1024;

struct TPyr24BusFileContent {
  enum TResult {
    Missing,     // there is no such file
    ReadFailed,  // it cannot be read or holds no line
    NotANumber,  // its first line is no decimal integer
    Number,      // Value holds its first line
  };
  TResult Result = Missing;
  int Value = 0;
  QString Error;  // why reading or converting failed
};

// Reads the file if it is a regular file of at most kMaxPyr24BusFileBytes; anything else under the
// name (a FIFO, a device, a folder) is never opened and fails to read.
TPyr24BusFileContent ReadPyr24BusFile(const QString& path);
// Replaces the file whole with the index and CR LF, or with nothing for an index below 0, through
// the shared whole-file writer (which replaces only a regular file). False, with the reason in
// `error`, when the file could not be written completely.
bool WritePyr24BusFile(const QString& path, int index, QString* error = nullptr);
