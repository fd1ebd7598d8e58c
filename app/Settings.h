#pragma once
// The settings that the main window copies from the settings file at start.
#include <QString>

class TIniFile;

// Relative path of the settings file below the program folder.
inline constexpr const char* kSettingsFile = "progfiles/TelvarCenter.ini";

// Each member but the two folders starts as a file without its key reads at the start (the key
// table in Settings.cpp); LogFileDefaultDir and ProgDir start empty.
struct TStartupSettings {
  QString LogFileCsv;                                        // [DEFAULT] LOGFILE_CSV
  QString LogFileDefaultDir;                                 // [DEFAULT] LOGFILE_DEFAULTDIR
  int Qor = 0;                                               // [DEFAULT] QOR
  int Qpx = 0;                                               // [DEFAULT] QPX
  int LptPort = 0;                                           // [DEFAULT] LPTPORT
  bool AllowAllModules = false;                              // [DEFAULT] ALLOW_ALL_MODULES
  bool ShowOnly1Module = false;                              // [DEFAULT] SHOW_ONLY_1_MODULE
  bool WriteAfterDragDrop = true;                            // [DEFAULT] WRITE_AFTER_DRAGDROP
  bool LoadAutoVTree = true;                                 // [STARTUP] LOAD_AUTO_VTREE
  bool LoadAutoATree = false;                                // [STARTUP] LOAD_AUTO_ATREE
  bool ProgExpand = true;                                    // [STARTUP] PROG_EXPAND
  QString ProgDir;                                           // [DEFAULT] PROG_DIR, else folder + PROG_SUBDIR
  bool LoadProg = true;                                      // [SATRTUP] LOAD_PROG
  bool SaveAutoVTree = true;                                 // [FINISH] SAVE_AUTO_VTREE
  bool SaveAutoATree = false;                                // [FINISH] SAVE_AUTO_ATREE
  int ComPort = 0;                                           // [DEFAULT] COMPORT
  bool CheckComPort = false;                                 // [DEFAULT] CHECKCOMPORT

  // The address every kernel job carries: QOR in the high byte, QPX in the low one. Only the low
  // 8 bits of QPX count, so a stored value outside 0 to 7 cannot spill into the QOR byte.
  int KernelAddress() const { return (Qor << 8) | (Qpx & 0xFF); }
};

// Reads the start-up settings in the order the main window reads them. programFolder ends in '/'.
TStartupSettings ReadStartupSettings(const TIniFile& ini, const QString& programFolder);

// Reads again the settings that act at once after the settings dialog closed with OK: QOR, QPX,
// LPTPORT, WRITE_AFTER_DRAGDROP, SAVE_AUTO_VTREE, SAVE_AUTO_ATREE and SHOW_ONLY_1_MODULE, with the
// defaults of the start.
void ReadSettingsAfterDialog(const TIniFile& ini, TStartupSettings& s);

// What the settings dialog shows and writes, apart from its widgets. Each member starts as the
// dialog reads a file without its key.
struct TSettingsDialogValues {
  int ComPort = 0;                    // [DEFAULT] COMPORT, -1 to 6
  bool WriteAfterDragDrop = true;     // [DEFAULT] WRITE_AFTER_DRAGDROP
  int Qpx = 0;                        // [DEFAULT] QPX, 0 to 7 for the letters A to H
  int Qor = 0;                        // [DEFAULT] QOR, 0 to 254
  bool LoadAutoVTree = true;          // [STARTUP] LOAD_AUTO_VTREE
  bool LoadAutoATree = true;          // [STARTUP] LOAD_AUTO_ATREE: the dialog shows a missing key as true
  bool SaveAutoVTree = true;          // [FINISH] SAVE_AUTO_VTREE
  bool SaveAutoATree = true;          // [FINISH] SAVE_AUTO_ATREE: the dialog shows a missing key as true
  int LptPort = 0;                    // [DEFAULT] LPTPORT, -2 to 2
  bool ForceEnglish = false;          // [DEFAULT] LANGUAGE is exactly "EN"
  QString Language = "AUTO";          // [DEFAULT] LANGUAGE as stored: what an unchanged box keeps
  bool ShowOnly1Module = false;       // [DEFAULT] SHOW_ONLY_1_MODULE
  QString DefaultFloorTexts;          // [PYR30] DEFFLTXT, two characters per floor 0 to 63
};

// The ranges the dialog's up-downs and letter list offer.
inline constexpr int kComPortMin = -1, kComPortMax = 6;
inline constexpr int kQorMin = 0, kQorMax = 254;
inline constexpr int kLptPortMin = -2, kLptPortMax = 2;
inline constexpr int kQpxLetters = 8;
// The length of the default floor texts: two characters for each of the floors 0 to 63.
inline constexpr int kDefaultFloorTextsLength = 128;

TSettingsDialogValues ReadSettingsDialogValues(const TIniFile& ini);
// Writes every value in the dialog's order; DEFFLTXT in double quotes, so blanks at both ends
// survive. LANGUAGE is written only when the English box differs from the stored value (Language):
// ticked gives "EN", unticked from a stored "EN" gives "AUTO"; an unchanged box keeps what is stored
// ("DE", "AUTO" or anything else). Throws std::runtime_error at the first key that cannot be
// written; the keys after it are not written.
void WriteSettingsDialogValues(TIniFile& ini, const TSettingsDialogValues& v);
