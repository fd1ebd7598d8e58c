// Loads arbitrary module data of any length into the PYR24 editor through the control, as the
// program does (Editor_Activate, then Editor_InitializeDataBin with exactly the bytes given). The
// control must not crash nor read past the bytes; each load reports at most once, the frame holds
// the 26-byte record that the PYR24 codec gives followed by exactly the bytes past the record, and
// that report, loaded again, comes back unchanged and is not reported again.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ActiveForm_TRXEditImpl.h"
#include "editor/frames/FuzzControl.h"
#include "HostFolder.h"
#include "frames/FramePYR24.h"

namespace {
struct TFixture : TFuzzControl<TFramePYR24> {
  QTemporaryDir Folder;  // the host program's folder, for the bus file
};

TFixture& Fixture() {
  static int argc = 1;
  static char name[] = "fuzz_pyr24_control";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  static TFixture* fixture = [] {
    auto* f = new TFixture;
    if (!f->Folder.isValid() || !QDir(f->Folder.path()).mkpath(QStringLiteral("progfiles"))) abort();
    // The control reads the KOW03 function templates from the same folder when it is created.
    for (const char* file : {"KOBF_Schablonen.txt", "KOBF_SchablonenEN.txt", "KOBF_SchablonenBytes.txt"})
      if (!QFile::copy(QStringLiteral(TELVAR_PROGRAM_DIR) + QLatin1String(file), f->Folder.filePath(QLatin1String(file))))
        abort();
    app->setProperty(kHostProgramFolderProperty, f->Folder.path());
    f->Create("PYR24", "FramePYR24");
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFixture& f = Fixture();
  const int count = static_cast<int>(size);
  // The control reads the bytes as given; the buffer holds exactly `size` bytes.
  const QString loaded = f.Load(
      data, size, BytesToHexString(TRecordPYR24::Decode(data, count).Encode()) + TailHex(data, count, kPyr24RecordLength));

  // The report, loaded again, comes back unchanged and unreported.
  if (f.LoadBytesAgain(loaded) != loaded || !f.Reports.isEmpty()) abort();
  return 0;
}
