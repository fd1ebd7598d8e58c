#pragma once
// The bus file of the PYR24 editor, progfiles/tempPyr24Bus.txt in the host program's folder. It
// holds one line: the item index 0 to 7 of the editor's bus list (whose items read 0, 4, 1, 5, 2,
// 6, 3, 7) in decimal, followed by CR LF. The bus is one value for the whole installation, not
// part of any module's data; the program's label printing reads the file.
#include <QString>

// progfiles/tempPyr24Bus.txt in the host program's folder.
QString Pyr24BusFilePath();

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

TPyr24BusFileContent ReadPyr24BusFile(const QString& path);
// Replaces the file whole with the index and CR LF, or with nothing for an index below 0. False,
// with the reason in `error`, when the file could not be written completely.
bool WritePyr24BusFile(const QString& path, int index, QString* error = nullptr);
