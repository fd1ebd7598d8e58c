// The records of the main window's own editor pages (TAV10, TAV13, NEF00, MOZ00, KOW01, PYR30)
// decoded from arbitrary module data and encoded again: no decoder reads past the bytes given,
// every encoder writes its record's length (NEF00 keeps the bytes after byte 0, MOZ00 is one byte
// or the data as it was), and what an encoder wrote decodes to the same record again (TAV10 aside).
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pages/KowPanel.h"
#include "pages/NefPanel.h"
#include "pages/PyrPanel.h"
#include "pages/TavPanel.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the bytes given, so that a read past them is caught.
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  const QByteArray tav10 = TTavPanel::DecodeTav10(bytes).EncodeTav10();
  Require(tav10.size() == TTavPanel::kTav10Length);
  // (A TAV10 record need not decode to itself: a signal base the list does not know is written as
  // 00, which reads back as the ASV type.)

  const QByteArray tav13 = TTavPanel::DecodeTav13(bytes).EncodeTav13();
  Require(tav13.size() == TTavPanel::kTav13Length);
  Require(TTavPanel::DecodeTav13(tav13).EncodeTav13() == tav13);

  const TNefPanel nef = TNefPanel::Decode(bytes);
  const QByteArray nef00 = nef.EncodeNef00(bytes);
  Require(nef00.size() == std::max<qsizetype>(1, bytes.size()));
  Require(nef00.mid(1) == bytes.mid(1));
  if (nef.Letter >= 0) Require(TNefPanel::Decode(nef00) == nef);  // no letter checked is written as 00
  const QByteArray moz00 = nef.EncodeMoz00(bytes);
  Require(nef.Letter < 0 ? moz00 == bytes : moz00.size() == 1);

  const QByteArray kow01 = EncodeKow01(DecodeKow01(bytes));
  Require(kow01.size() == kKow01RecordLen);
  Require(EncodeKow01(DecodeKow01(kow01)) == kow01);

  const QByteArray pyr30 = EncodePyr30(DecodePyr30(bytes));
  Require(pyr30.size() == kPyr30RecordLen);
  Require(EncodePyr30(DecodePyr30(pyr30)) == pyr30);
  QByteArray repaired = bytes;
  RepairPyr30(repaired);
  Require(repaired.size() == bytes.size());
  Require(!RepairPyr30(repaired));
  return 0;
}
