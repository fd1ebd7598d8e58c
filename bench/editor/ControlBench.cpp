// The editor control as a host meets it: creating the control with its window, showing one page
// for the first time, showing every page once (all frames built), and loading a module's bytes into
// its editor again and again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <malloc.h>

#include "AF_TRXEdit_TLB.h"
#include "ActiveForm_TRXEditImpl.h"

namespace {
bool Smoke() { return qEnvironmentVariableIntValue("TELVAR_BENCH_SMOKE") != 0; }

// The control and its window, as the host creates them; released at the end of the scope.
class TControl {
 public:
  TControl() {
    auto* control = new TActiveForm_TRXEdit();  // one reference, handed to the wrapper
    wrapper_ = new AF_TRXEdit_TLB::TActiveForm_TRXEdit(static_cast<IActiveForm_TRXEdit*>(control));
    control->Release();
    benchmark::DoNotOptimize(wrapper_->Widget());
  }
  ~TControl() { delete wrapper_; }
  AF_TRXEdit_TLB::TActiveForm_TRXEdit& operator*() { return *wrapper_; }
  AF_TRXEdit_TLB::TActiveForm_TRXEdit* operator->() { return wrapper_; }

 private:
  AF_TRXEdit_TLB::TActiveForm_TRXEdit* wrapper_ = nullptr;
};

// Creating the control and its window, then destroying it.
void BM_CreateControl(benchmark::State& state) {
  for (auto _ : state) {
    TControl control;
  }
}
BENCHMARK(BM_CreateControl)->Unit(benchmark::kMillisecond);

// Creating the control, choosing the KOP30 editor (the first page) for the first time.
void BM_CreateControlAndShowKOP30(benchmark::State& state) {
  for (auto _ : state) {
    TControl control;
    control->Editor_Activate(QStringLiteral("KOP30"));
  }
}
BENCHMARK(BM_CreateControlAndShowKOP30)->Unit(benchmark::kMillisecond);

// Creating the control and showing every page once: every frame built, as a control that builds
// all its frames with its window does.
void BM_CreateControlAndShowEveryPage(benchmark::State& state) {
  for (auto _ : state) {
    TControl control;
    for (const QString& code : control->get_SupportedEditors().split(QLatin1Char(';'))) control->Editor_Activate(code);
  }
}
BENCHMARK(BM_CreateControlAndShowEveryPage)->Unit(benchmark::kMillisecond);

// Two KOW03 records: the demo module's (functions with check lists, boxes, up-downs and combos) and
// one whose pins hold other functions.
const QByteArray kKow03Demo = QByteArray::fromHex(
    "00000003000000000001000000000001"
    "00020500078108410A020B000D030F00"
    "10441105120013071C031D001E011F00"
    "01");
const QByteArray kKow03Other = QByteArray::fromHex(
    "00000000000000000000000000000000"
    "13001301130213031304130513061307"
    "13081309130A130B130C130D130E130F"
    "00");

// Loading a KOW03 module's bytes into its editor again and again, the control's window shown and a
// host listening to OnHexData, as the program does after each read of the module; the time per
// load includes painting the page. With argument 0 every load brings the same functions (a module
// read again); with 1 the two records take turns, so that 15 of the 16 pins change their functions.
// The counter "heap_per_load" is what the heap grew by per load after the first loads; it should
// stay near 0.
void BM_LoadKOW03(benchmark::State& state) {
  TControl control;
  int reports = 0;
  control->SetOnHexData([&](AF_TRXEdit_TLB::TActiveForm_TRXEdit*, const QString&) { ++reports; });
  control->Editor_Activate(QStringLiteral("KOW03"));
  control->Widget()->show();
  QByteArray records[2] = {kKow03Demo, kKow03Other};
  const int count = state.range(0) ? 2 : 1;
  int next = 0;
  const auto loadOnce = [&] {
    QByteArray& data = records[next++ % count];
    control->Editor_InitializeDataBin(data.data(), static_cast<LONG>(data.size()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  };
  // The first loads build what every later load reuses (Qt's caches and the style's).
  for (int i = 0; i < 20; ++i) loadOnce();
  const size_t heap = mallinfo2().uordblks;
  for (auto _ : state) loadOnce();
  const double grown = double(mallinfo2().uordblks) - double(heap);
  state.counters["heap_per_load"] = benchmark::Counter(grown / double(state.iterations()));
  if (reports == 0) state.SkipWithError("the editor reported no data");
}
BENCHMARK(BM_LoadKOW03)
    ->ArgName("changing")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(Smoke() ? 1 : 600)
    ->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The KOW03 editor reads its template files from the host program's folder.
  if (qEnvironmentVariableIsEmpty("TELVAR_PROGRAM_FOLDER")) qputenv("TELVAR_PROGRAM_FOLDER", TELVAR_PROGRAM_DIR);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
