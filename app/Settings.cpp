#include "Settings.h"

#include "IniFile.h"

TStartupSettings ReadStartupSettings(const TIniFile& ini, const QString& programFolder) {
  TStartupSettings s;
  s.LogFileCsv = ini.ReadString("DEFAULT", "LOGFILE_CSV", QString());
  s.LogFileDefaultDir = ini.ReadString("DEFAULT", "LOGFILE_DEFAULTDIR", QString::fromUtf8("N:\\Komplettaufträge"));
  s.Qor = ini.ReadInteger("DEFAULT", "QOR", 0);
  s.Qpx = ini.ReadInteger("DEFAULT", "QPX", 0);
  s.LptPort = ini.ReadInteger("DEFAULT", "LPTPORT", 0);
  s.AllowAllModules = ini.ReadBool("DEFAULT", "ALLOW_ALL_MODULES", false);
  s.ShowOnly1Module = ini.ReadBool("DEFAULT", "SHOW_ONLY_1_MODULE", false);
  s.WriteAfterDragDrop = ini.ReadBool("DEFAULT", "WRITE_AFTER_DRAGDROP", true);
  s.LoadAutoVTree = ini.ReadBool("STARTUP", "LOAD_AUTO_VTREE", true);
  s.LoadAutoATree = ini.ReadBool("STARTUP", "LOAD_AUTO_ATREE", false);
  s.ProgExpand = ini.ReadBool("STARTUP", "PROG_EXPAND", true);
  s.ProgDir = ini.ReadString("DEFAULT", "PROG_DIR", QString());
  if (s.ProgDir.isEmpty()) s.ProgDir = programFolder + ini.ReadString("DEFAULT", "PROG_SUBDIR", "progfiles");
  s.LoadProg = ini.ReadBool("SATRTUP", "LOAD_PROG", true);
  s.SaveAutoVTree = ini.ReadBool("FINISH", "SAVE_AUTO_VTREE", true);
  s.SaveAutoATree = ini.ReadBool("FINISH", "SAVE_AUTO_ATREE", false);
  s.ComPort = ini.ReadInteger("DEFAULT", "COMPORT", 0);
  s.CheckComPort = ini.ReadBool("DEFAULT", "CHECKCOMPORT", false);
  return s;
}
