// Feeds an editor frame's InitializeData (the body of the control's Editor_InitializeData)
// arbitrary text and checks what a frame keeps: a refused text changes nothing and reports
// nothing; an accepted one reports the normalised data as upper-case hex digits in pairs, with
// every byte past the record kept as the tail.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FrameTest.h"
#include "FuzzApplication.h"

namespace {
TFrameTest* Frame() {
  EnsureFuzzApplication();
  static TFrameTest* frame = new TFrameTest();
  return frame;
}

bool IsHexPairs(const QString& text) {
  if (text.size() % 2 != 0) return false;
  for (const QChar c : text)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFrameTest* frame = Frame();
  QStringList reports;
  frame->OnDataChange = [&](const QString& hex) { reports << hex; };
  // Latin-1 keeps every input byte as one character; UTF-8 gives the wider characters.
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString text = (size > 0 && (data[0] & 1)) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);

  const QString before = frame->HexString();
  QByteArray expected;
  bool valid = true;
  try {
    expected = TFrameTelvar::HexStringToBytes(text);
  } catch (const EConvertError&) {
    valid = false;
  }
  try {
    frame->InitializeData(text);
  } catch (const EConvertError&) {
    if (valid) abort();
    if (!reports.isEmpty() || frame->HexString() != before) abort();
    return 0;
  } catch (const EFrameError&) {
    // The tests' frame refuses the count 0xEE part-way on purpose.
    if (!valid || expected.size() < 2 || uint8_t(expected[1]) != 0xEE) abort();
    if (frame->IsLoading() || !reports.isEmpty()) abort();
    return 0;
  }
  if (!valid || frame->IsLoading()) abort();
  const QString hex = frame->HexString();
  if (!IsHexPairs(hex)) abort();
  if (hex.size() != 2 * qMax<qsizetype>(2, expected.size())) abort();
  // Bytes past the record are kept as they came.
  if (expected.size() > 2 && hex.mid(4) != BytesToHexString(expected.mid(2))) abort();
  if (reports.size() > 1 || (reports.size() == 1 && reports[0] != hex)) abort();
  if (reports.isEmpty() && hex != before) abort();
  frame->OnDataChange = nullptr;
  return 0;
}
