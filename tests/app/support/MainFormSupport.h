#pragma once
// Creates main windows for tests: the staged control library is registered first, as the program
// body does at every start.
#include <QString>
#include <QTranslator>
#include <functional>
#include <memory>

#include "MainForm.h"
#include "trees/ModuleTree.h"

// The program folder of the build (ends in '/'): executable, control library, English texts.
QString BuiltProgramFolder();
// Registers the staged control library into the test registry (once per process).
void RegisterBuiltControl();
// The program's texts in a language code, for as long as the object lives: "EN" installs the built
// English texts into the application, as the program body does; any other code keeps the German
// texts. Loaded() says whether the English texts could be read.
class TProgramTexts {
 public:
  explicit TProgramTexts(const QString& languageCode);
  ~TProgramTexts();
  TProgramTexts(const TProgramTexts&) = delete;
  TProgramTexts& operator=(const TProgramTexts&) = delete;
  bool Loaded() const { return loaded_; }

 private:
  QTranslator translator_;
  bool installed_ = false;
  bool loaded_ = true;
};

// Registers the control, then creates a main window on the given program folder. Without services
// the window gets a recording kernel and a port test on which COM1 opens, so no test touches a real
// serial port. A program folder holds its settings file, as the build stages it: a folder without
// one gets an empty one first (the start-up reports a missing settings file), unless withoutSettings.
std::unique_ptr<TMainForm> CreateMainForm(const QString& programFolder, const QString& languageCode = "DE",
                                          QString* error = nullptr, TMainFormServices services = {},
                                          bool withoutSettings = false);

// Shows a main window at 1024 x 768 pixels, as on the small screens it must fit, and waits until it
// is on the screen; false when it does not come.
bool ShowOnSmallScreen(QWidget& window);

// A control of the window by its object name: the controls of the window's own editor pages are
// reached so. Null when there is none, as before its page was first needed.
template <typename T>
T* NamedControl(const TMainForm& form, const char* name) {
  return form.findChild<T*>(QString::fromLatin1(name));
}

// Changes a node's record through the model of its tree, so that the tree's views are told.
inline void ChangeRecord(TModuleTreeModel* model, TTreeNode* node, const std::function<void(TModuleNodeData&)>& change) {
  TModuleNodeData record = node->Record;
  change(record);
  model->SetRecord(node, record);
}
