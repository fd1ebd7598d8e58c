/*
 * Builds the main windows of tests from the staged build. BuiltProgramFolder gives the folder
 * fixed at compile time, RegisterBuiltControl registers its control library once per process, and
 * CreateMainForm fills missing services with process-wide fakes before handing over to
 * TMainForm::Create. TProgramTexts holds the English translator installed for as long as it lives.
 */
#include "MainFormSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <stdexcept>

#include "FakeKernel.h"
#include "ProgramEntry.h"
#include "Settings.h"

QString BuiltProgramFolder() { return QStringLiteral(TELVAR_PROGRAM_DIR); }

TProgramTexts::TProgramTexts(const QString& languageCode) {
  // Any code other than "EN" returns here with loaded_ left true, so Loaded reports true for the
  // German texts.
  if (languageCode != "EN") return;
  loaded_ = translator_.load(BuiltProgramFolder() + kLanguageLibrary);
  installed_ = loaded_ && QCoreApplication::installTranslator(&translator_);
}

TProgramTexts::~TProgramTexts() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

void RegisterBuiltControl() {
  // A function-local static: registration runs once per process, and a failed result is kept, so
  // every later call throws again.
  static const bool registered = RegisterControlLibrary(BuiltProgramFolder() + kControlLibrary);
  if (!registered) throw std::runtime_error("the staged control library cannot be registered");
}

std::unique_ptr<TMainForm> CreateMainForm(const QString& programFolder, const QString& languageCode, QString* error,
                                          TMainFormServices services, bool withoutSettings) {
  const QString settings = programFolder + kSettingsFile;
  if (!withoutSettings && !QFileInfo::exists(settings)) {
    QDir().mkpath(QFileInfo(settings).path());
    QFile file(settings);
    // A test's own trees stay as it builds them: the start lists no program templates.
    if (!file.open(QIODevice::WriteOnly) || file.write("[SATRTUP]\r\nLOAD_PROG=0\r\n[DEFAULT]\r\n") < 0)
      throw std::runtime_error("cannot write the settings file of a test");
  }
  // One fake kernel and port tester serve every window made without its own, so the calls, jobs
  // and ports they record pile up across the tests of one process.
  static TFakeKernel kernel;
  static TFakePortTester ports;
  if (!services.Kernel) services.Kernel = &kernel;
  if (!services.PortTester) services.PortTester = &ports;
  if (services.ControlLibrary.isEmpty()) services.ControlLibrary = BuiltProgramFolder() + kControlLibrary;
  RegisterBuiltControl();
  QString why;
  auto form = TMainForm::Create(programFolder, languageCode, &why, services);
  // Create's message is handed back whether or not a window was created.
  if (error) *error = why;
  return form;
}

bool ShowOnSmallScreen(QWidget& window) {
  window.resize(1024, 768);
  window.show();
  return QTest::qWaitForWindowExposed(&window);
}
