#pragma once
// The folder of the program that hosts the control: the folder of the process's executable, where
// the files shared with the program lie (not the folder of the control library).
#include <QString>

// A host may name another folder for its program in this dynamic property of its application
// object (the tests point it at a folder of their own).
inline constexpr const char* kHostProgramFolderProperty = "TelvarHostProgramFolder";

// The folder, ending in '/'.
QString HostProgramFolder();
