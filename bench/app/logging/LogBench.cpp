// Logging one verified write: the line is added to the end of a global log of 1,000, 100,000 or
// 1,000,000 lines, and the per-order log of an order of 50 modules loses the module's older line
// and gets the new one (that small file is rewritten whole, through a temporary file and a sync).
// The global log is never read or rewritten, so the cost must not grow with its length.
#include <benchmark/benchmark.h>

#include <QFile>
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
  QByteArray global = JoinAnsiLines({LogHeaderLine()});
  global.reserve(qsizetype(lines) * 96);
  for (int i = 0; i < lines; ++i) global += JoinAnsiLines({Line(i)});
  QString error;
  if (!WriteFileWhole(dir.filePath("all.csv"), global, &error)) state.SkipWithError(error.toStdString().c_str());
  global.clear();
  QStringList order{LogHeaderLine()};
  for (int i = 0; i < 50; ++i) order << Line(i);
  WriteFileWhole(dir.filePath("order.csv"), JoinAnsiLines(order), &error);
  // The module written again is the first of the order's log: its old line is found at once, and
  // the order's log keeps its size from one iteration to the next. The global log grows by a line
  // per iteration, which is nothing against its length.
  int module = 0;
  for (auto _ : state) {
    const QString line = Line(module);
    if (!WriteLogLine(dir.filePath("all.csv"), dir.filePath("order.csv"), line, LogLineKey(QByteArray(6, '\0')), &error))
      state.SkipWithError(error.toStdString().c_str());
  }
  state.counters["log_MiB"] = double(QFile(dir.filePath("all.csv")).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteLogLine)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
