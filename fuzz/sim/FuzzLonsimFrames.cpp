// The simulator's end of the line: arbitrary bytes into the bus interface with one virtual module.
#include <cstddef>
#include <cstdint>

#include "LonBus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TLonBus lonBus(0, [](std::vector<uint8_t>, int) {});
  TVirtualModule m;
  m.NeuronId = {1, 2, 3, 4, 5, 6};
  m.ProgramId = "KOP30101";
  lonBus.AddModule(m);
  lonBus.Feed(data, size);
  return 0;
}
