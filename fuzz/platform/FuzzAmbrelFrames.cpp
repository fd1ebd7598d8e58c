// The kernel library's end of the line: arbitrary bytes through the frame decoder, and every
// event frame into a kernel event block.
#include <cstddef>
#include <cstdint>

#include "ambrel/Ambrel.h"
#include "ambrel/BusFrame.h"
#include "ambrel/EventBlock.h"
#include "ambrel/KernelBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bus::TFrameDecoder decoder;
  decoder.Feed(data, size, [](const bus::Frame& f) {
    if (f.kind != bus::kEvent) return;
    const auto block = bus::BuildEventBlock(f.body);
    if (!block) return;
    // What the program relies on: every field it reads lies inside the block.
    if (block->size() < knl::TEventReader(block->data()).Size()) __builtin_trap();
  });
  return 0;
}
