// Feeds the class-registry parser and the identifier parser arbitrary bytes; every identifier
// that parses must format back to the same identifier.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "com/ComRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const auto& [name, keys] : ParseComRegistry(bytes)) {
    GUID guid{};
    if (GuidFromString(name, &guid)) {
      GUID again{};
      if (!GuidFromString(GuidToString(guid), &again) || !(again == guid)) std::abort();
    }
    for (const auto& [key, value] : keys) (void)key.compare(value, Qt::CaseInsensitive);
  }
  return 0;
}
