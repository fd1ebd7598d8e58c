// Reading a module of 32768 bytes through a kernel fake that answers every read request at once:
// what the program itself spends per 8-byte chunk (request, answer handling, progress, time-out).
// The module is of a type without an editor page, so the node keeps exactly the bytes read (an
// editor would normalise them to its own record).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>
#include <malloc.h>
#include <memory>

#include "BenchProgram.h"
#include "FakeKernel.h"
#include "MainForm.h"
#include "trees/ModuleTree.h"

namespace {
constexpr int kModuleBytes = 32768;
const QByteArray kNid = QByteArray::fromHex("0102030405A6");

// A main window on a catalogue of one type whose first block starts at `address`, the module of
// that type on a kernel fake that answers every request at once, and its node in the module tree.
struct TOneModule {
  QTemporaryDir dir;
  TFakeKernel kernel;
  TFakePortTester ports{{1}};
  QString error;
  std::unique_ptr<TMainForm> form;
  TTreeNode* node = nullptr;

  TOneModule(const QByteArray& typeKey, const QByteArray& addressText, uint16_t address, const QByteArray& image) {
    const QString folder = dir.path() + '/';
    WriteFile(folder + "progfiles/TelvarCenter.ini", "[DEFAULT]\r\n[" + typeKey + "]\r\nNAME_DE=Tableau\r\nDATAADDR=" +
                                                         addressText + "\r\nDATASIZE=" +
                                                         QByteArray::number(image.size()) + "\r\n");
    WriteFile(folder + "progfiles/" + typeKey + ".ini", "[" + typeKey + "]\r\n");
    WriteFile(folder + "progfiles/" + typeKey + ".lfs", "program");
    form = CreateBenchWindow(folder, kernel, ports, &error);
    if (!form) return;
    kernel.PutModule(kNid, address, image);
    kernel.AnswerAtOnce = true;
    kernel.Deliver = [this](const void* block) { form->OnKernelEvent(block); };
    node = form->ModuleModel->AddChild();
    node->Record.NeuronIdOrPath = kNid;
    node->Record.ProgramId = typeKey + "01";
  }
};

// state.range(0): 1 when the main window is shown (on the offscreen platform), so the synchronous
// repaints of the progress bar count too; 0 for the program's own work alone.
void BM_ReadModule32K(benchmark::State& state) {
  QByteArray image;
  for (int i = 0; i < kModuleBytes; ++i) image += char(i * 7);
  TOneModule m("KOP901", "0", 0, image);
  if (!m.form) return state.SkipWithError(m.error.toStdString().c_str());
  if (state.range(0) != 0) m.form->show();

  for (auto _ : state) {
    m.kernel.Jobs.clear();
    m.kernel.Calls.clear();
    m.form->ReadWrite->StartRead(m.node);
  }
  if (m.node->Record.Data != image) state.SkipWithError("the module was not read whole");
  // Seconds per chunk (shown as time per chunk).
  state.counters["per_chunk"] =
      benchmark::Counter(double(kModuleBytes / 8), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
  m.form->close();
}
BENCHMARK(BM_ReadModule32K)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading one small module of an editor control type again and again, the main window shown: every
// read ends with the module focused in the active tree and its data in the editor. The counter
// "heap_per_read" is what the heap grew by per read after the first reads; it should stay near 0.
void BM_ReadSameModuleAgain(benchmark::State& state) {
  TOneModule m("KOP311", "$0100", 0x0100, QByteArray("0123456789ABCDEF"));
  if (!m.form) return state.SkipWithError(m.error.toStdString().c_str());
  m.form->show();
  const auto readOnce = [&] {
    m.kernel.Jobs.clear();
    m.kernel.Calls.clear();
    m.form->ReadWrite->StartRead(m.node);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  };
  for (int i = 0; i < 20; ++i) readOnce();
  // Nothing is cleared before or after: what Qt's caches keep of the paints of a read (its pixmap
  // cache above all) is what the program would keep too.
  const size_t before = mallinfo2().uordblks;
  for (auto _ : state) readOnce();
  const double grown = double(mallinfo2().uordblks) - double(before);
  state.counters["heap_per_read"] = benchmark::Counter(grown / double(state.iterations()));
  if (m.node->Record.ReadDate <= 0 || m.node->Record.Data.isEmpty()) state.SkipWithError("the module was not read");
  m.form->close();
}
BENCHMARK(BM_ReadSameModuleAgain)->Iterations(Smoke() ? 1 : 500)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
