// Logging one verified write: the global log of 1,000 to 100,000 lines is added to, the per-order
// log of an order of 50 modules loses the module's older line and gets the new one. Both files are
// rewritten whole, through a temporary file and a sync.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "logging/AnsiTextFile.h"
#include "logging/CsvLog.h"

namespace {
QString Line(int i) {
  QByteArray nid(6, '\0');
  for (int b = 0; b < 4; ++b) nid[5 - b] = char((i >> (8 * b)) & 0xFF);
  return BuildLogLine({nid, "05.03.2026 13:14:39", "4711A", "KOP30105", QByteArray(20, '\x11'), "07"});
}

void BM_WriteLogLine(benchmark::State& state) {
  QTemporaryDir dir;
  const int lines = int(state.range(0));
  QStringList existing{LogHeaderLine()};
  for (int i = 0; i < lines; ++i) existing << Line(i);
  const QByteArray bytes = JoinAnsiLines(existing);
  QString error;
  WriteFileWhole(dir.filePath("all.csv"), bytes, &error);
  WriteFileWhole(dir.filePath("order.csv"), JoinAnsiLines(existing.mid(0, 51)), &error);
  // The module written again is the first of the order's log: its old line is found at once, and
  // the files keep their size from one iteration to the next.
  int module = 0;
  for (auto _ : state) {
    const QString line = Line(module);
    if (!WriteLogLine(dir.filePath("all.csv"), dir.filePath("order.csv"), line, LogLineKey(QByteArray(6, '\0')), &error))
      state.SkipWithError(error.toStdString().c_str());
    state.PauseTiming();
    WriteFileWhole(dir.filePath("all.csv"), bytes, &error);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WriteLogLine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
