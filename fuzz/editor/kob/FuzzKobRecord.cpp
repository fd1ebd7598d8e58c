// Feeds a KOB frame (the tests' KOB frame: header, two input pins, tail) arbitrary module data and
// checks that its controls hold what the value model says: the load reports exactly the record
// that the header and pin codecs give, a click of the general check handler reports what the pin
// rules give, and a second load of a reported record reports it unchanged.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "FrameKobTest.h"
#include "FuzzApplication.h"
#include "kob/KobInputPins.h"

namespace {
TFrameKobTest* Frame() {
  EnsureFuzzApplication();
  static TFrameKobTest* frame = [] {
    auto* f = new TFrameKobTest();
    f->SetLanguageId(0);
    return f;
  }();
  return frame;
}

QString Expected(const TKobHeader& header, TKobInputPin first, TKobInputPin second, const QString& tail) {
  KobApplyRettungRule(first);
  KobApplyRettungRule(second);
  const std::uint8_t pins[4] = {KobEncodePinByte(first), KobEncodePinByte(second), KobEncodeParameterByte(first),
                                KobEncodeParameterByte(second)};
  return BytesToHexString(header.Encode()) + BytesToHexString(pins, 4) + tail;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TFrameKobTest* frame = Frame();
  QStringList reports;
  frame->OnDataChange = [&](const QString& hex) { reports << hex; };
  int sender = data[0] % 3 - 1;  // the list of pin 8, of pin 9, or another sender
  const std::uint8_t* record = data + 1;
  const int count = static_cast<int>(qMin<size_t>(size - 1, 64));

  std::uint8_t b[TFrameKobTest::kLength] = {};
  for (int i = 0; i < TFrameKobTest::kLength && i < count; ++i) b[i] = record[i];
  const QString tail = count > TFrameKobTest::kLength ? BytesToHexString(record + 8, count - 8) : QString();
  const TKobHeader header = TKobHeader::Decode(record, count);
  TKobInputPin first = KobDecodeInputPin(b[4], b[6], false);
  TKobInputPin second = KobDecodeInputPin(b[5], b[7], true);

  frame->InitializeDataBin(record, count);
  const QString loaded = frame->HexString();
  if (frame->IsLoading() || reports.size() > 1) abort();
  if (loaded != Expected(header, first, second, tail)) abort();
  if (frame->Identity.Read().Encode() != header.Encode()) abort();

  // A click the general check handler takes: the pin rules on the model and on the controls.
  // A user clicks only an enabled item: a disabled checked item leaves the click to another sender.
  TCheckListBox* list = sender >= 0 ? frame->Pins->Pin(sender).clbFunc : nullptr;
  if (list && !list->ItemEnabled(FirstCheckedIndex(list))) {
    list = nullptr;
    sender = -1;
  }
  if (list) list->SetItemIndex(FirstCheckedIndex(list));
  frame->OnClickCheckKobTest(list);
  KobApplyRettungRule(first);
  KobApplyRettungRule(second);
  KobApplyInputPinClick(first, second, sender);
  const QString clicked = frame->HexString();
  if (clicked != Expected(header, first, second, tail)) abort();

  // What was reported loads back unchanged.
  reports.clear();
  frame->InitializeData(loaded);
  if (frame->HexString() != loaded) abort();
  frame->OnDataChange = nullptr;
  return 0;
}
