// From a module's service pin to its editor on the screen, on the bus simulator with its line
// latency (20 ms before every answer), against a raw protocol client.
//
// The program: the main window on the demo program folder, shown at 1024 x 768, its kernel library
// on COM1, which leads to lonsim with the demo bus. What is timed is the program's time from the
// pin command until the module's editor page shows its data: the identity report, the read of
// every block, the editors filled and the window painted.
//
// The raw client: a bare receiver of the same kernel library's messages, which does only the
// protocol steps of that road: on the identity report it reads every block of the module's type in
// 8-byte chunks, one request in flight. Its time ends with the last answer.
//
// The two take turns on one simulator (the kernel library is opened for the one whose turn it is);
// the counters are their medians and "x_raw", the program's median over the raw client's. After
// each turn the heap is taken: "heap_per_read" is what the lowest level of the last quarter of the
// turns lies above that of the first quarter, per turn between them.
//
// TELVAR_BENCH_SMOKE=1 runs one turn of each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTimer>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "BenchProgram.h"
#include "FakeKernel.h"
#include "MainForm.h"
#include "MainFormSupport.h"
#include "RoadFinished.h"
#include "SimulatedBus.h"
#include "Timing.h"
#include "win/IniFile.h"
#include "win/WinMessages.h"
#include "catalogue/ModuleClass.h"
#include "kernel/KernelLibrary.h"
#include "kernel/KernelRequests.h"
#include "Settings.h"
#include "readwrite/ModuleReadWrite.h"
#include "trees/ModuleTree.h"

namespace {
using Clock = std::chrono::steady_clock;

// lonsim's own default: milliseconds before every answer.
constexpr int kLineLatencyMs = 20;
constexpr int kComPort = 1;
// How long a read of the program is waited for at the most.
constexpr int kPinWait = 20000;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the event loop, waking at least every few milliseconds, until `done` or the deadline.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
  QTimer wake;
  wake.start(5);
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// A module of the demo bus: its file name there (its name on lonsim's command line) and Neuron ID.
struct TDemoModule {
  const char* name;
  QByteArray neuronId;
};

// The raw client: a receiver of the kernel library's messages of its own.
class TRawClient : public QObject {
 public:
  TRawClient(QByteArray neuronId, std::vector<std::pair<uint16_t, int>> blocks, int kernelAddress)
      : neuronId_(std::move(neuronId)), blocks_(std::move(blocks)), kernelAddress_(kernelAddress) {
    handle_ = CreateWindowHandle(this, [this](UINT msg, WPARAM, LPARAM lParam) { Take(msg, lParam); });
  }
  HWND Handle() const { return handle_; }
  bool PortReported() const { return portReported_; }
  bool Done() const { return done_; }
  Clock::time_point DoneAt() const { return doneAt_; }
  int BytesRead() const { return bytesRead_; }
  // Ready for the next pin; the port is reported again once the kernel is opened for the client.
  void Arm() {
    done_ = false;
    reading_ = false;
    portReported_ = false;
    bytesRead_ = 0;
  }

 private:
  void Take(UINT msg, LPARAM lParam) {
    if (msg == kMsgKernelPort) portReported_ = true;
    if (msg != kMsgKernelEvent || lParam == 0) return;
    const TKernelEvent event(reinterpret_cast<const void*>(lParam));
    if (event.NeuronId() != neuronId_) return;
    if (!reading_ && !done_ && event.Code() == kEvServicePin) {
      reading_ = true;
      block_ = 0;
      offset_ = 0;
      RequestNext();
    } else if (reading_ && event.Code() == kEvMemoryRead && event.Address() == address_ && event.Count() == count_) {
      bytesRead_ += count_;
      offset_ += count_;
      RequestNext();
    }
  }
  void RequestNext() {
    while (block_ < blocks_.size() && offset_ >= blocks_[block_].second) {
      ++block_;
      offset_ = 0;
    }
    if (block_ == blocks_.size()) {
      reading_ = false;
      done_ = true;
      doneAt_ = Clock::now();
      return;
    }
    address_ = uint16_t(blocks_[block_].first + offset_);
    count_ = std::min(8, blocks_[block_].second - offset_);
    AmbrelLibrary().StartTRQJob(kernelAddress_, kJobSendAwait,
                                MakeMemoryRequest(neuronId_, kMemRead, address_, uint8_t(count_)));
  }

  QByteArray neuronId_;
  std::vector<std::pair<uint16_t, int>> blocks_;
  int kernelAddress_;
  HWND handle_ = nullptr;
  bool portReported_ = false;
  bool reading_ = false;
  bool done_ = false;
  Clock::time_point doneAt_;
  size_t block_ = 0;
  int offset_ = 0;
  uint16_t address_ = 0;
  int count_ = 0;
  int bytesRead_ = 0;
};

// Status panel 1 shows the picture of a working port.
bool PortWorks(const TMainForm& form) {
  const auto* picture = form.findChild<const QLabel*>("StatusPanel1Image");
  return picture && !picture->pixmap().isNull() &&
         picture->pixmap().toImage() == TMainForm::StatusBarImages().Pixmap(0).toImage();
}

// The simulator with the demo bus, and the main window on the demo program folder.
struct TSetup {
  QTemporaryDir dir;
  TSimulatedBus bus{dir.path() + "/bus", dir.path()};
  TFakePortTester ports{{kComPort}};
  std::unique_ptr<TMainForm> form;
  QString error;
  // The address of every kernel job, from the program folder's settings as the window reads them.
  int kernelAddress = 0;
  // The kernel library's messages to the main window come through this receiver when it is the
  // window's turn: it hands each to the window's kernel entries, as the window's own handle does,
  // and notes a port report.
  HWND relay = nullptr;
  bool portReported = false;

  TSetup() {
    const QString folder = dir.path() + '/';
    if (!TSimulatedBus::CopyDemoBus(folder + "bus") || !TSimulatedBus::CopyDemoProgfiles(folder)) {
      error = "the demo bus cannot be copied";
      return;
    }
    if (!bus.Start(&error, kLineLatencyMs)) return;
    form = CreateMainForm(folder, "DE", &error, {&AmbrelLibrary(), &ports, {}});
    if (!form) return;
    kernelAddress = ReadStartupSettings(TIniFile(folder + kSettingsFile), folder).KernelAddress();
    relay = CreateWindowHandle(form.get(), [this](UINT msg, WPARAM wParam, LPARAM lParam) {
      switch (msg) {
        case kMsgKernelEvent: form->OnKernelEvent(reinterpret_cast<const void*>(lParam)); break;
        case kMsgKernelPort:
          form->OnKernelPort(wParam, lParam);
          portReported = true;
          break;
        case kMsgKernelProgress: form->OnKernelProgress(wParam, lParam); break;
      }
    });
    // The program's own intervals from here on: the service pins are let through 300 ms after a
    // read, a missing answer fails the read after 5 s.
    Timing::Scale() = 1.0;
    form->resize(1024, 768);
    form->show();
    if (!RunUntil([&] { return PortWorks(*form); })) error = "the kernel reports no working port";
  }
  ~TSetup() {
    if (form) form->close();
    form.reset();
    bus.Stop();
  }

  // Opens the kernel library for a receiver and starts its service; true once the port is reported.
  bool AttachKernel(HWND window, const std::function<bool()>& portReported) {
    if (AmbrelLibrary().OpenKernel(window, kComPort) == 0) return false;
    AmbrelLibrary().StartTRQJob(kernelAddress, kJobStartService, {});
    return RunUntil(portReported);
  }
  bool AttachProgram() {
    portReported = false;
    return AttachKernel(relay, [&] { return portReported && PortWorks(*form); });
  }
};

// One service pin with the program: the module's node, the seconds from the pin command until its
// editor shows the data read; a negative time when the read did not end.
double ProgramPin(TSetup& s, const TDemoModule& module, qint64 dataLength, TTreeNode** node) {
  if (*node) s.form->ModuleModel()->SetNodeData(*node, {});  // what the last read brought is no sign of this one
  TSignalWait completed(s.form->ReadWrite(), &TModuleReadWrite::ReadCompleted);
  TFinishedSpy<TModuleReadWrite> finished(s.form->ReadWrite());
  const Clock::time_point start = Clock::now();
  if (s.bus.Command(QStringLiteral("pin %1").arg(module.name)) != "ok") return -1;
  const bool read = completed.WaitUntil(
      [&] {
        if (!*node) *node = FindNode_NeuronId(*s.form->ModuleModel(), module.neuronId);
        return *node && (*node)->Record.DataLen() == dataLength;
      },
      kPinWait);
  // The editors were filled when the last answer was taken; what they changed is painted now.
  QCoreApplication::processEvents();
  const double seconds = Seconds(Clock::now() - start);
  const auto* tree = s.form->findChild<const QTreeView*>("VTModule");
  if (!read || !tree || s.form->ModuleModel()->NodeOf(tree->currentIndex()) != *node) return -1;
  // The service pins are let through again after a pause; not timed.
  if (!finished.Wait(kPinWait)) return -1;
  return seconds;
}

// One service pin with the raw client; a negative time when its read did not end.
double RawPin(TSetup& s, TRawClient& raw, const TDemoModule& module, qint64 dataLength) {
  const Clock::time_point start = Clock::now();
  if (s.bus.Command(QStringLiteral("pin %1").arg(module.name)) != "ok") return -1;
  if (!RunUntil([&] { return raw.Done(); }) || raw.BytesRead() != dataLength) return -1;
  return Seconds(raw.DoneAt() - start);
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// state.range(0): the module, 0 the demo bus's KOW03, 1 its PYR31.
void BM_PinToEditor(benchmark::State& state) {
  static const TDemoModule kModules[] = {{"KOW031", QByteArray::fromHex("05A1000F1F2B")},
                                         {"PYR311", QByteArray::fromHex("05A100152509")}};
  const TDemoModule& module = kModules[state.range(0)];
  TSetup s;
  if (!s.form) return state.SkipWithError(("no main window: " + s.error).toStdString().c_str());
  if (!s.error.isEmpty()) return state.SkipWithError(s.error.toStdString().c_str());
  const QString programId = QString(module.name).left(5) + "101";
  const TModuleList& catalogue = *s.form->Catalogue();
  const qint64 dataLength = catalogue.GetDataLength(programId);
  std::vector<std::pair<uint16_t, int>> blocks;
  for (int b = 0; catalogue.GetDataSize(programId, b) > 0; ++b)
    blocks.emplace_back(uint16_t(catalogue.GetDataAddr(programId, b)), catalogue.GetDataSize(programId, b));
  TRawClient raw(module.neuronId, blocks, s.kernelAddress);

  TTreeNode* node = nullptr;
  std::vector<double> program, client, heap;
  // Their own growth must not count in the heap.
  program.reserve(size_t(state.max_iterations));
  client.reserve(size_t(state.max_iterations));
  heap.reserve(size_t(state.max_iterations));
  // One turn: the program's pin, then the raw client's; false (with the reason said) on failure.
  const auto turn = [&](bool counted) {
    if (!s.AttachProgram()) return state.SkipWithError("the kernel does not open for the main window"), false;
    const double p = ProgramPin(s, module, dataLength, &node);
    if (p < 0) return state.SkipWithError("the program's read of the module did not end"), false;
    raw.Arm();
    if (!s.AttachKernel(raw.Handle(), [&] { return raw.PortReported(); }))
      return state.SkipWithError("the kernel does not open for the raw client"), false;
    const double r = RawPin(s, raw, module, dataLength);
    if (r < 0) return state.SkipWithError("the raw client's read of the module did not end"), false;
    if (counted) {
      program.push_back(p);
      client.push_back(r);
      heap.push_back(double(HeapInUse()));
      state.SetIterationTime(p);
    }
    return true;
  };
  // The first turns build what every later one reuses (the node, the editor's page): not counted.
  for (int i = 0; i < 2; ++i)
    if (!turn(false)) return;
  for (auto _ : state)
    if (!turn(true)) return;

  state.counters["program_ms"] = benchmark::Counter(Median(program) * 1000);
  state.counters["raw_ms"] = benchmark::Counter(Median(client) * 1000);
  state.counters["x_raw"] = benchmark::Counter(Median(program) / Median(client));
  const size_t quarter = std::max<size_t>(1, heap.size() / 4);
  const double first = *std::min_element(heap.begin(), heap.begin() + qsizetype(quarter));
  const double last = *std::min_element(heap.end() - qsizetype(quarter), heap.end());
  const double apart = double(heap.size() - quarter);
  state.counters["heap_per_read"] = benchmark::Counter(apart > 0 ? (last - first) / apart : 0);
}
BENCHMARK(BM_PinToEditor)
    ->ArgName("module")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(Smoke() ? 1 : 121)
    ->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
