// Loads arbitrary module data of any length into the KOW02, GUW02 and GUW03 editors through the
// control, as the program does (Editor_Activate, then Editor_InitializeDataBin with exactly the
// bytes given). The first byte of the input chooses the editor, the rest is the module data.
//
// The control must not crash nor read past the bytes; each load reports at most once; data of
// another length than the editor's record is refused (no report, the frame holds what it held), a
// record is held as the editor's door reading gives it; that report, loaded again, comes back
// unchanged or not at all. The default data is then always reported.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/frames/FuzzControl.h"
#include "frames/FrameFloorDoors.h"

namespace {
using TFixture = TFuzzControl<TFrameFloorDoors>;

struct TEditor {
  const char* Code;
  const char* FrameName;
};
constexpr TEditor kEditors[] = {{"KOW02", "FrameKOW021"}, {"GUW02", "FrameGUW021"}, {"GUW03", "FrameGUW031"}};
constexpr int kEditorCount = sizeof(kEditors) / sizeof(kEditors[0]);
}  // namespace

// The control is built once before the inputs, so that its building does not count against an
// input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TFixture& f = TFixture::Get(kEditors[0].Code, kEditors[0].FrameName);
  // Every page shown once: its frame is built on its first activation.
  for (const auto& editor : kEditors) f.Show(editor.Code, editor.FrameName);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size == 0) return 0;
  TFixture& f = TFixture::Get(kEditors[0].Code, kEditors[0].FrameName);
  const int which = input[0] % kEditorCount;
  f.Control->Editor_Activate(QString::fromLatin1(kEditors[which].Code));
  f.UseFrame(kEditors[which].FrameName);
  TFrameFloorDoors* frame = f.Frame;
  const TFloorDoorsConfig& config = frame->Config();

  // The module data ends where the input ends, so that reading past it is caught.
  const std::uint8_t* data = input + 1;
  const int count = static_cast<int>(size - 1);
  const bool record = count == config.Entries;
  const QString expected =
      record ? BytesToHexString(TRecordFloorDoors::Decode(data, count, config.Entries, config.Doors).Encode())
             : frame->HexString();
  const QString loaded = f.Load(data, static_cast<std::size_t>(count), expected);
  if (frame->IsRefused() == record) abort();

  // The report, loaded again, comes back unchanged or not at all; the default data is always
  // reported.
  f.CheckReload(loaded);
  f.CheckDefault(QString(2 * config.Entries, QLatin1Char('0')));
  return 0;
}
