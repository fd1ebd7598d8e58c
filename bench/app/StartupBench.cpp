// Start-up: from the application object to the first window on the screen and to the main
// window on the screen, against a bare Qt main window started the same way.
//
// Every start runs in a process of its own (this program again, with --start), so each one pays for
// the application object, the platform plugin and the fonts as a real start does. The child measures
// from just before it creates the application object until its first window (the program's splash
// window) and its main window are on the screen: a window counts once its first paint, of the
// window and every widget in it, is done and handed to the screen. It prints both in nanoseconds,
// then its resident memory once the main window is idle.
//
// The program starts as the program body does (the font list read aside, language, control library
// registration, the application's name, the main window and the forms after it), with stand-ins for
// the kernel library and the COM port test (COM1 opens), so no serial port is touched. The splash
// window shows its own 2.3 seconds, as it does for the user: the main window is built while it
// shows, and the main window's figure is taken less that time. Variants: the demo program folder of
// the build, and a catalogue of 1000 module types. The bare window and the program start in turn;
// the counters are the medians' ratios: "splash_x_bare" the first window, "main_x_bare" the main
// window less the splash's display time, "rss_x_bare" the idle memory.
//
// TELVAR_BENCH_SMOKE=1 in the environment runs one start of each, with the splash window's time cut
// short, to see that it still works.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTranslator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Application.h"
#include "BenchProgram.h"
#include "FakeKernel.h"
#include "MainForm.h"
#include "ProgramEntry.h"
#include "Timing.h"
#include "TypeCatalogue.h"
#include "dialogs/frmSplash.h"

namespace {
using Clock = std::chrono::steady_clock;

// How long the splash window stays, as a share of its own time: the measured starts show it as
// long as the program does, since the window is built while it shows; a smoke run only needs it
// painted.
double SplashScale() { return Smoke() ? 0.02 : 1.0; }

// When the first top-level window, and a chosen window, are on the screen: the moment their first
// paint has been done whole (the window and every widget in it) and handed to the screen.
class TPaints : public QObject {
 public:
  explicit TPaints(Clock::time_point start) : start_(start) { QCoreApplication::instance()->installEventFilter(this); }
  void Watch(QWidget* window) { window_ = window; }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    QWidget* const window = static_cast<QWidget*>(watched)->window();
    // A paint pass paints the window and its widgets in one go and then flushes it; a call queued
    // now runs after that.
    if (!firstQueued_) {
      firstQueued_ = true;
      QMetaObject::invokeMethod(this, [this] { first_ = Elapsed(); }, Qt::QueuedConnection);
    }
    if (window_ && window == window_ && !windowQueued_) {
      windowQueued_ = true;
      QMetaObject::invokeMethod(this, [this] { window_ns_ = Elapsed(); }, Qt::QueuedConnection);
    }
    return false;
  }
  // Runs the event loop until the watched window is on the screen.
  bool Wait() {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (window_ns_ < 0 && Clock::now() < deadline) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return window_ns_ >= 0;
  }
  qint64 First() const { return first_; }
  qint64 Window() const { return window_ns_; }

 private:
  qint64 Elapsed() const { return std::chrono::nanoseconds(Clock::now() - start_).count(); }
  Clock::time_point start_;
  QWidget* window_ = nullptr;
  bool firstQueued_ = false;
  bool windowQueued_ = false;
  qint64 first_ = -1;
  qint64 window_ns_ = -1;
};

// The process's resident memory in kB once its window is idle.
long IdleResidentKb() {
  const auto until = Clock::now() + std::chrono::milliseconds(200);
  while (Clock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Prints the child's figures: first window, main window, idle memory.
void Report(qint64 first, qint64 main, long rssKb) {
  std::printf("%lld %lld %ld\n", static_cast<long long>(first), static_cast<long long>(main), rssKb);
}

int StartBare(int argc, char** argv, const Clock::time_point start) {
  QApplication app(argc, argv);
  TPaints paints(start);
  QMainWindow window;
  // As large as the program's main window: its own size, no larger than the desktop.
  window.resize(QSize(1280, 900).boundedTo(window.screen()->availableGeometry().size()));
  paints.Watch(&window);
  window.show();
  if (!paints.Wait()) return EXIT_FAILURE;
  Report(paints.First(), paints.Window(), IdleResidentKb());
  return EXIT_SUCCESS;
}

int StartProgram(int argc, char** argv, const QString& folder, const Clock::time_point start) {
  TApplication app(argc, argv);
  TPaints paints(start);
  const TFontListReader fonts;
  Timing::Scale() = SplashScale();
  TProgramEnvironment env;
  env.ProgramFolder = folder;
  env.UserLanguage = QLocale::German;
  QTranslator translator;
  const QString language = ChooseLanguage(env, translator);
  RegisterControlLibrary(folder + kControlLibrary);
  InitializeApplication();
  TFakeKernel kernel;
  TFakePortTester ports({1});
  QString error;
  auto form = TMainForm::Create(folder, language, &error, {&kernel, &ports});
  if (!form) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return EXIT_FAILURE;
  }
  CreateForms(*form);
  paints.Watch(form.get());
  form->show();
  if (!paints.Wait()) return EXIT_FAILURE;
  Report(paints.First(), paints.Window(), IdleResidentKb());
  form->close();
  return EXIT_SUCCESS;
}

// ---- The parent: program folders and the benchmarks ----

bool CopyFile(const QString& from, const QString& to) {
  QDir().mkpath(QFileInfo(to).path());
  QFile::remove(to);
  return QFile::copy(from, to);
}

// A program folder with the build's control library, English texts and the control's template
// files, and either the demo module types or `types` generated ones.
bool MakeProgramFolder(const QString& folder, int types) {
  const QString built = QStringLiteral(TELVAR_PROGRAM_DIR);
  for (const char* name : {kControlLibrary, kLanguageLibrary, "KOBF_Schablonen.txt", "KOBF_SchablonenEN.txt",
                           "KOBF_SchablonenBytes.txt"})
    if (!CopyFile(built + name, folder + name)) return false;
  if (types == 0) {
    const QDir demo(built + "progfiles");
    for (const QString& name : demo.entryList(QDir::Files))
      if (!CopyFile(demo.filePath(name), folder + "progfiles/" + name)) return false;
    return true;
  }
  // Each type's section stands in its own INI file, as in the demo folder.
  std::vector<TTestType> generated;
  for (int i = 0; i < types; ++i) {
    const QByteArray key = "T" + QByteArray::number(10000 + i);  // T10000 to T10999
    generated.push_back({.Key = key,
                         .Name = "Typ " + key,
                         .Addresses = "$F000,$F080",
                         .Sizes = "64,11",
                         .More = "NAME_EN=Type " + key + "\r\nCOLOR=" + QByteArray::number((i * 2654435761u) & 0xFFFFFF) +
                                 "\r\nHWCLASS=1\r\nNEURONTYP=3150\r\n",
                         .Program = QByteArray(64, 'P')});
  }
  return WriteTypeCatalogue(folder, "[DEFAULT]\r\nLANGUAGE=DE\r\n", generated, TTypeSections::InOwnFiles);
}

struct TStart {
  double first = -1;  // seconds to the first window's first paint
  double main = -1;   // seconds to the main window's first paint
  double rssKb = -1;  // idle resident memory
  bool Ok() const { return first >= 0 && main >= 0 && rssKb > 0; }
};

// One start in a process of its own; !Ok() on failure, with the child's words in *why.
TStart StartOnce(const QString& kind, const QString& folder, const QString& registry, QString* why) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TELVAR_COM_REGISTRY", registry);
  // The control reads its template files from the folder of the program that hosts it; this
  // program lies elsewhere.
  env.insert("TELVAR_PROGRAM_FOLDER", folder);
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {"--start", kind, folder});
  TStart start;
  if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    *why = kind + ": " + QString::fromLocal8Bit(child.readAllStandardError()).trimmed().right(300);
    return start;
  }
  const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
  if (figures.size() != 3) {
    *why = kind + ": no figures";
    return start;
  }
  start.first = figures[0].toDouble() / 1e9;
  start.main = figures[1].toDouble() / 1e9;
  start.rssKb = figures[2].toDouble();
  return start;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// state.range(0): 0 the demo program folder, else that many generated module types. The iteration's
// time is the main window's, less the splash window's display time.
void BM_StartUp(benchmark::State& state) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/program/";
  const QString registry = dir.path() + "/com-registry.ini";
  if (!MakeProgramFolder(folder, int(state.range(0)))) {
    state.SkipWithError("the program folder cannot be made");
    return;
  }
  const double splashTime = TfrmSplash::kShowTime * SplashScale() / 1000;
  std::vector<double> bare, bareRss, first, main, rss;
  for (auto _ : state) {
    QString why;
    const TStart b = StartOnce("bare", folder, registry, &why);
    const TStart p = b.Ok() ? StartOnce("program", folder, registry, &why) : TStart{};
    if (!b.Ok() || !p.Ok()) {
      const std::string message = ("a start failed: " + why).toStdString();
      state.SkipWithError(message.c_str());
      return;
    }
    bare.push_back(b.main);
    bareRss.push_back(b.rssKb);
    first.push_back(p.first);
    main.push_back(p.main - splashTime);
    rss.push_back(p.rssKb);
    state.SetIterationTime(p.main - splashTime);
  }
  state.counters["bare_ms"] = benchmark::Counter(Median(bare) * 1000);
  state.counters["splash_ms"] = benchmark::Counter(Median(first) * 1000);
  state.counters["main_ms"] = benchmark::Counter(Median(main) * 1000);
  state.counters["splash_x_bare"] = benchmark::Counter(Median(first) / Median(bare));
  state.counters["main_x_bare"] = benchmark::Counter(Median(main) / Median(bare));
  state.counters["bare_rss_MB"] = benchmark::Counter(Median(bareRss) / 1024);
  state.counters["rss_MB"] = benchmark::Counter(Median(rss) / 1024);
  state.counters["rss_x_bare"] = benchmark::Counter(Median(rss) / Median(bareRss));
}
BENCHMARK(BM_StartUp)
    ->ArgName("types")
    ->Arg(0)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(Smoke() ? 1 : 12)
    ->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--start") == 0) {
    const Clock::time_point start = Clock::now();
    if (std::strcmp(argv[2], "bare") == 0) return StartBare(argc, argv, start);
    if (argc >= 4) return StartProgram(argc, argv, QString::fromLocal8Bit(argv[3]), start);
    return EXIT_FAILURE;
  }
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return EXIT_SUCCESS;
}
