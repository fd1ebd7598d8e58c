// Loads arbitrary module data of any length into the KOP21, KOP20 and KOP22 editors through the
// control, as the program does (Editor_Activate, then Editor_InitializeDataBin with exactly the
// bytes given). The first byte of the input chooses the editor, the rest is the module data.
//
// The control must not crash nor read past the bytes; each load reports at most once, and the
// frame then holds what its record codec makes of the bytes, followed by exactly the bytes past
// the record. A click the general check handler takes keeps the tail, and its record loaded again
// comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/frames/FuzzControl.h"
#include "frames/FrameKOB20.h"
#include "frames/FrameKOB21.h"
#include "frames/FrameKOB22.h"

namespace {
using TFixture = TFuzzControl<TFrameKOB>;

struct TEditor {
  const char* Code;
  const char* FrameName;
  QString (*Expected)(const std::uint8_t* data, int count);  // the record, without the tail
  void (*Click)(TFrameKOB* frame);                           // the general check handler
};

template <class TRecord>
QString Expected2x(const std::uint8_t* data, int count) {
  return BytesToHexString(TRecord::Decode(data, count).Encode(TRecord::Table()));
}
void Click2x(TFrameKOB* frame) { static_cast<TFrameKOB2x*>(frame)->OnClickCheck(nullptr); }

const TEditor kEditors[] = {
    {"KOP21", "FrameKOB211", &Expected2x<TRecordKOB21>, &Click2x},
    {"KOP20", "FrameKOB201", &Expected2x<TRecordKOB20>, &Click2x},
    {"KOP22", "FrameKOB221",
     [](const std::uint8_t* d, int n) { return BytesToHexString(TRecordKOB22::Decode(d, n).Encode()); },
     [](TFrameKOB* frame) { static_cast<TFrameKOB22*>(frame)->OnClickCheckKOB22(nullptr); }},
};
constexpr int kEditorCount = sizeof(kEditors) / sizeof(kEditors[0]);
constexpr int kLength = TKob2xRecord::kLength;  // the three records have the same length

TFixture& Fixture() { return TFixture::Get(kEditors[0].Code, kEditors[0].FrameName); }
}  // namespace

// The control is built once before the inputs, so that its building does not count against an
// input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static_assert(TRecordKOB22::kLength == kLength);
  TFixture& f = Fixture();
  // Every page shown once: its frame is built on its first activation.
  for (const TEditor& editor : kEditors) f.Show(editor.Code, editor.FrameName);
  f.Show(kEditors[0].Code, kEditors[0].FrameName);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size == 0) return 0;
  TFixture& f = Fixture();
  const TEditor& editor = kEditors[input[0] % kEditorCount];
  f.Control->Editor_Activate(QString::fromLatin1(editor.Code));
  f.Frame = f.Control->Widget()->findChild<TFrameKOB*>(QString::fromLatin1(editor.FrameName));
  if (!f.Frame) abort();

  const std::uint8_t* data = input + 1;
  const int count = static_cast<int>(size - 1);
  const QString tail = TailHex(data, count, kLength);
  const QString loaded = f.Load(data, size - 1, editor.Expected(data, count) + tail);

  // Encoding again changes nothing and reports nothing.
  f.Frame->SetHexString(QString());
  if (f.Frame->HexString() != loaded || f.Reports.size() > 1) abort();

  // A click the general check handler takes keeps the tail.
  editor.Click(f.Frame);
  const QString clicked = f.Frame->HexString();
  if (clicked.size() != loaded.size() || clicked.mid(2 * kLength) != tail) abort();
  if (!f.Reports.isEmpty() && f.Reports.last() != clicked) abort();

  // The click's record loaded again comes back unchanged.
  if (f.LoadBytesAgain(clicked) != clicked) abort();
  return 0;
}
