// Arbitrary module data into the KOP30 editor through the control, checked against the record
// codec of the KOB30 frame (FuzzKob3xControl.h).
#include "FuzzKob3xControl.h"
#include "frames/FrameKOB30.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kob3x_fuzz::TFixture& f = kob3x_fuzz::Fixture("fuzz_kob30_control", "KOP30", "FrameKOB301");
  if (&f.Frame->Table() != &TRecordKOB30::Table()) abort();
  kob3x_fuzz::Run(f, data, size);
  return 0;
}
