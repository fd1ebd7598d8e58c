#pragma once
// The settings that the main window copies from the settings file at start.
#include <QString>

class TIniFile;

// Relative path of the settings file below the program folder.
inline constexpr const char* kSettingsFile = "progfiles/TelvarCenter.ini";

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

  // The address every kernel job carries: QOR in the high byte, QPX in the low one.
  int KernelAddress() const { return (Qor << 8) | Qpx; }
};

// Reads the start-up settings in the order the main window reads them. programFolder ends in '/'.
TStartupSettings ReadStartupSettings(const TIniFile& ini, const QString& programFolder);
