// Feeds the block-list reader of the module-type files arbitrary address and size texts (split at
// the first line break) and checks the limits every accepted list keeps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "catalogue/ModuleClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const qsizetype split = bytes.indexOf('\n');
  const QString addrs = QString::fromLatin1(split < 0 ? bytes : bytes.left(split));
  const QString sizes = QString::fromLatin1(split < 0 ? QByteArray() : bytes.mid(split + 1));

  const TBlockList list = ParseBlockList(addrs, sizes);
  if (list.BlockCount < 0 || list.BlockCount > kMaxBlocks) abort();
  int64_t total = 0;
  for (int i = 0; i < list.BlockCount; ++i) {
    const int64_t a = list.DataAddr[size_t(i)];
    const int64_t s = list.DataSize[size_t(i)];
    if (s <= 0 || a < 0 || a + s - 1 > kMaxAddress) abort();
    total += s;
  }
  if (total > kMaxModuleData) abort();
  if (list.Refused != TBlockList::Refusal::None && list.RefusedBlock != list.BlockCount) abort();

  int32_t value = 0;
  (void)ParseBlockInteger(addrs, value);
  return 0;
}
