#include "Settings.h"

#include "win/IniFile.h"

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

void ReadSettingsAfterDialog(const TIniFile& ini, TStartupSettings& s) {
  s.Qor = ini.ReadInteger("DEFAULT", "QOR", 0);
  s.Qpx = ini.ReadInteger("DEFAULT", "QPX", 0);
  s.LptPort = ini.ReadInteger("DEFAULT", "LPTPORT", 0);
  s.WriteAfterDragDrop = ini.ReadBool("DEFAULT", "WRITE_AFTER_DRAGDROP", true);
  s.SaveAutoVTree = ini.ReadBool("FINISH", "SAVE_AUTO_VTREE", true);
  s.SaveAutoATree = ini.ReadBool("FINISH", "SAVE_AUTO_ATREE", false);
  s.ShowOnly1Module = ini.ReadBool("DEFAULT", "SHOW_ONLY_1_MODULE", false);
}

TSettingsDialogValues ReadSettingsDialogValues(const TIniFile& ini) {
  TSettingsDialogValues v;
  v.ComPort = ini.ReadInteger("DEFAULT", "COMPORT", 0);
  v.WriteAfterDragDrop = ini.ReadBool("DEFAULT", "WRITE_AFTER_DRAGDROP", true);
  v.Qpx = ini.ReadInteger("DEFAULT", "QPX", 0);
  v.Qor = ini.ReadInteger("DEFAULT", "QOR", 0);
  v.LoadAutoVTree = ini.ReadBool("STARTUP", "LOAD_AUTO_VTREE", true);
  v.LoadAutoATree = ini.ReadBool("STARTUP", "LOAD_AUTO_ATREE", true);
  v.SaveAutoVTree = ini.ReadBool("FINISH", "SAVE_AUTO_VTREE", true);
  v.SaveAutoATree = ini.ReadBool("FINISH", "SAVE_AUTO_ATREE", true);
  v.LptPort = ini.ReadInteger("DEFAULT", "LPTPORT", 0);
  v.Language = ini.ReadString("DEFAULT", "LANGUAGE", "AUTO");
  v.ForceEnglish = v.Language == QStringLiteral("EN");
  v.ShowOnly1Module = ini.ReadBool("DEFAULT", "SHOW_ONLY_1_MODULE", false);
  v.DefaultFloorTexts = ini.ReadString("PYR30", "DEFFLTXT", QString());
  return v;
}

void WriteSettingsDialogValues(TIniFile& ini, const TSettingsDialogValues& v) {
  ini.WriteInteger("DEFAULT", "COMPORT", v.ComPort);
  ini.WriteInteger("DEFAULT", "LPTPORT", v.LptPort);
  ini.WriteBool("DEFAULT", "WRITE_AFTER_DRAGDROP", v.WriteAfterDragDrop);
  ini.WriteString("PYR30", "DEFFLTXT", u'"' + v.DefaultFloorTexts + u'"');
  ini.WriteInteger("DEFAULT", "QPX", v.Qpx);
  ini.WriteInteger("DEFAULT", "QOR", v.Qor);
  ini.WriteBool("STARTUP", "LOAD_AUTO_VTREE", v.LoadAutoVTree);
  ini.WriteBool("STARTUP", "LOAD_AUTO_ATREE", v.LoadAutoATree);
  ini.WriteBool("FINISH", "SAVE_AUTO_VTREE", v.SaveAutoVTree);
  ini.WriteBool("FINISH", "SAVE_AUTO_ATREE", v.SaveAutoATree);
  // A language the user did not touch stays: "DE" chooses German on a machine without a German locale.
  if (v.ForceEnglish != (v.Language == QStringLiteral("EN")))
    ini.WriteString("DEFAULT", "LANGUAGE", v.ForceEnglish ? QStringLiteral("EN") : QStringLiteral("AUTO"));
  ini.WriteBool("DEFAULT", "SHOW_ONLY_1_MODULE", v.ShowOnly1Module);
}
