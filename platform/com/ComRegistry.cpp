// The per-user class registry file.
#include "ComRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <mutex>

namespace {
constexpr qint64 kMaxRegistryBytes = 4 * 1024 * 1024;

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

// A value must survive the file's line format unchanged.
bool StorableValue(const QString& value) {
  return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')) &&
         value.trimmed() == value;
}

const QString* Find(const std::vector<std::pair<QString, QString>>& keys, const QString& key) {
  for (const auto& [k, v] : keys)
    if (k.compare(key, Qt::CaseInsensitive) == 0) return &v;
  return nullptr;
}

// Reads the file; false when it exists but cannot be read. A missing file reads as empty.
bool ReadRegistry(const QString& path, std::vector<TComRegistrySection>& sections, bool& exists) {
  sections.clear();
  QFile file(path);
  exists = file.exists();
  if (!exists) return true;
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxRegistryBytes) return false;
  sections = ParseComRegistry(file.readAll());
  return true;
}

bool WriteRegistry(const QString& path, const std::vector<TComRegistrySection>& sections) {
  QByteArray text;
  for (const auto& [name, keys] : sections) {
    text += '[' + name.toUtf8() + "]\n";
    for (const auto& [key, value] : keys) text += key.toUtf8() + '=' + value.toUtf8() + '\n';
    text += '\n';
  }
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(text) != text.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool SameClass(const QString& sectionName, const CLSID& clsid) {
  GUID guid;
  return GuidFromString(sectionName, &guid) && guid == clsid;
}
}  // namespace

QString ComRegistryPath() {
  const QString overridden = qEnvironmentVariable("TELVAR_COM_REGISTRY");
  if (!overridden.isEmpty()) return overridden;
  QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/TelvarCenter/com-registry.ini");
}

std::vector<TComRegistrySection> ParseComRegistry(const QByteArray& text) {
  std::vector<TComRegistrySection> sections;
  const QString all = QString::fromUtf8(text);
  for (QStringView line : QStringView(all).split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      sections.emplace_back(line.mid(1, line.size() - 2).trimmed().toString(),
                            std::vector<std::pair<QString, QString>>{});
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0 || sections.empty()) continue;
    sections.back().second.emplace_back(line.left(equals).trimmed().toString(),
                                        line.mid(equals + 1).trimmed().toString());
  }
  return sections;
}

HRESULT ComRegisterClass(const CLSID& clsid, const TComClassEntry& entry) {
  if (!QDir::isAbsolutePath(entry.libraryPath)) return SELFREG_E_CLASS;
  const std::vector<std::pair<QString, QString>> keys = {
      {QStringLiteral("InprocServer32"), entry.libraryPath},
      {QStringLiteral("ProgID"), entry.progId},
      {QStringLiteral("ThreadingModel"), entry.threadingModel},
      {QStringLiteral("Control"), entry.control ? QStringLiteral("1") : QStringLiteral("0")},
      {QStringLiteral("MiscStatus"), QString::number(entry.miscStatus)},
      {QStringLiteral("Version"), entry.version},
      {QStringLiteral("TypeLib"), entry.typeLib},
      {QStringLiteral("Name"), entry.name},
  };
  for (const auto& [key, value] : keys)
    if (!StorableValue(value)) return SELFREG_E_CLASS;

  std::lock_guard lock(RegistryMutex());
  const QString path = ComRegistryPath();
  std::vector<TComRegistrySection> sections;
  bool exists = false;
  // A file that exists but cannot be read is left alone rather than replaced.
  if (!ReadRegistry(path, sections, exists)) return SELFREG_E_CLASS;
  std::erase_if(sections, [&](const TComRegistrySection& s) { return SameClass(s.first, clsid); });
  sections.emplace_back(GuidToString(clsid), keys);
  return WriteRegistry(path, sections) ? S_OK : SELFREG_E_CLASS;
}

HRESULT ComUnregisterClass(const CLSID& clsid) {
  std::lock_guard lock(RegistryMutex());
  const QString path = ComRegistryPath();
  std::vector<TComRegistrySection> sections;
  bool exists = false;
  if (!ReadRegistry(path, sections, exists)) return SELFREG_E_CLASS;
  const std::size_t removed =
      std::erase_if(sections, [&](const TComRegistrySection& s) { return SameClass(s.first, clsid); });
  if (removed == 0) return S_OK;
  return WriteRegistry(path, sections) ? S_OK : SELFREG_E_CLASS;
}

HRESULT ComLookupClass(const CLSID& clsid, TComClassEntry* entry) {
  if (!entry) return E_POINTER;
  std::vector<TComRegistrySection> sections;
  bool exists = false;
  {
    std::lock_guard lock(RegistryMutex());
    if (!ReadRegistry(ComRegistryPath(), sections, exists)) return REGDB_E_READREGDB;
  }
  // The last section of a class counts, as a later registration replaces an earlier one.
  const TComRegistrySection* found = nullptr;
  for (const auto& section : sections)
    if (SameClass(section.first, clsid)) found = &section;
  if (!found) return REGDB_E_CLASSNOTREG;

  const auto& keys = found->second;
  TComClassEntry result;
  if (const QString* v = Find(keys, QStringLiteral("InprocServer32"))) result.libraryPath = *v;
  if (result.libraryPath.isEmpty()) return REGDB_E_CLASSNOTREG;
  if (!QDir::isAbsolutePath(result.libraryPath)) return REGDB_E_INVALIDVALUE;
  if (const QString* v = Find(keys, QStringLiteral("ProgID"))) result.progId = *v;
  if (const QString* v = Find(keys, QStringLiteral("ThreadingModel"))) result.threadingModel = *v;
  if (const QString* v = Find(keys, QStringLiteral("Control"))) result.control = *v == QLatin1String("1");
  if (const QString* v = Find(keys, QStringLiteral("MiscStatus"))) result.miscStatus = v->toUInt();
  if (const QString* v = Find(keys, QStringLiteral("Version"))) result.version = *v;
  if (const QString* v = Find(keys, QStringLiteral("TypeLib"))) result.typeLib = *v;
  if (const QString* v = Find(keys, QStringLiteral("Name"))) result.name = *v;
  *entry = result;
  return S_OK;
}
