// Loads arbitrary module data of any length into the TAV12, TAV14, PYR01 and HEV66 editors through
// the control, as the program does (Editor_Activate, then Editor_InitializeDataBin with exactly the
// bytes given). The first byte of the input chooses the editor, the rest is the module data.
//
// The control must not crash nor read past the bytes; each load reports at most once, and the
// frame then holds what its record codec makes of the bytes, followed by the bytes past the record
// where the editor keeps them. Loading that report again changes nothing: the frame reports it
// unchanged or not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/frames/FuzzControl.h"
#include "frames/FrameHEV66.h"
#include "frames/FramePYR01.h"
#include "frames/FrameTAV.h"

namespace {
// What a frame should hold after a load: the encoded record and, where the frame keeps one, the tail.
template <class TRecord>
QString Expected(const std::uint8_t* data, int count, bool keepsTail) {
  QString hex = BytesToHexString(TRecord::Decode(data, count).Encode());
  if (keepsTail) hex += TailHex(data, count, TRecord::kLength);
  return hex;
}

struct TEditor {
  const char* Code;
  const char* FrameName;
  QString (*Expected)(const std::uint8_t* data, int count);
};
const TEditor kEditors[] = {
    {"TAV12", "FrameTAV121", [](const std::uint8_t* d, int n) { return Expected<TRecordTAV>(d, n, false); }},
    {"TAV14", "FrameTAV141", [](const std::uint8_t* d, int n) { return Expected<TRecordTAV>(d, n, false); }},
    {"PYR01", "FramePYR011", [](const std::uint8_t* d, int n) { return Expected<TRecordPYR01>(d, n, true); }},
    {"HEV66", "FrameHEV661", [](const std::uint8_t* d, int n) { return Expected<TRecordHEV66>(d, n, true); }},
};
constexpr int kEditorCount = sizeof(kEditors) / sizeof(kEditors[0]);

using TFixture = TFuzzControl<TFrameTelvar>;
TFixture& Fixture() { return TFixture::Get(kEditors[0].Code, kEditors[0].FrameName); }
}  // namespace

// The control is built once before the inputs, so that its building does not count against an
// input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TFixture& f = Fixture();
  // Every page shown once: its frame is built on its first activation.
  for (const TEditor& editor : kEditors) f.Show(editor.Code, editor.FrameName);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size == 0) return 0;
  TFixture& f = Fixture();
  const int which = input[0] % kEditorCount;
  const TEditor& editor = kEditors[which];
  // The module data is a copy of exactly its own size, so that reading past it is caught.
  const int count = static_cast<int>(size - 1);
  std::uint8_t* data = count > 0 ? static_cast<std::uint8_t*>(malloc(count)) : nullptr;
  for (int i = 0; i < count; ++i) data[i] = input[1 + i];

  f.Show(editor.Code, editor.FrameName);
  const QString loaded = f.Load(data, static_cast<std::size_t>(count), editor.Expected(data, count));
  free(data);

  // The report, loaded again, comes back unchanged or not at all, and at most once.
  f.CheckReload(loaded);
  if (f.Reports.size() > 1) abort();
  return 0;
}
