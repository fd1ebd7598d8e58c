#include <QLocale>

#include "Application.h"
#include "MessageSink.h"
#include "ProgramEntry.h"
#include "ProgramFolder.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  TProgramEnvironment env;
  // The folder of the executable, as the file system names it; a folder the program cannot name
  // ends it with a message, never with the root folder in its place.
  QString error;
  if (!ThisProgramFolder(&env.ProgramFolder, &error)) {
    Messages().ShowMessage(error);
    return 1;
  }
  env.UserLanguage = QLocale::system().language();
  return RunProgram(app, env);
}
