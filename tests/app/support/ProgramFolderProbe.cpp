// Takes its program folder as the program does, from its own executable, and prints it: "folder:"
// and the folder's bytes, or "error:" and the message (UTF-8) with exit code 1.
#include <cstdio>

#include <QCoreApplication>
#include <QFile>

#include "ProgramFolder.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString folder;
  QString error;
  const bool found = ThisProgramFolder(&folder, &error);
  const QByteArray out = found ? "folder:" + QFile::encodeName(folder) : "error:" + error.toUtf8();
  std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
  return found ? 0 : 1;
}
