// The simulator's module files: arbitrary text either is refused with a reason or gives a module
// whose file, written again, reads back as the same module.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "VirtualModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QString error;
  const auto m = TVirtualModule::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
  if (!m) {
    if (error.isEmpty()) std::abort();
    return 0;
  }
  const auto again = TVirtualModule::Parse(m->Format(), &error);
  if (!again || again->NeuronId != m->NeuronId || again->ProgramId != m->ProgramId || again->Memory != m->Memory)
    std::abort();
  return 0;
}
