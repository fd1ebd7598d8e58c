// Arbitrary module data into the KOP31 editor through the control, checked against the record
// codec of the KOB31 frame (FuzzKob3xControl.h).
#include "editor/frames/FuzzKob3xControl.h"
#include "frames/FrameKOB31.h"

namespace {
kob3x_fuzz::TFixture& Fixture() {
  return kob3x_fuzz::Fixture("KOP31", "FrameKOB311");
}
}  // namespace

// The control is built once before the inputs, so that its building does not count against an
// input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (&Fixture().Frame->Table() != &TRecordKOB31::Table()) abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kob3x_fuzz::Run(Fixture(), data, size);
  return 0;
}
