// The CSV configuration list with large logs: listing a file of 200,000 lines (and one whose only
// line is 2 MB long) after "Lade alle Module aus CSV", and "Zeige im Editor" for the last line of
// the list, in a shown dialog over a main window with the editor control. What is timed is what
// the user waits for: from the click to the painted list, or to the painted editor.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QTabWidget>
#include <QTreeView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "BenchProgram.h"
#include "FakeKernel.h"
#include "MainForm.h"
#include "MainFormSupport.h"
#include "ProgramEntry.h"
#include "Timing.h"
#include "TypeCatalogue.h"
#include "dialogs/frmConfigList.h"
#include "logging/AnsiTextFile.h"
#include "logging/ConfigLines.h"
#include "trees/ModuleTree.h"

namespace {
const QByteArray kHeader = R"("NID";"DateTime";"AuftragsNr";"PID";"CfgData";"EtagenText")";

// A logged KOP30 configuration of 20 bytes: line i has its own Neuron ID and floor number.
QByteArray Line(int i, const QByteArray& dataField) {
  return "\"" + QByteArray::number(0x05A100000000LL + i, 16).toUpper().rightJustified(12, '0') +
         "\";\"14.12.2026 10:00:00\";\"4711\";\"KOP30101\";\"" + dataField + "\";\"01\";";
}
QByteArray DataField(int i) {
  return QByteArray::number(i % 64, 16).rightJustified(2, '0').toUpper() + "000101008352490080034100000000000F0000";
}

// Paints what changed, as the event loop does once the click's handler has returned.
void Paint(QWidget* window) {
  QApplication::processEvents();
  window->repaint();
}

// The main window with its editor control and a KOP30 program template, and the shown dialog.
struct TSetup {
  QTemporaryDir dir;
  TFakeKernel kernel;
  TFakePortTester ports{{1}};
  std::unique_ptr<TMainForm> form;
  QString error;

  TSetup() {
    const QString folder = dir.path() + '/';
    // A program file holds its program ID in bytes 32 to 39.
    WriteTypeCatalogue(folder,
                       "[DEFAULT]\r\nSHOW_ONLY_1_MODULE=1\r\nPROG_DIR=" + QFile::encodeName(folder + "progfiles") + "\r\n",
                       {{.Key = "KOP301", .Name = "Tableau", .Addresses = "$F000", .Sizes = "20",
                         .Program = QByteArray(32, ' ') + "KOP30101\r\n"}});

    QByteArray many = kHeader + "\r\n";
    for (int i = 0; i < 200000; ++i) many += Line(i, DataField(i)) + "\r\n";
    WriteFile(folder + "lines200000.csv", many);
    WriteFile(folder + "lines0.csv", kHeader + "\r\n");
    // One line of 2 MB: its data field holds a million bytes.
    QByteArray wide = DataField(7);
    while (wide.size() < 2 * 1024 * 1024) wide += wide.left(40);
    WriteFile(folder + "wide.csv", kHeader + "\r\n" + Line(0, wide) + "\r\n");

    form = CreateMainForm(folder, "DE", &error, {&kernel, &ports, {}});
    if (!form) return;
    form->resize(1024, 768);
    form->show();
  }
  // The first file dialog of a run loads what every later one finds ready (icons, the folder's
  // model): not timed.
  void WarmUp();
  ~TSetup() {
    if (!form) return;
    form->close();
  }
  // The dialog that "Lade Modul aus CSV-Datei" shows; null before it was first shown.
  TfrmConfigList* Dialog() const { return form->findChild<TfrmConfigList*>(); }
  // Runs the benchmarks while the menu item's dialog is shown (modally, as the menu shows it); then
  // closes it. False when it did not show.
  bool RunWhileShown(const std::function<void()>& run) {
    bool ran = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      TfrmConfigList* dialog = Dialog();
      if (!dialog || QApplication::activeModalWidget() != dialog) return;
      poll.stop();
      Paint(dialog);
      run();
      ran = true;
      dialog->close();
    });
    poll.start(10);
    form->findChild<QAction*>("LadeModulausCSVDatei1")->trigger();
    return ran;
  }
  QString Path(const char* name) const { return dir.filePath(name); }
};

// Made once in main, after the application object, and gone before it.
TSetup* gSetup = nullptr;
TSetup& Setup() { return *gSetup; }

// Clicks "Lade alle Module aus CSV" and answers the file dialog with the path.
void LoadAll(TfrmConfigList* dialog, const QString& path) {
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!fileDialog || !fileDialog->isVisible()) return;
    answer.stop();
    fileDialog->selectFile(path);
    static_cast<QDialog*>(fileDialog)->accept();
  });
  answer.start(0);
  dialog->btnLoadAllModuls->click();
}

void TSetup::WarmUp() {
  LoadAll(Dialog(), Path("lines0.csv"));
  Paint(Dialog());
}

int Rows(const TfrmConfigList* dialog) { return dialog->lbConfigTypes->model()->rowCount(); }

// state.range(0): 0 for the file of 200,000 lines, 1 for the file of one 2 MB line, 2 for a file
// with the header only (what the file dialog itself costs).
const char* const kFiles[] = {"lines200000.csv", "wide.csv", "lines0.csv"};
const int kRows[] = {200000, 1, 0};

void BM_ListCsv(benchmark::State& state) {
  TSetup& s = Setup();
  if (!s.form) return state.SkipWithError(s.error.toStdString().c_str());
  const int file = int(state.range(0));
  for (auto _ : state) {
    LoadAll(s.Dialog(), s.Path(kFiles[file]));
    Paint(s.Dialog());
  }
  if (Rows(s.Dialog()) != kRows[file]) state.SkipWithError("the file was not listed whole");
}
BENCHMARK(BM_ListCsv)->ArgName("file")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading and splitting the file alone, without the dialog.
void BM_ReadLines(benchmark::State& state) {
  TSetup& s = Setup();
  const int file = int(state.range(0));
  for (auto _ : state) {
    QByteArray bytes;
    QString error;
    if (ReadFileBytes(s.Path(kFiles[file]), &bytes, &error) != TTextRead::Ok) return state.SkipWithError("unreadable");
    TLogLines lines(std::move(bytes));
    lines.DropFirst();
    if (lines.Count() != kRows[file]) state.SkipWithError("the file was not split whole");
  }
}
BENCHMARK(BM_ReadLines)->ArgName("file")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Zeige im Editor" for the last line of the list: the dummy module of the type takes its data and
// the editor shows it.
void BM_ShowLine(benchmark::State& state) {
  TSetup& s = Setup();
  if (!s.form) return state.SkipWithError(s.error.toStdString().c_str());
  const int file = int(state.range(0));
  TfrmConfigList* dialog = s.Dialog();
  LoadAll(dialog, s.Path(kFiles[file]));
  Paint(dialog);
  QAbstractItemView* list = dialog->lbConfigTypes;
  list->setCurrentIndex(list->model()->index(Rows(dialog) - 1, 0));
  for (auto _ : state) {
    dialog->btnLoadHexCode->click();
    Paint(s.form.get());
  }
  // The editor control's page shows the dummy module the line went into.
  const auto* pages = s.form->findChild<const QTabWidget*>("pgcEditor");
  const auto* tree = s.form->findChild<const QTreeView*>("VTModule");
  const TTreeNode* shown = tree ? s.form->ModuleModel()->NodeOf(tree->currentIndex()) : nullptr;
  if (!pages || !pages->currentWidget() || pages->currentWidget()->objectName() != "tsEditorFrame" || !shown ||
      !shown->Record.ProgramId.startsWith("KOP30"))
    state.SkipWithError("the editor did not show the line");
}
BENCHMARK(BM_ShowLine)->ArgName("file")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
  return RunWindowBenchmarks(argc, argv, [] {
    TSetup setup;
    gSetup = &setup;
    const auto run = [&] {
      if (setup.form) setup.WarmUp();
      benchmark::RunSpecifiedBenchmarks();
    };
    if (setup.form && !setup.RunWhileShown(run)) {
      setup.error = "the dialog of \"Lade Modul aus CSV-Datei\" did not show";
      setup.form.reset();
    }
    if (!setup.form) run();
    gSetup = nullptr;
  });
}
