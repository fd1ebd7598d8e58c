// Loads arbitrary module data of any length into the KOW03 editor through the control, as the
// program does (Editor_Activate, then Editor_InitializeDataBin with exactly the bytes given). The
// control must not crash nor read past the bytes; each load reports at most once, the frame holds
// the 49-byte record that the pin codec gives followed by exactly the bytes past the record, and
// that report, loaded again, comes back unchanged or not at all. "Alles auf 0" then keeps the tail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/frames/FuzzControl.h"
#include "frames/FrameKOW03.h"

namespace {
using TFixture = TFuzzControl<TFrameKOW03>;
TFixture& Fixture() { return TFixture::Get("KOW03", "FrameKOW031"); }

QString Tail(const std::uint8_t* data, int count) { return TailHex(data, count, TRecordKOW03::kLength); }

// The record a load shows and reports.
QString Expected(const std::uint8_t* data, int count) {
  TRecordKOW03 record = TRecordKOW03::Decode(data, count);
  for (TPinBytes& pin : record.Pins) pin = EncodePin(TPinProfile::Kow03(), DecodePin(TPinProfile::Kow03(), pin));
  return BytesToHexString(record.Encode()) + Tail(data, count);
}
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
  const int expectedLength = 2 * (count > TRecordKOW03::kLength ? count : TRecordKOW03::kLength);
  const QString loaded = f.Load(data, size, Expected(data, count));
  if (loaded.size() != expectedLength) abort();

  // The report, loaded again, comes back unchanged or not at all.
  f.CheckReload(loaded);

  // "Alles auf 0": every pin code 0x00, letter A, the tail kept.
  f.Frame->btnSetOnNullClick();
  const QString zero = f.Frame->HexString();
  if (zero != QString(2 * TRecordKOW03::kLength, QLatin1Char('0')) + Tail(data, count)) abort();
  return 0;
}
