// Loads arbitrary module data of any length into the KOP31 editor through the control, as the
// program does (Editor_Activate, then Editor_InitializeDataBin with exactly the bytes given), and
// then encodes again. The control must not crash nor read past the bytes; each load reports at
// most once, and the frame always holds the 18-byte record that the KOB31 record codec gives,
// followed by exactly the bytes past the record.
#include <QApplication>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "AF_TRXEdit_TLB.h"
#include "ActiveForm_TRXEditImpl.h"
#include "FuzzApplication.h"
#include "frames/FrameKOB31.h"

namespace {
struct TFixture {
  AF_TRXEdit_TLB::TActiveForm_TRXEdit* Control = nullptr;
  TFrameKOB31* Frame = nullptr;
  QStringList Reports;
};

TFixture& Fixture() {
  EnsureFuzzApplication();
  static TFixture* fixture = [] {
    auto* f = new TFixture;
    auto* control = new TActiveForm_TRXEdit();  // one reference, handed to the wrapper
    f->Control = new AF_TRXEdit_TLB::TActiveForm_TRXEdit(static_cast<IActiveForm_TRXEdit*>(control));
    control->Release();
    f->Control->SetOnHexData([f](AF_TRXEdit_TLB::TActiveForm_TRXEdit*, const QString& hex) { f->Reports << hex; });
    f->Control->Editor_Activate(QStringLiteral("KOP31"));
    f->Frame = f->Control->Widget()->findChild<TFrameKOB31*>(QStringLiteral("FrameKOB311"));
    if (!f->Frame) abort();
    return f;
  }();
  return *fixture;
}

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
  const QString before = f.Frame->HexString();
  f.Reports.clear();

  // The control reads the bytes as given; the buffer holds exactly `size` bytes.
  f.Control->Editor_InitializeDataBin(reinterpret_cast<char*>(const_cast<uint8_t*>(data)), count);
  const QString loaded = f.Frame->HexString();
  if (f.Reports.size() > 1) abort();
  if (f.Reports.isEmpty() ? loaded != before : f.Reports.last() != loaded) abort();
  if (loaded.size() != expectedLength) abort();
  if (loaded != Expected(data, count)) abort();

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
