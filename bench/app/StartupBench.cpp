// Start-up: from the application object to the main window on the screen, against a bare Qt main
// window started the same way.
//
// Every start runs in a process of its own (this program again, with --start), so each one pays for
// the application object, the platform plugin and the fonts as a real start does. The child measures
// from just before it creates the application object until the main window's first paint has
// returned, and prints the nanoseconds; the benchmark takes that as the iteration's time.
//
// The program starts as the program body does (language, control library registration, the
// application's title, the main window and the dialogs after it), with the splash window closing at
// once and with stand-ins for the kernel library and the COM port test (COM1 opens), so no serial
// port is touched. Variants: the demo program folder of the build, and a catalogue of 1000 module
// types. The counter "x_bare" is the start's time divided by the bare window's, measured in turn.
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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Application.h"
#include "FakeKernel.h"
#include "MainForm.h"
#include "ProgramEntry.h"
#include "Timing.h"

namespace {
using Clock = std::chrono::steady_clock;

// Runs the event loop until the window has been painted once.
class TFirstPaint : public QObject {
 public:
  explicit TFirstPaint(QWidget* window) : window_(window) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint) painted_ = true;
    return false;
  }
  bool Wait() {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!painted_ && Clock::now() < deadline) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The paint event has returned; what it painted reaches the screen with the pending events.
    QCoreApplication::processEvents();
    return painted_;
  }

 private:
  QWidget* window_;
  bool painted_ = false;
};

int StartBare(int argc, char** argv, const Clock::time_point start) {
  QApplication app(argc, argv);
  QMainWindow window;
  // As large as the program's main window: its own size, no larger than the desktop.
  window.resize(QSize(1280, 900).boundedTo(window.screen()->availableGeometry().size()));
  TFirstPaint paint(&window);
  window.show();
  if (!paint.Wait()) return EXIT_FAILURE;
  std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(Clock::now() - start).count()));
  return EXIT_SUCCESS;
}

int StartProgram(int argc, char** argv, const QString& folder, const Clock::time_point start) {
  TApplication app(argc, argv);
  Timing::Scale() = 0;  // the splash window closes at once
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
  TFirstPaint paint(form.get());
  form->show();
  if (!paint.Wait()) return EXIT_FAILURE;
  std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(Clock::now() - start).count()));
  form->close();
  return EXIT_SUCCESS;
}

// ---- The parent: program folders and the benchmarks ----

bool CopyFile(const QString& from, const QString& to) {
  QDir().mkpath(QFileInfo(to).path());
  QFile::remove(to);
  return QFile::copy(from, to);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A program folder with the build's control library and English texts, and either the demo
// module types or `types` generated ones.
bool MakeProgramFolder(const QString& folder, int types) {
  const QString built = QStringLiteral(TELVAR_PROGRAM_DIR);
  if (!CopyFile(built + kControlLibrary, folder + kControlLibrary)) return false;
  if (!CopyFile(built + kLanguageLibrary, folder + kLanguageLibrary)) return false;
  if (types == 0) {
    const QDir demo(built + "progfiles");
    for (const QString& name : demo.entryList(QDir::Files))
      if (!CopyFile(demo.filePath(name), folder + "progfiles/" + name)) return false;
    return true;
  }
  QByteArray settings = "[DEFAULT]\r\nLANGUAGE=DE\r\n";
  for (int i = 0; i < types; ++i) {
    const QByteArray key = "T" + QByteArray::number(10000 + i) ;  // T10000 to T10999
    if (!WriteFile(folder + "progfiles/" + key + ".ini",
                   "[" + key + "]\r\nNAME_DE=Typ " + key + "\r\nNAME_EN=Type " + key + "\r\nCOLOR=" +
                       QByteArray::number((i * 2654435761u) & 0xFFFFFF) +
                       "\r\nHWCLASS=1\r\nNEURONTYP=3150\r\nDATAADDR=$F000,$F080\r\nDATASIZE=64,11\r\n") ||
        !WriteFile(folder + "progfiles/" + key + ".lfs", QByteArray(64, 'P')))
      return false;
  }
  return WriteFile(folder + "progfiles/TelvarCenter.ini", settings);
}

// One start in a process of its own; its time in seconds, or a negative number on failure.
double StartOnce(const QString& kind, const QString& folder, const QString& registry) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TELVAR_COM_REGISTRY", registry);
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {"--start", kind, folder});
  if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return -1;
  bool ok = false;
  const double nanoseconds = child.readAllStandardOutput().trimmed().toDouble(&ok);
  return ok ? nanoseconds / 1e9 : -1;
}

// state.range(0): 0 the demo program folder, else that many generated module types.
void BM_StartUp(benchmark::State& state) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/program/";
  const QString registry = dir.path() + "/com-registry.ini";
  if (!MakeProgramFolder(folder, int(state.range(0)))) {
    state.SkipWithError("the program folder cannot be made");
    return;
  }
  double program = 0;
  double bare = 0;
  for (auto _ : state) {
    const double b = StartOnce("bare", folder, registry);
    const double p = StartOnce("program", folder, registry);
    if (b < 0 || p < 0) {
      state.SkipWithError("a start failed");
      return;
    }
    bare += b;
    program += p;
    state.SetIterationTime(p);
  }
  state.counters["bare_ms"] = benchmark::Counter(bare * 1000 / double(state.iterations()));
  state.counters["x_bare"] = benchmark::Counter(program / bare);
}
BENCHMARK(BM_StartUp)->ArgName("types")->Arg(0)->Arg(1000)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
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
