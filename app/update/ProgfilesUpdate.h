#pragma once
// The program-file update: downloads every program file that the update server's directory offers
// into temp/ and replaces the one of the same name in progfiles/ when the download is of the same
// type and has a higher version. Only a whole download is used: its size must be known from the
// server (its answer to SIZE, else its detailed listing) and must match. It runs on the
// user-interface thread and ends with one message.
#include <QString>

class TIniFile;

// Where the update comes from: section [PROGFILES_UPDATE] of the settings file (a name no
// type key can have).
struct TUpdateSettings {
  QString Server = QStringLiteral("ftp.telvarcenter.invalid");  // SERVER: host name
  int Port = 21;                                                // PORT
  QString Directory = QStringLiteral("/progfiles/");            // DIRECTORY: absolute, "/" at both ends
  QString User = QStringLiteral("anonymous");                   // USER
  QString Password = QStringLiteral("telvarcenter@example.invalid");  // PASSWORD: e-mail style
};
TUpdateSettings ReadUpdateSettings(const TIniFile& ini);

// The folders below the program folder: downloads, and the program files that are replaced.
inline constexpr const char* kUpdateTempFolder = "temp/";
inline constexpr const char* kProgfilesFolder = "progfiles/";

// Whether a name from the server's list may become a file name: six letters or digits and ".lfs",
// nothing else (no folder, no blank, no other extension).
bool IsProgramFileName(const QString& name);

// A download compared with the local program file of the same name.
struct TProgramIdComparison {
  enum class TVerdict { OtherType, Newer, UpToDate };
  TVerdict Verdict = TVerdict::OtherType;
  int Version = 0;  // the download's version
};
// Type code: characters 1 to 5 of a program ID; version: characters 6 to 8 as a decimal number.
// Throws std::runtime_error when a version is not a number.
TProgramIdComparison CompareProgramIds(const QString& downloaded, const QString& local);

// The update with the settings and the read time-out of the connection; messages go to the
// message sink. Without the FTP library it says so and changes nothing.
void RunProgfilesUpdate(const QString& programFolder, const TUpdateSettings& settings, int readTimeoutMs = 10000);
