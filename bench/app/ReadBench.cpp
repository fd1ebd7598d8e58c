// Reading a module of 32768 bytes through a kernel fake that answers every read request at once:
// what the program itself spends per 8-byte chunk (request, answer handling, progress, time-out).
// The module is of a type without an editor page, so the node keeps exactly the bytes read (an
// editor would normalise them to its own record).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdlib>
#include <malloc.h>
#include <QFileInfo>

#include "FakeKernel.h"
#include "MainForm.h"
#include "trees/ModuleTree.h"
#include "ProgramEntry.h"
#include "Timing.h"

namespace {
constexpr int kModuleBytes = 32768;
const QByteArray kNid = QByteArray::fromHex("0102030405A6");

// One run of a benchmark when the environment asks for a smoke run.
bool Smoke() { return qEnvironmentVariableIntValue("TELVAR_BENCH_SMOKE") != 0; }

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// state.range(0): 1 when the main window is shown (on the offscreen platform), so the synchronous
// repaints of the progress bar count too; 0 for the program's own work alone.
void BM_ReadModule32K(benchmark::State& state) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  WriteFile(folder + "progfiles/TelvarCenter.ini",
            "[DEFAULT]\r\n[KOP901]\r\nNAME_DE=Tableau\r\nDATAADDR=0\r\nDATASIZE=" + QByteArray::number(kModuleBytes) + "\r\n");
  WriteFile(folder + "progfiles/KOP901.ini", "[KOP901]\r\n");
  WriteFile(folder + "progfiles/KOP901.lfs", "program");

  TFakeKernel kernel;
  TFakePortTester ports({1});
  QString error;
  auto form = TMainForm::Create(folder, "DE", &error, {&kernel, &ports, QStringLiteral(TELVAR_PROGRAM_DIR) + kControlLibrary});
  if (!form) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  QByteArray image;
  for (int i = 0; i < kModuleBytes; ++i) image += char(i * 7);
  kernel.PutModule(kNid, 0, image);
  kernel.AnswerAtOnce = true;
  kernel.Deliver = [&](const void* block) { form->OnKernelEvent(block); };
  TTreeNode* node = form->ModuleModel->AddChild();
  node->Record.NeuronIdOrPath = kNid;
  node->Record.ProgramId = "KOP90101";
  if (state.range(0) != 0) form->show();

  for (auto _ : state) {
    kernel.Jobs.clear();
    kernel.Calls.clear();
    form->StartReadModule(form->VTModule, node);
  }
  if (node->Record.Data != image) state.SkipWithError("the module was not read whole");
  // Seconds per chunk (shown as time per chunk).
  state.counters["per_chunk"] =
      benchmark::Counter(double(kModuleBytes / 8), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
  form->close();
}
BENCHMARK(BM_ReadModule32K)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading one small module of an editor control type again and again, the main window shown: every
// read ends with the module focused in the active tree and its data in the editor. The counter
// "heap_per_read" is what the heap grew by per read after the first reads; it should stay near 0.
void BM_ReadSameModuleAgain(benchmark::State& state) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  WriteFile(folder + "progfiles/TelvarCenter.ini", "[DEFAULT]\r\n[KOP311]\r\nNAME_DE=Tableau\r\nDATAADDR=$0100\r\nDATASIZE=16\r\n");
  WriteFile(folder + "progfiles/KOP311.ini", "[KOP311]\r\n");
  WriteFile(folder + "progfiles/KOP311.lfs", "program");
  TFakeKernel kernel;
  TFakePortTester ports({1});
  QString error;
  auto form = TMainForm::Create(folder, "DE", &error, {&kernel, &ports, QStringLiteral(TELVAR_PROGRAM_DIR) + kControlLibrary});
  if (!form) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  kernel.PutModule(kNid, 0x0100, QByteArray("0123456789ABCDEF"));
  kernel.AnswerAtOnce = true;
  kernel.Deliver = [&](const void* block) { form->OnKernelEvent(block); };
  TTreeNode* node = form->ModuleModel->AddChild();
  node->Record.NeuronIdOrPath = kNid;
  node->Record.ProgramId = "KOP31101";
  form->show();
  const auto readOnce = [&] {
    kernel.Jobs.clear();
    kernel.Calls.clear();
    form->StartReadModule(form->VTModule, node);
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
  if (node->Record.ReadDate <= 0 || node->Record.Data.isEmpty()) state.SkipWithError("the module was not read");
  form->close();
}
BENCHMARK(BM_ReadSameModuleAgain)->Iterations(Smoke() ? 1 : 500)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The editor control is registered into a registry of this run only.
  QTemporaryDir registry;
  qputenv("TELVAR_COM_REGISTRY", QFile::encodeName(registry.path() + "/com-registry.ini"));
  // The control reads its files from the program folder, not from the benchmark's own.
  qputenv("TELVAR_PROGRAM_FOLDER", TELVAR_PROGRAM_DIR);
  QApplication app(argc, argv);
  Timing::Scale() = 0.01;  // the splash window of the main window
  if (!RegisterControlLibrary(QStringLiteral(TELVAR_PROGRAM_DIR) + kControlLibrary)) return EXIT_FAILURE;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
