#include "Settings.h"

#include "win/IniFile.h"

namespace {
// A key of the settings file with what a file without it reads as: at the start (FormCreate, and
// the re-read after the settings dialog's OK) and in the settings dialog, which shows and writes it.
template <typename T>
struct TKey {
  const char* Section;
  const char* Name;
  T Start;
  T Dialog;
};
using TBoolKey = TKey<bool>;
using TIntKey = TKey<int>;
using TTextKey = TKey<const char*>;  // UTF-8; "" is no text

// Every key this file reads or writes, once. A key that the dialog does not show (or that only the
// dialog reads) has the one default in both places.
constexpr TTextKey kLogFileCsv{"DEFAULT", "LOGFILE_CSV", "", ""};
constexpr TTextKey kLogFileDefaultDir{"DEFAULT", "LOGFILE_DEFAULTDIR", "N:\\Komplettaufträge", "N:\\Komplettaufträge"};
constexpr TIntKey kQor{"DEFAULT", "QOR", 0, 0};
constexpr TIntKey kQpx{"DEFAULT", "QPX", 0, 0};
constexpr TIntKey kLptPort{"DEFAULT", "LPTPORT", 0, 0};
constexpr TBoolKey kAllowAllModules{"DEFAULT", "ALLOW_ALL_MODULES", false, false};
constexpr TBoolKey kShowOnly1Module{"DEFAULT", "SHOW_ONLY_1_MODULE", false, false};
constexpr TBoolKey kWriteAfterDragDrop{"DEFAULT", "WRITE_AFTER_DRAGDROP", true, true};
constexpr TBoolKey kLoadAutoVTree{"STARTUP", "LOAD_AUTO_VTREE", true, true};
// The two defaults differ on purpose. The start reads a missing key as off: the module tree's file
// auto.tr, unlike the template tree's, is loaded and saved only when the settings file asks for it.
// The dialog shows a missing key ticked, offering the automatic module tree to whoever opens the
// settings; its OK stores what the boxes show, so from then on the file holds the keys and both
// sides read the same. The shipped settings file holds both keys, off.
constexpr TBoolKey kLoadAutoATree{"STARTUP", "LOAD_AUTO_ATREE", false, true};
constexpr TBoolKey kProgExpand{"STARTUP", "PROG_EXPAND", true, true};
constexpr TTextKey kProgDir{"DEFAULT", "PROG_DIR", "", ""};
constexpr TTextKey kProgSubdir{"DEFAULT", "PROG_SUBDIR", "progfiles", "progfiles"};
constexpr TBoolKey kLoadProg{"SATRTUP", "LOAD_PROG", true, true};  // the section is spelled so
constexpr TBoolKey kSaveAutoVTree{"FINISH", "SAVE_AUTO_VTREE", true, true};
constexpr TBoolKey kSaveAutoATree{"FINISH", "SAVE_AUTO_ATREE", false, true};  // as LOAD_AUTO_ATREE
constexpr TIntKey kComPort{"DEFAULT", "COMPORT", 0, 0};
constexpr TBoolKey kCheckComPort{"DEFAULT", "CHECKCOMPORT", false, false};
constexpr TTextKey kLanguage{"DEFAULT", "LANGUAGE", "AUTO", "AUTO"};
constexpr TTextKey kDefaultFloorTexts{"PYR30", "DEFFLTXT", "", ""};

enum class TReader { Start, Dialog };

template <typename T>
T DefaultOf(const TKey<T>& key, TReader reader) {
  return reader == TReader::Start ? key.Start : key.Dialog;
}

bool Read(const TIniFile& ini, const TBoolKey& key, TReader reader) {
  return ini.ReadBool(key.Section, key.Name, DefaultOf(key, reader));
}
int Read(const TIniFile& ini, const TIntKey& key, TReader reader) {
  return ini.ReadInteger(key.Section, key.Name, DefaultOf(key, reader));
}
QString Read(const TIniFile& ini, const TTextKey& key, TReader reader) {
  const char* text = DefaultOf(key, reader);
  return ini.ReadString(key.Section, key.Name, *text ? QString::fromUtf8(text) : QString());
}

void Write(TIniFile& ini, const TBoolKey& key, bool value) { ini.WriteBool(key.Section, key.Name, value); }
void Write(TIniFile& ini, const TIntKey& key, int value) { ini.WriteInteger(key.Section, key.Name, value); }
void Write(TIniFile& ini, const TTextKey& key, const QString& value) { ini.WriteString(key.Section, key.Name, value); }

constexpr TReader kStart = TReader::Start;
constexpr TReader kDialog = TReader::Dialog;
}  // namespace

TStartupSettings ReadStartupSettings(const TIniFile& ini, const QString& programFolder) {
  TStartupSettings s;
  s.LogFileCsv = Read(ini, kLogFileCsv, kStart);
  s.LogFileDefaultDir = Read(ini, kLogFileDefaultDir, kStart);
  s.Qor = Read(ini, kQor, kStart);
  s.Qpx = Read(ini, kQpx, kStart);
  s.LptPort = Read(ini, kLptPort, kStart);
  s.AllowAllModules = Read(ini, kAllowAllModules, kStart);
  s.ShowOnly1Module = Read(ini, kShowOnly1Module, kStart);
  s.WriteAfterDragDrop = Read(ini, kWriteAfterDragDrop, kStart);
  s.LoadAutoVTree = Read(ini, kLoadAutoVTree, kStart);
  s.LoadAutoATree = Read(ini, kLoadAutoATree, kStart);
  s.ProgExpand = Read(ini, kProgExpand, kStart);
  s.ProgDir = Read(ini, kProgDir, kStart);
  if (s.ProgDir.isEmpty()) s.ProgDir = programFolder + Read(ini, kProgSubdir, kStart);
  s.LoadProg = Read(ini, kLoadProg, kStart);
  s.SaveAutoVTree = Read(ini, kSaveAutoVTree, kStart);
  s.SaveAutoATree = Read(ini, kSaveAutoATree, kStart);
  s.ComPort = Read(ini, kComPort, kStart);
  s.CheckComPort = Read(ini, kCheckComPort, kStart);
  return s;
}

void ReadSettingsAfterDialog(const TIniFile& ini, TStartupSettings& s) {
  s.Qor = Read(ini, kQor, kStart);
  s.Qpx = Read(ini, kQpx, kStart);
  s.LptPort = Read(ini, kLptPort, kStart);
  s.WriteAfterDragDrop = Read(ini, kWriteAfterDragDrop, kStart);
  s.SaveAutoVTree = Read(ini, kSaveAutoVTree, kStart);
  s.SaveAutoATree = Read(ini, kSaveAutoATree, kStart);
  s.ShowOnly1Module = Read(ini, kShowOnly1Module, kStart);
}

TSettingsDialogValues ReadSettingsDialogValues(const TIniFile& ini) {
  TSettingsDialogValues v;
  v.ComPort = Read(ini, kComPort, kDialog);
  v.WriteAfterDragDrop = Read(ini, kWriteAfterDragDrop, kDialog);
  v.Qpx = Read(ini, kQpx, kDialog);
  v.Qor = Read(ini, kQor, kDialog);
  v.LoadAutoVTree = Read(ini, kLoadAutoVTree, kDialog);
  v.LoadAutoATree = Read(ini, kLoadAutoATree, kDialog);
  v.SaveAutoVTree = Read(ini, kSaveAutoVTree, kDialog);
  v.SaveAutoATree = Read(ini, kSaveAutoATree, kDialog);
  v.LptPort = Read(ini, kLptPort, kDialog);
  v.Language = Read(ini, kLanguage, kDialog);
  v.ForceEnglish = v.Language == QStringLiteral("EN");
  v.ShowOnly1Module = Read(ini, kShowOnly1Module, kDialog);
  v.DefaultFloorTexts = Read(ini, kDefaultFloorTexts, kDialog);
  return v;
}

void WriteSettingsDialogValues(TIniFile& ini, const TSettingsDialogValues& v) {
  Write(ini, kComPort, v.ComPort);
  Write(ini, kLptPort, v.LptPort);
  Write(ini, kWriteAfterDragDrop, v.WriteAfterDragDrop);
  Write(ini, kDefaultFloorTexts, u'"' + v.DefaultFloorTexts + u'"');
  Write(ini, kQpx, v.Qpx);
  Write(ini, kQor, v.Qor);
  Write(ini, kLoadAutoVTree, v.LoadAutoVTree);
  Write(ini, kLoadAutoATree, v.LoadAutoATree);
  Write(ini, kSaveAutoVTree, v.SaveAutoVTree);
  Write(ini, kSaveAutoATree, v.SaveAutoATree);
  // A language the user did not touch stays: "DE" chooses German on a machine without a German locale.
  if (v.ForceEnglish != (v.Language == QStringLiteral("EN")))
    Write(ini, kLanguage, v.ForceEnglish ? QStringLiteral("EN") : QStringLiteral("AUTO"));
  Write(ini, kShowOnly1Module, v.ShowOnly1Module);
}
