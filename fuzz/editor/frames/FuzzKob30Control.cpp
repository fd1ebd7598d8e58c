// Arbitrary module data into the KOP30 editor through the control, checked against the record
// codec of the KOB30 frame (FuzzKob3xControl.h).
#include "editor/frames/FuzzKob3xControl.h"
#include "frames/FrameKOB30.h"

namespace {
kob3x_fuzz::TFixture& Fixture() {
  return kob3x_fuzz::Fixture("KOP30", "FrameKOB301");
}
}  // namespace

// The control is built once before the inputs, so that its building does not count against an
// input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (&Fixture().Frame->Table() != &TRecordKOB30::Table()) abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kob3x_fuzz::Run(Fixture(), data, size);
  return 0;
}
