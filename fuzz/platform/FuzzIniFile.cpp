// Feeds the profile-file parser arbitrary bytes and reads every value it finds.
#include <cstddef>
#include <cstdint>

#include "win/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIniFile ini(QString{});
  ini.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  for (const QString& section : ini.ReadSections()) {
    for (const QString& key : ini.ReadSection(section)) {
      (void)ini.ReadString(section, key, {});
      (void)ini.ReadInteger(section, key, 0);
      (void)ini.ReadBool(section, key, true);
    }
  }
  return 0;
}
