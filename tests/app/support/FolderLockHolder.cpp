// A second program on a program folder: takes the folder's lock as the program does, prints
// "held" (or "not held") and then waits until it is killed.
#include <unistd.h>

#include <cstdio>

#include <QCoreApplication>
#include <QFile>

#include "ProgramFolderLock.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  const TProgramFolderLock lock(QFile::decodeName(argv[1]));
  std::fputs(lock.State() == TProgramFolderLock::TState::Held ? "held\n" : "not held\n", stdout);
  std::fflush(stdout);
  for (;;) ::pause();
}
