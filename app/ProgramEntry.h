#pragma once
// The program body: language, the control library's registration, the forms.
#include <QLocale>
#include <QString>
#include <thread>

#include "ProgramNames.h"

class QApplication;
class QTranslator;
class TMainForm;

// Everything the program body takes from the platform, so tests can supply their own.
struct TProgramEnvironment {
  QString ProgramFolder;                          // folder of the executable, ending in '/'
  QLocale::Language UserLanguage = QLocale::German;  // the user's default language
};


// Reads the system's list of fonts on a thread of its own while the program loads its texts, its
// control library and its splash picture: the splash window's texts then find the list ready
// instead of reading it first. Made once the application object exists; waits for the thread when
// it goes.
class TFontListReader {
 public:
  TFontListReader();
  ~TFontListReader();
  TFontListReader(const TFontListReader&) = delete;
  TFontListReader& operator=(const TFontListReader&) = delete;

 private:
  std::thread thread_;
};

// Chooses the language code ("DE", "EN" or whatever the settings say) and, for "EN", installs the
// English texts into the application. Any failure to load them falls back to "DE".
QString ChooseLanguage(const TProgramEnvironment& env, QTranslator& translator);

// Loads the control library and calls its DllRegisterServer; reports failures and returns false.
// A library that registered itself stays loaded for the control created from it.
// *refused is set when DllRegisterServer itself reported a failure: the class registry then does
// not name this library, and the program cannot go on.
bool RegisterControlLibrary(const QString& path, bool* refused = nullptr);

// The application's name. No display name is set: the platform would append it to every window's
// title; each window and message box carries its own title.
void InitializeApplication();

// Installs Qt's own German texts (standard buttons, file dialogs) when the program's texts are German,
// that is for every language code but "EN". Returns whether they were found and installed.
bool LoadQtTranslation(const QString& languageCode, QTranslator& translator);

// Creates the forms that follow the main window at start; the main window owns them. The dialogs the
// user opens are built when they are first opened.
void CreateForms(TMainForm& mainForm);

// Runs the program: every start-up step, the message loop, the shut-down. Returns the exit code.
int RunProgram(QApplication& app, const TProgramEnvironment& env);
