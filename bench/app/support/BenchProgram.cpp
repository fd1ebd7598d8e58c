#include "BenchProgram.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

#include "ProgramEntry.h"
#include "Timing.h"

bool Smoke() { return qEnvironmentVariableIntValue("TELVAR_BENCH_SMOKE") != 0; }

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& run) {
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
  if (run)
    run();
  else
    benchmark::RunSpecifiedBenchmarks();
  return EXIT_SUCCESS;
}
