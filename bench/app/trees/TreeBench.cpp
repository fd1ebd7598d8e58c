// The module tree with 100,000 module nodes: filling it while a view shows it, and finding a node
// by its Neuron ID.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>

#include "trees/ModuleTree.h"

namespace {
// Builds a 6-byte ID with two zero bytes, then the low four bytes of i in big-endian order; e.g. i
// = 258 gives 00 00 00 00 01 02.
QByteArray NeuronId(int i) {
  QByteArray id(6, '\0');
  for (int b = 0; b < 4; ++b) id[5 - b] = char((i >> (8 * b)) & 0xFF);
  return id;
}

// Gives each node its own ID from NeuronId(i) but the same program, caption and data.
void Fill(TModuleTreeModel& model, int count) {
  for (int i = 0; i < count; ++i) {
    TTreeNode* n = model.AddChild();
    n->Record.Kind = nkModule;
    n->Record.NeuronIdOrPath = NeuronId(i);
    n->Record.ProgramId = "KOP30101";
    n->Record.Caption = "Tableau";
    n->Record.Data = QByteArray(20, '\x11');
  }
}

// Model and view are made inside the loop, so each iteration times filling a model that a shown
// view is watching.
void BM_FillModuleTree(benchmark::State& state) {
  for (auto _ : state) {
    TModuleTreeModel model(TModuleTreeModel::TreeKind::Module);
    QTreeView view;
    view.setModel(&model);
    view.resize(1000, 600);
    view.show();
    Fill(model, int(state.range(0)));
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_FillModuleTree)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FindByNeuronId(benchmark::State& state) {
  TModuleTreeModel model(TModuleTreeModel::TreeKind::Module);
  Fill(model, 100000);
  // The last ID added, the farthest one from the start of the fill order.
  const QByteArray last = NeuronId(99999);
  for (auto _ : state) benchmark::DoNotOptimize(FindNode_NeuronId(model, last));
}
BENCHMARK(BM_FindByNeuronId)->Unit(benchmark::kMillisecond);

void BM_ScrollThrough(benchmark::State& state) {
  TModuleTreeModel model(TModuleTreeModel::TreeKind::Module);
  Fill(model, 100000);
  QTreeView view;
  // Without uniform row heights, the view measures rows instead of assuming one shared height.
  view.setUniformRowHeights(false);
  view.setModel(&model);
  view.resize(1000, 600);
  view.show();
  QCoreApplication::processEvents();
  int row = 0;
  for (auto _ : state) {
    // Steps 997 rows at a time: 0, 997, 1994, …. Since 997 and 100,000 share no factor, every row
    // is visited before the walk repeats.
    row = (row + 997) % 100000;
    view.scrollTo(model.index(row, 0));
    // repaint paints at once rather than later, so the paint falls inside the timed iteration.
    view.viewport()->repaint();
  }
}
BENCHMARK(BM_ScrollThrough)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets views be shown without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
