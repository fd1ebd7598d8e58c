/*
 * Gives the program's version strings, taken from macros that the build defines.
 * ProgramVersionBlock fills a block once. GetVersionString reads that block by an index from 1.
 * GetFileVersion takes four numbers from the build's version or from a library's export, checks
 * them with ParseVersion and lays them out with FormatVersion.
 */
#include "Tools.h"

#include <dlfcn.h>

#include <QFile>
#include <QStringList>
#include <stdexcept>

#ifndef TELVAR_VERSION_STRING
#error "TELVAR_VERSION_STRING must come from the build"
#endif
#ifndef TELVAR_PRODUCT_NAME
#error "TELVAR_PRODUCT_NAME must come from the build"
#endif

namespace {
// Four numbers 0 to 65535 separated by "."; false for anything else.
bool ParseVersion(const QString& text, int (&numbers)[4]) {
  const QStringList parts = text.split('.');
  if (parts.size() != 4) return false;
  for (int i = 0; i < 4; ++i) {
    const QString& part = parts[i];
    // Only plain digits pass, so text that toInt would also take, such as "+1", is refused. Five
    // digits still allow "65536", which the value test refuses.
    if (part.isEmpty() || part.size() > 5) return false;
    for (QChar c : part)
      if (c < '0' || c > '9') return false;
    const int value = part.toInt();
    if (value > 0xFFFF) return false;
    numbers[i] = value;
  }
  return true;
}
}  // namespace

const TVersionBlock& ProgramVersionBlock() {
  // Built on the first call only; the index of a string is one more than its slot, so FileVersion
  // (index 3) is Values[2].
  static const TVersionBlock block = [] {
    TVersionBlock b;
    b.Present = true;
    b.Values[2] = QStringLiteral(TELVAR_VERSION_STRING);                  // FileVersion
    b.Values[4] = QString::fromUtf8("© 2024 – Alle Rechte vorbehalten");  // LegalCopyright
    b.Values[7] = QStringLiteral(TELVAR_PRODUCT_NAME);                    // ProductName
    b.Values[8] = QStringLiteral(TELVAR_VERSION_STRING);                  // ProductVersion
    return b;
  }();
  return block;
}

QString GetVersionString(const TVersionBlock& block, int index) {
  if (!block.Present) return {};
  // The test comes after Present, so a missing block gives an empty string even for a bad index.
  if (index < 1 || index > 10) throw std::out_of_range("GetVersionString: index outside 1 to 10");
  QString value = block.Values[index - 1];
  if (index == 3) {
    const int first = value.indexOf('.');
    if (first >= 0) {
      const int second = value.indexOf('.', first + 1);
      if (second >= 0) value.truncate(second);
    }
  }
  return value;
}

QString GetVersionString(int index) { return GetVersionString(ProgramVersionBlock(), index); }

bool IsWinNT() { return true; }

QString FormatVersion(const QString& format, const int (&numbers)[4]) {
  QString out;
  int next = 0;
  for (int i = 0; i < format.size(); ++i) {
    // A "%" at the end, or a "%d" after the fourth number, is copied as it stands:
    // "%d.%d.%d.%d.%d" with 1,2,3,4 gives "1.2.3.4.%d".
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 'd' && next < 4) {
        out += QString::number(numbers[next++]);
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

QString GetFileVersion(const QString& file, const QString& format) {
  int numbers[4];
  if (file.isEmpty()) {
    if (!ParseVersion(QStringLiteral(TELVAR_VERSION_STRING), numbers)) return {};
    return FormatVersion(format, numbers);
  }
  void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) return {};
  QString version;
  using VersionFn = const char* (*)();
  // A missing export or a null return leaves version empty, which ParseVersion refuses.
  if (auto fn = reinterpret_cast<VersionFn>(dlsym(handle, "TelvarFileVersion"))) {
    if (const char* text = fn()) version = QString::fromLatin1(text);
  }
  // The text was copied into version before the library is closed.
  dlclose(handle);
  if (!ParseVersion(version, numbers)) return {};
  return FormatVersion(format, numbers);
}

QString BuildDateText(const QDate& date) {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                          "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  if (!date.isValid()) return {};
  // month() runs from 1 to 12, so it picks kMonths[0] to kMonths[11]: 5 March 2024 gives "5 Mrz
  // 2024".
  return QStringLiteral("%1 %2 %3").arg(date.day()).arg(QLatin1String(kMonths[date.month() - 1])).arg(date.year());
}

QString BuildTimeText(const QTime& time) { return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString(); }
