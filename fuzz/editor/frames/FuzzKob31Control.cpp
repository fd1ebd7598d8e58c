// Loads arbitrary module data of any length into the KOP31 editor through the control, as the
// program does (Editor_Activate, then Editor_InitializeDataBin with exactly the bytes given), and
// then encodes again. The control must not crash nor read past the bytes; each load reports at
// most once, and the frame always holds the 18-byte record that the KOB31 record codec gives,
// followed by exactly the bytes past the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzControl.h"
#include "frames/FrameKOB31.h"

namespace {
using TFixture = TFuzzControl<TFrameKOB31>;
TFixture& Fixture() { return TFixture::Get("KOP31", "FrameKOB311"); }

// The record a load shows and reports. Clearing a multi-purpose pin's Phase-1 box while encoding
// acts like a click on it, so the input-pin presets of the general check handler apply once.
QString Expected(const std::uint8_t* data, int count) {
  TRecordKOB31 record = TRecordKOB31::Decode(data, count);
  if (record.ApplyEncodeRules()) {
    KobApplyInputPinClick(record.Inputs[0], record.Inputs[1], -1);
    record.ApplyEncodeRules();
  }
  const QString tail = count > TRecordKOB31::kLength
                           ? BytesToHexString(data + TRecordKOB31::kLength, count - TRecordKOB31::kLength)
                           : QString();
  return BytesToHexString(record.Encode()) + tail;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFixture& f = Fixture();
  const int count = static_cast<int>(size);
  const int expectedLength = 2 * (count > TRecordKOB31::kLength ? count : TRecordKOB31::kLength);
  const QString loaded = f.Load(data, size, Expected(data, count));
  if (loaded.size() != expectedLength) abort();

  // Encoding again changes nothing and reports nothing.
  f.Frame->SetHexString(QString());
  if (f.Frame->HexString() != loaded || f.Reports.size() > 1) abort();

  // A click the general check handler takes keeps the whole record and its tail.
  f.Frame->OnClickCheckKOB31(nullptr);
  const QString clicked = f.Frame->HexString();
  if (clicked.size() != expectedLength || clicked.mid(2 * TRecordKOB31::kLength) != loaded.mid(2 * TRecordKOB31::kLength))
    abort();
  if (!f.Reports.isEmpty() && f.Reports.last() != clicked) abort();
  return 0;
}
