#pragma once
// The program's own names: its title, shown in its main window and message boxes, and the file
// names of its libraries in the program folder.

inline constexpr const char* kApplicationTitle = "Telvar - Center";
inline constexpr const char* kLanguageLibrary = "telvarcenter.eng";
inline constexpr const char* kControlLibrary = "AF_TRXEdit.ocx";
