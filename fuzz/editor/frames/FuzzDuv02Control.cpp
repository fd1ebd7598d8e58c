// Loads arbitrary module data of any length into the DUV02 editor through the control, as the
// program does (Editor_Activate, then Editor_InitializeDataBin with exactly the bytes given). The
// control must not crash nor read past the bytes; each load reports at most once; data of another
// length than 23 bytes is refused (no report, the frame holds what it held), a record is held as
// the header rules and the DUV02 port layout give it; that report, loaded again, comes back
// unchanged or not at all. The default data is then always reported.
#include <QComboBox>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/frames/FuzzControl.h"
#include "frames/FrameDUV02.h"
#include "FrameControls.h"

namespace {
using TFixture = TFuzzControl<TFrameDUV02>;
TFixture& Fixture() { return TFixture::Get("DUV02", "FrameDUV021"); }

// The record a load of 23 bytes shows and reports; the floor, door and bus beyond their items
// follow what their lists showed before.
QString Expected(const std::uint8_t* data, const TFrameDUV02& frame) {
  TRecordDUV02 record = TRecordDUV02::Decode(data);
  TDuv02Values before{};
  before[dfFloor] = ChosenComboItem(frame.ComboBox1);
  before[dfDoor] = ChosenComboItem(frame.ComboBox2);
  before[dfBus] = ChosenComboItem(frame.ComboBox4);
  record.Fields = ReadDuv02Header(ShowDuv02Header(record.Fields, before), record.Fields);
  for (TPinBytes& port : record.Ports) port = EncodePin(Duv02PinProfile(), DecodePin(Duv02PinProfile(), port));
  return BytesToHexString(record.Encode());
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
  const bool record = size == TRecordDUV02::kLength;
  const QString expected = record ? Expected(data, *f.Frame) : f.Frame->HexString();
  const QString loaded = f.Load(data, size, expected);
  if (f.Frame->IsRefused() == record) abort();

  // The report, loaded again, comes back unchanged or not at all.
  f.CheckReload(loaded);

  // The default data, always reported.
  f.CheckDefault(QString::fromLatin1(TRecordDUV02::kDefaultData));
  return 0;
}
