// The per-user class registry file.
#include "com/ComRegistry.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "win/WholeFile.h"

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

bool SameClass(const QString& sectionName, const CLSID& clsid) {
  GUID guid;
  return GuidFromString(sectionName, &guid) && guid == clsid;
}

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A failure of the registry file, as the error information of the calling thread that the caller
// of a failed registration reads: the file and the reason.
HRESULT RegistryFailure(const QString& what, const QString& path, const QString& reason) {
  return ReportError(SELFREG_E_CLASS, QStringLiteral("Cannot %1 the class registry %2: %3").arg(what, path, reason));
}

// Reads the file's bytes; false when it exists but cannot be read, or is too large to be the
// registry (*reason says why). A missing file reads as empty.
bool ReadRegistry(const QString& path, QByteArray& text, QString* reason = nullptr) {
  const TFileRead read = ReadWholeFile(path, kMaxRegistryBytes, &text);
  if (reason)
    *reason = read == TFileRead::TooLarge ? QStringLiteral("larger than %1 bytes").arg(kMaxRegistryBytes)
                                          : QStringLiteral("no readable file");
  return read == TFileRead::Ok || read == TFileRead::Missing;
}

// The file without the sections of a class. Every other byte stays as it stood: the other classes,
// comments, and lines that this runtime does not understand.
QByteArray WithoutClass(const QByteArray& text, const CLSID& clsid, bool* removed) {
  QByteArray out;
  bool inClass = false;
  qsizetype start = 0;
  while (start < text.size()) {
    const qsizetype newline = text.indexOf('\n', start);
    const qsizetype end = newline < 0 ? text.size() : newline + 1;
    const QByteArrayView line(text.constData() + start, end - start);
    const QString trimmed = QString::fromUtf8(line).trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
      inClass = SameClass(trimmed.mid(1, trimmed.size() - 2).trimmed(), clsid);
    if (inClass)
      *removed = true;
    else
      out += line;
    start = end;
  }
  return out;
}

// Makes a folder and the folders above it that are missing: 0, or the error that stopped it.
int MakeFolders(const QByteArray& folder) {
  struct stat info {};
  if (folder.isEmpty() || ::stat(folder.constData(), &info) == 0)
    return folder.isEmpty() || S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
  const qsizetype slash = folder.lastIndexOf('/');
  if (slash > 0)
    if (const int failure = MakeFolders(folder.left(slash))) return failure;
  if (::mkdir(folder.constData(), 0777) != 0 && errno != EEXIST) return errno;
  return 0;
}

// Writes the file, making its folder first; false with the reason in *reason.
bool WriteRegistry(const QString& path, const QByteArray& text, QString* reason) {
  const QString folder = QFileInfo(path).absolutePath();
  if (const int failure = MakeFolders(QFile::encodeName(folder))) {
    *reason = ErrnoText(failure);
    return false;
  }
  return WriteWholeFile(path, text, reason);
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

  QByteArray section = '[' + GuidToString(clsid).toUtf8() + "]\n";
  for (const auto& [key, value] : keys) section += key.toUtf8() + '=' + value.toUtf8() + '\n';
  section += '\n';

  std::lock_guard lock(RegistryMutex());
  const QString path = ComRegistryPath();
  QByteArray text;
  QString reason;
  // A file that exists but cannot be read is left alone rather than replaced.
  if (!ReadRegistry(path, text, &reason)) return RegistryFailure(QStringLiteral("read"), path, reason);
  bool removed = false;
  QByteArray rewritten = WithoutClass(text, clsid, &removed);
  if (!rewritten.isEmpty() && !rewritten.endsWith('\n')) rewritten += '\n';
  rewritten += section;
  // A file that already says so is left as it is: the library registers itself at every start.
  if (rewritten == text) return S_OK;
  return WriteRegistry(path, rewritten, &reason) ? S_OK : RegistryFailure(QStringLiteral("write"), path, reason);
}

HRESULT ComUnregisterClass(const CLSID& clsid) {
  std::lock_guard lock(RegistryMutex());
  const QString path = ComRegistryPath();
  QByteArray text;
  QString reason;
  if (!ReadRegistry(path, text, &reason)) return RegistryFailure(QStringLiteral("read"), path, reason);
  bool removed = false;
  const QByteArray rewritten = WithoutClass(text, clsid, &removed);
  if (!removed) return S_OK;
  return WriteRegistry(path, rewritten, &reason) ? S_OK : RegistryFailure(QStringLiteral("write"), path, reason);
}

HRESULT ComLookupClass(const CLSID& clsid, TComClassEntry* entry) {
  if (!entry) return E_POINTER;
  QByteArray text;
  {
    std::lock_guard lock(RegistryMutex());
    if (!ReadRegistry(ComRegistryPath(), text)) return REGDB_E_READREGDB;
  }
  const std::vector<TComRegistrySection> sections = ParseComRegistry(text);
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
