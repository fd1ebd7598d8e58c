#pragma once
// What the editors read of the host program's surroundings: the folder of its executable, where
// they find the program's settings file and their own data files (not the folder of the control
// library), and the user's language.
#include <QLocale>
#include <QString>

// A host may name another folder for its program in this dynamic property of its application
// object (the tests point it at a folder of their own).
inline constexpr const char* kHostProgramFolderProperty = "TelvarHostProgramFolder";

// The folder of the host program's executable, ending in '/'. The application property above, else
// the environment variable TELVAR_PROGRAM_FOLDER, names another folder (the tests' executables lie
// outside the program folder and point it at the staged one).
QString HostProgramFolder();
// The user's default language.
QLocale::Language UserDefaultLanguage();
