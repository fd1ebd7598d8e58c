// Loads arbitrary module data of any length into the PYR31 editor through the control, as the
// program does (Editor_Activate, then Editor_InitializeDataBin with exactly the bytes given). The
// control must not crash nor read past the bytes; each load reports at most once, the frame holds
// the 141-byte record that the record codec gives followed by exactly the bytes past the record,
// and that report, loaded again, comes back unchanged and unreported. The default texts then
// change the floor texts only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/frames/FuzzControl.h"
#include "frames/FramePYR31.h"

namespace {
using TFixture = TFuzzControl<TFramePYR31>;
TFixture& Fixture() { return TFixture::Get("PYR31", "FramePYR311"); }

}  // namespace

// The control is built once before the inputs, so that its building does not count against an
// input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fixture();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFixture& f = Fixture();
  const int count = static_cast<int>(size);
  const int expectedLength = 2 * (count > TRecordPYR31::kLength ? count : TRecordPYR31::kLength);
  const QString expected = BytesToHexString(TRecordPYR31::Decode(data, count).Encode()) + TailHex(data, count, TRecordPYR31::kLength);
  const QString loaded = f.Load(data, size, expected);
  if (loaded.size() != expectedLength) abort();

  // The report, loaded again, comes back unchanged and unreported: every byte of a floor text
  // survives its round trip through the code page.
  if (f.LoadBytesAgain(loaded) != loaded || !f.Reports.isEmpty()) abort();

  // The default texts: bytes 0 to 127 are the floor numbers, the rest stays.
  f.Frame->btnDefTxtClick();
  const QString texts = f.Frame->HexString();
  const QString defaults = BytesToHexString(TRecordPYR31::Default().Encode());
  if (texts.left(256) != defaults.left(256) || texts.mid(256) != loaded.mid(256)) abort();
  return 0;
}
