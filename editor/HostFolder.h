#pragma once
// What the editors read of the host program's surroundings: the folder of its executable, where
// they find the program's settings file and their own data files, and the user's language.
#include <QLocale>
#include <QString>

// The folder of the host program's executable, ending in '/'. The environment variable
// TELVAR_PROGRAM_FOLDER names another folder (the tests' executables lie outside the program
// folder and point it at the staged one).
QString HostProgramFolder();
// The user's default language.
QLocale::Language UserDefaultLanguage();
