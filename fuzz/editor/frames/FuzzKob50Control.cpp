// Loads arbitrary module data of any length into the KOB50 editor through the control, as the
// program does (Editor_Activate, then Editor_InitializeDataBin with exactly the bytes given). The
// control must not crash nor read past the bytes; each load reports at most once, the frame holds a
// 23-byte record followed by exactly the bytes past the record, the hardware variant of byte 1
// comes back as it was, and that report, loaded again, comes back unchanged and unreported. The
// default data then follow the variant of the last load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzControl.h"
#include "frames/FrameKOB50.h"

namespace {
constexpr int kLength = 23;
using TFixture = TFuzzControl<TFrameKOB50>;
TFixture& Fixture() { return TFixture::Get("KOP50", "FrameKOB501"); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFixture& f = Fixture();
  const int count = static_cast<int>(size);
  const QString before = f.Frame->HexString();
  f.Reports.clear();
  f.Control->Editor_InitializeDataBin(reinterpret_cast<char*>(const_cast<std::uint8_t*>(data)), static_cast<LONG>(size));
  const QString loaded = f.Frame->HexString();
  if (f.Reports.size() > 1) abort();
  if (f.Reports.isEmpty() ? loaded != before : f.Reports.last() != loaded) abort();
  if (loaded.size() != 2 * (count > kLength ? count : kLength)) abort();
  if (count > kLength && loaded.mid(2 * kLength) != BytesToHexString(data + kLength, count - kLength)) abort();
  const bool kobM = count > 1 && (data[1] & 0x04);
  const QByteArray record = QByteArray::fromHex(loaded.left(2 * kLength).toLatin1());
  if (((record[1] & 0x04) != 0) != kobM || (record[5] & 0x01) == 0) abort();

  f.CheckReload(loaded);
  const QString tail = count > kLength ? loaded.mid(2 * kLength) : QString();
  f.CheckDefault(QString::fromLatin1(kobM ? "0004000008010000150000000000000000000000000000"
                                          : "0000000008010000150000000000000000000000000000") +
                 tail);
  return 0;
}
