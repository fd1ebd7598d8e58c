#include "MainFormSupport.h"

#include <stdexcept>

#include "FakeKernel.h"
#include "ProgramEntry.h"

QString BuiltProgramFolder() { return QStringLiteral(TELVAR_PROGRAM_DIR); }

void RegisterBuiltControl() {
  static const bool registered = RegisterControlLibrary(BuiltProgramFolder() + kControlLibrary);
  if (!registered) throw std::runtime_error("the staged control library cannot be registered");
}

std::unique_ptr<TMainForm> CreateMainForm(const QString& programFolder, const QString& languageCode, QString* error,
                                          TMainFormServices services) {
  static TFakeKernel kernel;
  static TFakePortTester ports;
  if (!services.Kernel) services.Kernel = &kernel;
  if (!services.PortTester) services.PortTester = &ports;
  RegisterBuiltControl();
  QString why;
  auto form = TMainForm::Create(programFolder, languageCode, &why, services);
  if (error) *error = why;
  return form;
}
