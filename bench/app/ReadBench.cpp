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
#include <utility>
#include <vector>

#include "BenchProgram.h"
#include "FakeKernel.h"
#include "MainForm.h"
#include "MainFormSupport.h"
#include "TypeCatalogue.h"
#include "trees/ModuleTree.h"

namespace {
constexpr int kModuleBytes = 32768;
const QByteArray kNid = QByteArray::fromHex("0102030405A6");

// A main window on a catalogue of one type, the module of that type (its bytes by address) on a
// kernel fake that answers every request at once, and its node in the module tree.
struct TOneModule {
  QTemporaryDir dir;
  TFakeKernel kernel;
  TFakePortTester ports{{1}};
  QString error;
  std::unique_ptr<TMainForm> form;
  TTreeNode* node = nullptr;

  TOneModule(const TTestType& type, const std::vector<std::pair<uint16_t, QByteArray>>& memory) {
    if (!WriteTypeCatalogue(dir.path(), "[DEFAULT]\r\n", {type})) {
      error = "the catalogue cannot be written";
      return;
    }
    form = CreateMainForm(dir.path() + '/', "DE", &error, {&kernel, &ports, {}});
    if (!form) return;
    for (const auto& [address, bytes] : memory) kernel.PutModule(kNid, address, bytes);
    kernel.AnswerAtOnce = true;
    kernel.Deliver = [this](const void* block) { form->OnKernelEvent(block); };
    node = form->ModuleModel()->AddChild();
    TModuleNodeData record = node->Record;
    record.NeuronIdOrPath = kNid;
    record.ProgramId = type.Key + "01";
    form->ModuleModel()->SetRecord(node, record);
  }
};

// state.range(0): 1 when the main window is shown (on the offscreen platform), so the synchronous
// repaints of the progress bar count too; 0 for the program's own work alone.
void BM_ReadModule32K(benchmark::State& state) {
  QByteArray image;
  for (int i = 0; i < kModuleBytes; ++i) image += char(i * 7);
  TOneModule m({.Key = "KOP901", .Name = "Tableau", .Addresses = "0", .Sizes = QByteArray::number(kModuleBytes)},
               {{0, image}});
  if (!m.form) return state.SkipWithError(m.error.toStdString().c_str());
  if (state.range(0) != 0) m.form->show();

  for (auto _ : state) {
    m.kernel.Jobs.clear();
    m.kernel.Calls.clear();
    m.form->ReadWrite()->StartRead(m.node);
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
// state.range(0): the module, 0 a KOP31 module, 1 the demo bus's KOW03 module.
void BM_ReadSameModuleAgain(benchmark::State& state) {
  const bool kow03 = state.range(0) != 0;
  const TTestType type = kow03 ? TTestType{.Key = "KOW031", .Name = "E/A-Modul", .Addresses = "$F000,$F040", .Sizes = "32,17"}
                               : TTestType{.Key = "KOP311", .Name = "Tableau", .Addresses = "$0100", .Sizes = "16"};
  // The KOW03 module holds the demo bus's bytes.
  const std::vector<std::pair<uint16_t, QByteArray>> memory =
      kow03 ? std::vector<std::pair<uint16_t, QByteArray>>{
                  {0xF000, QByteArray::fromHex("0000000300000000000100000000000100020500078108410A020B000D030F00")},
                  {0xF040, QByteArray::fromHex("10441105120013071C031D001E011F0001")}}
            : std::vector<std::pair<uint16_t, QByteArray>>{{0x0100, "0123456789ABCDEF"}};
  TOneModule m(type, memory);
  if (!m.form) return state.SkipWithError(m.error.toStdString().c_str());
  m.form->show();
  const auto readOnce = [&] {
    m.kernel.Jobs.clear();
    m.kernel.Calls.clear();
    m.form->ReadWrite()->StartRead(m.node);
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
BENCHMARK(BM_ReadSameModuleAgain)->ArgName("kow03")->Arg(0)->Arg(1)->Iterations(Smoke() ? 1 : 500)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
