// The kernel library's end of the line: arbitrary bytes through the frame decoder, and every
// event frame into a kernel event block.
#include <cstddef>
#include <cstdint>

#include "Ambrel.h"
#include "BusFrame.h"
#include "EventBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bus::TFrameDecoder decoder;
  decoder.Feed(data, size, [](const bus::Frame& f) {
    if (f.kind != bus::kEvent) return;
    const auto block = bus::BuildEventBlock(f.body);
    if (!block) return;
    // What the program relies on: every field it reads lies inside the block.
    const auto& b = *block;
    if (b.size() < KNL_EVB_MIN_SIZE) __builtin_trap();
    const unsigned code = b[KNL_EVB_CODE] | (b[KNL_EVB_CODE + 1] << 8);
    if (code == KNL_EV_MEMORY_READ && b.size() < size_t(KNL_EVB_DATA) + b[KNL_EVB_COUNT]) __builtin_trap();
  });
  return 0;
}
