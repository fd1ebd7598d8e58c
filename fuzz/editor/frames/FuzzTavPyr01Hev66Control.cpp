// Loads arbitrary module data of any length into the TAV12, TAV14, PYR01 and HEV66 editors through
// the control, as the program does (Editor_Activate, then Editor_InitializeDataBin with exactly the
// bytes given). The first byte of the input chooses the editor, the rest is the module data.
//
// The control must not crash nor read past the bytes; each load reports at most once, and the
// frame then holds what its record codec makes of the bytes, followed by the bytes past the record
// where the editor keeps them. Loading that report again changes nothing: the frame reports it
// unchanged or not at all.
#include <QApplication>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "AF_TRXEdit_TLB.h"
#include "ActiveForm_TRXEditImpl.h"
#include "frames/FrameHEV66.h"
#include "frames/FramePYR01.h"
#include "frames/FrameTAV.h"

namespace {
// What a frame should hold after a load: the encoded record and, where the frame keeps one, the tail.
template <class TRecord>
QString Expected(const std::uint8_t* data, int count, bool keepsTail) {
  QString hex = BytesToHexString(TRecord::Decode(data, count).Encode());
  if (keepsTail && count > TRecord::kLength) hex += BytesToHexString(data + TRecord::kLength, count - TRecord::kLength);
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

struct TFixture {
  AF_TRXEdit_TLB::TActiveForm_TRXEdit* Control = nullptr;
  TFrameTelvar* Frames[kEditorCount] = {};
  QStringList Reports;
};

TFixture& Fixture() {
  static int argc = 1;
  static char name[] = "fuzz_tav_pyr01_hev66_control";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The control's KOW03 frame reads its template files from the program folder when it is created.
    if (qEnvironmentVariableIsEmpty("TELVAR_PROGRAM_FOLDER")) qputenv("TELVAR_PROGRAM_FOLDER", TELVAR_PROGRAM_DIR);
    return new QApplication(argc, argv);
  }();
  (void)app;
  static TFixture* fixture = [] {
    auto* f = new TFixture;
    auto* control = new TActiveForm_TRXEdit();  // one reference, handed to the wrapper
    f->Control = new AF_TRXEdit_TLB::TActiveForm_TRXEdit(static_cast<IActiveForm_TRXEdit*>(control));
    control->Release();
    f->Control->SetOnHexData([f](AF_TRXEdit_TLB::TActiveForm_TRXEdit*, const QString& hex) { f->Reports << hex; });
    // Every page shown once: its frame is built on its first activation.
    for (int i = 0; i < kEditorCount; ++i) {
      f->Control->Editor_Activate(QString::fromLatin1(kEditors[i].Code));
      f->Frames[i] = f->Control->Widget()->findChild<TFrameTelvar*>(QString::fromLatin1(kEditors[i].FrameName));
      if (!f->Frames[i]) abort();
    }
    return f;
  }();
  return *fixture;
}
}  // namespace

// The control is built once before the inputs, so that its building does not count against an
// input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fixture();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size == 0) return 0;
  TFixture& f = Fixture();
  const int which = input[0] % kEditorCount;
  const TEditor& editor = kEditors[which];
  TFrameTelvar* frame = f.Frames[which];
  // The module data is a copy of exactly its own size, so that reading past it is caught.
  const int count = static_cast<int>(size - 1);
  std::uint8_t* data = count > 0 ? static_cast<std::uint8_t*>(malloc(count)) : nullptr;
  for (int i = 0; i < count; ++i) data[i] = input[1 + i];

  f.Control->Editor_Activate(QString::fromLatin1(editor.Code));
  const QString before = frame->HexString();
  f.Reports.clear();
  f.Control->Editor_InitializeDataBin(reinterpret_cast<char*>(data), count);
  const QString loaded = frame->HexString();
  const QString expected = editor.Expected(data, count);
  free(data);
  if (f.Reports.size() > 1) abort();
  if (f.Reports.isEmpty() ? loaded != before : f.Reports.last() != loaded) abort();
  if (loaded != expected) abort();

  // The report, loaded again, comes back unchanged or not at all.
  f.Reports.clear();
  f.Control->Editor_InitializeData(loaded);
  if (frame->HexString() != loaded) abort();
  if (!f.Reports.isEmpty() && (f.Reports.size() > 1 || f.Reports.last() != loaded)) abort();
  return 0;
}
