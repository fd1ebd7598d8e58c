#pragma once
// Whether a program template fits a module: hardware class and program ID. The warnings stop a
// programming before anything is sent; they come in German for the language code "DE" and in
// English for every other code.
#include <QString>

// What the checks look at of a node: its program ID ("KOP30-105" for a template, "KOP30105" as a
// module reports it) and its hardware class (0 when it could not be read).
struct TProgramIdentity {
  QString ProgramId;
  int HwClass = 0;
};

// The type of the delete program, which any module of the same hardware class takes and which any
// program may replace.
inline constexpr const char* kDeleteProgramType = "WIJ50";

// The warning for a template that does not fit the module, or an empty text when it fits.
QString ProgramFitWarning(const TProgramIdentity& templ, const TProgramIdentity& module, const QString& languageCode);
