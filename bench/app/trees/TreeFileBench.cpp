// Saving and loading a module tree of 100,000 modules with 32 bytes of data each, against reading
// the same file's bytes raw in the same run; and refusing a 3 GiB file of zeros as "auto.vtr".
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "trees/ModuleTree.h"
#include "trees/TreeFile.h"

namespace {
constexpr int kModules = 100000;

struct TFixture {
  QTemporaryDir dir;
  QString file = dir.filePath("auto.tr");
  TModuleTreeModel tree{TModuleTreeModel::TreeKind::Module};

  TFixture() {
    for (int i = 0; i < kModules; ++i) {
      TTreeNode* n = tree.AddChild();
      n->Record.Kind = nkModule;
      n->Record.ReadDate = 45293.5 + i / 1000.0;
      n->Record.Data = QByteArray(32, char(i));
      QByteArray id(6, '\0');
      for (int b = 0; b < 4; ++b) id[5 - b] = char((i >> (8 * b)) & 0xFF);
      n->Record.NeuronIdOrPath = id;
      n->Record.Caption = "Tableau";
      n->Record.ProgramId = "KOP30105";
    }
    if (!SaveTreeFile(tree, file).isEmpty()) std::abort();
  }
};

TFixture& Fixture() {
  static TFixture fixture;
  return fixture;
}

void SetFileBytes(benchmark::State& state) {
  state.SetBytesProcessed(int64_t(state.iterations()) * QFile(Fixture().file).size());
}

void BM_ReadFileRaw(benchmark::State& state) {
  for (auto _ : state) {
    QFile f(Fixture().file);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    benchmark::DoNotOptimize(f.readAll());
  }
  SetFileBytes(state);
}
BENCHMARK(BM_ReadFileRaw)->Unit(benchmark::kMillisecond);

void BM_LoadModuleTree(benchmark::State& state) {
  TModuleTreeModel tree(TModuleTreeModel::TreeKind::Module);
  for (auto _ : state) {
    if (LoadTreeFile(tree, Fixture().file).Outcome != TTreeFileLoad::TOutcome::Loaded) std::abort();
  }
  if (tree.rowCount() != kModules) std::abort();
  SetFileBytes(state);
}
BENCHMARK(BM_LoadModuleTree)->Unit(benchmark::kMillisecond);

void BM_SaveModuleTree(benchmark::State& state) {
  const QString file = Fixture().dir.filePath("saved.tr");
  for (auto _ : state) {
    if (!SaveTreeFile(Fixture().tree, file).isEmpty()) std::abort();
  }
  SetFileBytes(state);
}
BENCHMARK(BM_SaveModuleTree)->Unit(benchmark::kMillisecond);

// The codec alone, without the file system.
void BM_DecodeModuleTree(benchmark::State& state) {
  QFile f(Fixture().file);
  if (!f.open(QIODevice::ReadOnly)) std::abort();
  const QByteArray bytes = f.readAll();
  for (auto _ : state) benchmark::DoNotOptimize(DecodeTreeFile(bytes, TCaptionChunk::Ignore));
  SetFileBytes(state);
}
BENCHMARK(BM_DecodeModuleTree)->Unit(benchmark::kMillisecond);

void BM_EncodeModuleTree(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EncodeTreeFile(*Fixture().tree.Root()));
  SetFileBytes(state);
}
BENCHMARK(BM_EncodeModuleTree)->Unit(benchmark::kMillisecond);
// A file of 3 GiB of zeros (a hole, so it costs no disk) in place of "auto.vtr": its first bytes are
// no tree file's signature, and it is refused without being read.
void BM_RefuseLargeFileOfZeros(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath("auto.vtr");
  QFile zeros(file);
  if (!zeros.open(QIODevice::WriteOnly) || !zeros.resize(qint64(3) << 30)) {
    state.SkipWithError("the file of zeros cannot be made");
    return;
  }
  zeros.close();
  for (auto _ : state) {
    const TTreeFileLoad load = ReadTreeFile(file, TModuleTreeModel::TreeKind::Template);
    if (load.Outcome != TTreeFileLoad::TOutcome::Refused || load.Error != QLatin1String(kTreeFileWrongFormat))
      std::abort();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * (int64_t(3) << 30));
}
BENCHMARK(BM_RefuseLargeFileOfZeros)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
