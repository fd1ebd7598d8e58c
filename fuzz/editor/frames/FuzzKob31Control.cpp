// Arbitrary module data into the KOP31 editor through the control, checked against the record
// codec of the KOB31 frame (FuzzKob3xControl.h).
#include "FuzzKob3xControl.h"
#include "frames/FrameKOB31.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kob3x_fuzz::TFixture& f = kob3x_fuzz::Fixture("fuzz_kob31_control", "KOP31", "FrameKOB311");
  if (&f.Frame->Table() != &TRecordKOB31::Table()) abort();
  kob3x_fuzz::Run(f, data, size);
  return 0;
}
