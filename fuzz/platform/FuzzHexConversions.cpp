// Feeds the hex conversions arbitrary text: a conversion either fails or gives bytes
// that convert back to the same digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "win/HexConversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  QString badPair;
  const auto bytes = HexStringToByteString(text, &badPair);
  if (!bytes) {
    if (badPair.size() != 2) std::abort();
    return 0;
  }
  QString digits = text;
  digits.remove(u' ');
  if (digits.size() % 2) digits.chop(1);
  if (StringToHex(*bytes) != digits.toUpper()) std::abort();
  if (HexStringToByteString(BytesToHexSpaced(bytes->constData(), bytes->size())) != bytes) std::abort();
  return 0;
}
