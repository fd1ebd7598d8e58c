#include <QLocale>

#include "Application.h"
#include "ProgramEntry.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  TProgramEnvironment env;
  env.ProgramFolder = QCoreApplication::applicationDirPath() + '/';
  env.UserLanguage = QLocale::system().language();
  return RunProgram(app, env);
}
