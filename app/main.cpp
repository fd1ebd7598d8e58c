#include <QApplication>
#include <QLocale>

#include "ProgramEntry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TProgramEnvironment env;
  env.ProgramFolder = QCoreApplication::applicationDirPath() + '/';
  env.UserLanguage = QLocale::system().language();
  return RunProgram(app, env);
}
