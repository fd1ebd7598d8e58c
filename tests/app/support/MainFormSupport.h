#pragma once
// Creates main windows for tests: the staged control library is registered first, as the program
// body does at every start.
#include <QString>
#include <memory>

#include "MainForm.h"

// The program folder of the build (ends in '/'): executable, control library, English texts.
QString BuiltProgramFolder();
// Registers the staged control library into the test registry (once per process).
void RegisterBuiltControl();
// Registers the control, then creates a main window on the given program folder. Without services
// the window gets a recording kernel and a port test on which COM1 opens, so no test touches a real
// serial port. A program folder holds its settings file, as the build stages it: a folder without
// one gets an empty one first (the start-up reports a missing settings file), unless withoutSettings.
std::unique_ptr<TMainForm> CreateMainForm(const QString& programFolder, const QString& languageCode = "DE",
                                          QString* error = nullptr, TMainFormServices services = {},
                                          bool withoutSettings = false);
