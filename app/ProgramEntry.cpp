#include "ProgramEntry.h"

#include <dlfcn.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>
#include <exception>

#include "com/ComTypes.h"
#include "win/IniFile.h"
#include "MainForm.h"
#include "MessageSink.h"
#include "Settings.h"
#include "SignalCloser.h"
#include "TranslationChecksum.h"
#include "win/WholeFile.h"
#include "dialogs/frmWerkNrInput.h"

namespace {
// The English texts carry the version they were made for; a library of another version is refused.
constexpr const char* kVersionContext = "TelvarCenter";
constexpr const char* kVersionKey = "@version";
constexpr const char* kProgramVersion = TELVAR_VERSION_STRING;
// The build records the checksum of the texts it made; a library that differs by one byte is
// refused before the translator reads it, as a damaged file could crash it.
constexpr const char* kLanguageLibraryChecksum = TELVAR_TRANSLATION_SHA256;
constexpr qint64 kMaxLanguageLibraryBytes = 16 << 20;

// Loads the English texts from the bytes of the library when they are the ones the build made.
bool LoadLanguageLibrary(const QString& library, QTranslator& translator) {
  QByteArray bytes;
  if (ReadWholeFile(library, kMaxLanguageLibraryBytes, &bytes) != TFileRead::Ok) return false;
  if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() != kLanguageLibraryChecksum) return false;
  // The translator reads the bytes where they are for as long as it lives: it keeps them.
  translator.setProperty("telvarLanguageLibrary", bytes);
  return translator.load(reinterpret_cast<const uchar*>(bytes.constData()), int(bytes.size()));
}
}  // namespace

TFontListReader::TFontListReader() : thread_([] { QFontDatabase::families(); }) {}

TFontListReader::~TFontListReader() { thread_.join(); }

QString ChooseLanguage(const TProgramEnvironment& env, QTranslator& translator) {
  const QString library = env.ProgramFolder + kLanguageLibrary;
  if (!QFileInfo::exists(library)) return "DE";

  QString code = TIniFile(env.ProgramFolder + kSettingsFile).ReadString("DEFAULT", "LANGUAGE", "AUTO");
  if (code == "AUTO") code = env.UserLanguage == QLocale::German ? "DE" : "EN";
  if (code == "EN") {
    const bool loaded = LoadLanguageLibrary(library, translator) &&
                        translator.translate(kVersionContext, kVersionKey) == kProgramVersion &&
                        QCoreApplication::installTranslator(&translator);
    if (!loaded) code = "DE";
  }
  return code;
}

bool RegisterControlLibrary(const QString& path, bool* refused) {
  if (refused) *refused = false;
  // The message says which file failed and why, below the line that names the library.
  const auto cannotRegister = [&path](const QString& why) {
    Messages().ShowMessage("Error, cannot register " + path + " !" + (why.isEmpty() ? QString() : "\n" + why));
  };
  void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    cannotRegister(why ? QString::fromLocal8Bit(why) : QString());
    return false;
  }
  bool called = false;
  HRESULT result = S_OK;
  try {
    using RegisterFn = HRESULT (*)();
    auto reg = reinterpret_cast<RegisterFn>(dlsym(handle, "DllRegisterServer"));
    if (reg) {
      // A failure of the class registry's file leaves its file and reason as error information.
      SetErrorInfo(0, nullptr);
      result = reg();  // the library registers itself at every start
      called = true;
    }
  } catch (const std::exception&) {
  } catch (...) {
  }
  if (!called) {
    dlclose(handle);
    Messages().ShowMessage("Error, cannot load " + path + " !");
    return false;
  }
  // A failed registration leaves whatever the registry named before, which may be another library.
  if (FAILED(result)) {
    const QString why = TakeErrorDescription();
    dlclose(handle);
    cannotRegister(why);
    if (refused) *refused = true;
    return false;
  }
  // The library stays loaded: the main window creates its control from it next, and loading it a
  // second time would map and relocate it all over again.
  return true;
}

void InitializeApplication() { QCoreApplication::setApplicationName("TelvarCenter"); }

bool LoadQtTranslation(const QString& languageCode, QTranslator& translator) {
  if (languageCode == "EN") return false;
  return translator.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
         QCoreApplication::installTranslator(&translator);
}

void CreateForms(TMainForm& mainForm) {
  // The about box, the settings dialog, the programming's progress window, the label dialog and
  // the CSV list are built by the main window when they are first used.
  mainForm.frmWerkNrInput = new TfrmWerkNrInput(mainForm.Settings.LogFileDefaultDir, &mainForm);
}

int RunProgram(QApplication& app, const TProgramEnvironment& env) {
  const TFontListReader fonts;
  QTranslator translator;
  const QString languageCode = ChooseLanguage(env, translator);
  QTranslator qtTranslator;
  LoadQtTranslation(languageCode, qtTranslator);

  // The program runs on whatever processors the system gives it: restricting it to the first one
  // was a step for one family of Windows only.

  const QString control = env.ProgramFolder + kControlLibrary;
  if (!QFileInfo::exists(control)) {
    Messages().ShowMessage("Error, cannot found " + control + " !");
    return 1;
  }
  bool refused = false;
  RegisterControlLibrary(control, &refused);
  if (refused) return 1;

  InitializeApplication();
  QString error;
  auto mainForm = TMainForm::Create(env.ProgramFolder, languageCode, &error);
  if (!mainForm) {
    Messages().ShowError(error);
    return 1;
  }
  CreateForms(*mainForm);
  TSignalCloser closer(mainForm.get());
  mainForm->show();
  return app.exec();
}
