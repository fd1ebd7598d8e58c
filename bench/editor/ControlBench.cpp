// The editor control as a host meets it: creating the control with its window, showing one page
// for the first time, and showing every page once (all frames built).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include "AF_TRXEdit_TLB.h"
#include "ActiveForm_TRXEditImpl.h"

namespace {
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
