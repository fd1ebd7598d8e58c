#include "MainFormSupport.h"

#include <stdexcept>

#include "ProgramEntry.h"

QString BuiltProgramFolder() { return QStringLiteral(TELVAR_PROGRAM_DIR); }

void RegisterBuiltControl() {
  static const bool registered = RegisterControlLibrary(BuiltProgramFolder() + kControlLibrary);
  if (!registered) throw std::runtime_error("the staged control library cannot be registered");
}

std::unique_ptr<TMainForm> CreateMainForm(const QString& programFolder, const QString& languageCode, QString* error) {
  RegisterBuiltControl();
  QString why;
  auto form = TMainForm::Create(programFolder, languageCode, &why);
  if (error) *error = why;
  return form;
}
