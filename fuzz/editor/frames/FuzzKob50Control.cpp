// Loads arbitrary module data of any length into the KOB50 editor through the control, as the
// program does (Editor_Activate, then Editor_InitializeDataBin with exactly the bytes given). The
// control must not crash nor read past the bytes; each load reports at most once, the frame holds
// the 23-byte record that the record codec gives (with the encoder's rules applied) followed by
// exactly the bytes past the record, the hardware variant of byte 1 comes back as it was, and that
// report, loaded again, comes back unchanged and unreported. The default data then follow the
// variant of the last load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/frames/FuzzControl.h"
#include "frames/FrameKOB50.h"
#include "frames/Kob50Record.h"

namespace {
constexpr int kLength = 23;
using TFixture = TFuzzControl<TFrameKOB50>;
TFixture& Fixture() { return TFixture::Get("KOP50", "FrameKOB501"); }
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
  const QString tail = TailHex(data, count, kLength);
  TRecordKOB50 record = TRecordKOB50::Decode(data, count);
  record.ApplyRules();
  const QString loaded = f.Load(data, size, BytesToHexString(record.Encode()) + tail);
  const bool kobM = count > 1 && (data[1] & 0x04);
  const QByteArray bytes = QByteArray::fromHex(loaded.left(2 * kLength).toLatin1());
  if (((bytes[1] & 0x04) != 0) != kobM || (bytes[5] & 0x01) == 0) abort();

  f.CheckReload(loaded);
  f.CheckDefault(QString::fromLatin1(kobM ? "0004000008010000150000000000000000000000000000"
                                          : "0000000008010000150000000000000000000000000000") +
                 tail);
  return 0;
}
