#pragma once
// The main window end to end: the real kernel library on COM1, which leads to the bus simulator
// with the demo bus and the demo module types; timers run at a tenth.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <memory>

#include "DialogInput.h"
#include "FakeKernel.h"
#include "kernel/KernelLibrary.h"
#include "MainForm.h"
#include "MainFormDriver.h"
#include "MainFormSupport.h"
#include "MessageRecorder.h"
#include "readwrite/ModuleReadWrite.h"
#include "RoadFinished.h"
#include "trees/ModuleTree.h"
#include "ScopedTimingScale.h"
#include "SimulatedBus.h"
#include "TempDir.h"
#include "TreeDrag.h"
#include "UserInput.h"

class TBusMainFormTest : public ::testing::Test {
 protected:
  // How long a read, a write or a status text is waited for at the most: a bound for a machine
  // loaded with other work, not a measure (the simulator answers at once).
  static constexpr int kBusWait = 60000;

  void SetUp() override {
    ASSERT_TRUE(TSimulatedBus::CopyDemoBus(dir.path("bus")));
    ASSERT_TRUE(TSimulatedBus::CopyDemoProgfiles(dir.path()));
    ASSERT_NO_FATAL_FAILURE(PrepareFolders());
    QString error;
    ASSERT_TRUE(bus.Start(&error)) << error.toStdString();
    TMainFormServices services;
    services.Kernel = &AmbrelLibrary();
    services.PortTester = portTester;
    form = CreateMainForm(dir.path() + '/', "DE", &error, services);
    ASSERT_TRUE(form) << error.toStdString();
    ASSERT_TRUE(Ui().KernelOpened());
    statusTold = std::make_unique<QSignalSpy>(form->ReadWrite(), &TModuleReadWrite::StatusMessage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().PortPicture() == 0; }, 10000));
  }

  // Runs after the demo bus and the module-type files were copied, before the simulator and the
  // program start: a fixture adds modules or changes the settings file here.
  virtual void PrepareFolders() {}

  // In PrepareFolders: a line of the demo settings file becomes another one; the line must be there.
  void ReplaceInSettings(const QByteArray& line, const QByteArray& with) {
    const QString settings = QStringLiteral("progfiles/TelvarCenter.ini");
    QByteArray ini = dir.read(settings);
    ASSERT_TRUE(ini.contains(line)) << line.toStdString();
    dir.write(settings, ini.replace(line, with));
  }
  // The settings file says SHOW_ONLY_1_MODULE=1, so each service pin clears the module tree.
  void ShowOnly1ModuleInSettings() { ReplaceInSettings("SHOW_ONLY_1_MODULE=0", "SHOW_ONLY_1_MODULE=1"); }
  // The settings file names the global log of verified writes, all.csv in the test's folder.
  void GlobalLogInSettings() {
    ReplaceInSettings("\nLOGFILE_CSV=\r\n", "\nLOGFILE_CSV=" + dir.path("all.csv").toUtf8() + "\r\n");
  }

  // The window as the tests reach it: its controls by name, user input at them.
  TMainFormDriver Ui() const { return TMainFormDriver(*form); }

  void TearDown() override {
    if (form) form->close();
    form.reset();
    bus.Stop();
  }

  TTreeNode* AddModule(const QByteArray& neuronId, const QString& programId) {
    TTreeNode* node = form->ModuleModel()->AddChild();
    ChangeRecord(form->ModuleModel(), node, [&](TModuleNodeData& record) {
      record.NeuronIdOrPath = neuronId;
      record.ProgramId = programId;
    });
    return node;
  }

  // Presses a demo module's service pin and waits until the read that follows has brought the bytes
  // of its blocks; the module's node, or null when that did not happen.
  TTreeNode* PressPinAndRead(const QString& module, const QByteArray& neuronId, int dataLen) {
    TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
    if (bus.Command("pin " + module) != "ok") return nullptr;
    TTreeNode* node = nullptr;
    const bool read = finished.WaitUntil(
        [&] {
          node = FindNode_NeuronId(*form->ModuleModel(), neuronId);
          return node && node->Record.DataLen() == dataLen;
        },
        kBusWait);
    return read ? node : nullptr;
  }

  QByteArray FileBytes(const char* file, int address, int size) const {
    return TSimulatedBus::ModuleFileBytes(dir.path(file), address, size);
  }

  // Empties the node's data, clicks it and runs "Daten lesen" to its end: its read has completed, or
  // it has failed and the road is idle again. The pause of the service pins after a completed read
  // may still run.
  bool ReadWithAction(TTreeNode* node) {
    form->ModuleModel()->SetNodeData(node, {});
    Ui().ClickNode(Ui().ModuleTree(), node);
    if (Ui().FocusedNode(Ui().ModuleTree()) != node) return false;
    QEventLoop loop;
    bool ended = false;
    const auto end = [&] {
      ended = true;
      loop.quit();
    };
    QObject::connect(form->ReadWrite(), &TModuleReadWrite::ReadCompleted, &loop, end);
    QObject::connect(form->ReadWrite(), &TModuleReadWrite::Finished, &loop, end);
    QTimer::singleShot(kBusWait, &loop, &QEventLoop::quit);
    Ui().Trigger("AReadData");
    if (!ended) loop.exec();
    return ended && !form->ReadWrite()->Reading();
  }

  // Runs "Daten schreiben" to the end of its verifying read; true when that read completed and no
  // message ("Schreiben NICHT erfolgreich!", "Read failed (...") came. The status text is not
  // waited for: a window on the screen may take longer to paint than the text stays.
  bool WriteVerified() {
    const qsizetype before = recorder.messages.size();
    Ui().Trigger("AWriteData");
    return WriteVerifiedSince(before);
  }

  // Waits for the end of a started write's verifying read; true when that read completed and no
  // message came after the first `messagesBefore` ones.
  bool WriteVerifiedSince(qsizetype messagesBefore) {
    const bool ended = WaitUntilIdle(form->ReadWrite(), kBusWait) && !form->ReadWrite()->AwaitsVerification();
    return ended && recorder.messages.size() == messagesBefore;
  }

  // The window on a small screen, as the user sees it.
  void ShowWindow() { ASSERT_TRUE(ShowOnSmallScreen(*form)); }

  // The user clicks "Daten schreiben" in the toolbar.
  void ClickWrite() {
    auto* button = qobject_cast<QAbstractButton*>(Ui().Need<QToolBar>("TBXToolbar1")->widgetForAction(Ui().Action("AWriteData")));
    ASSERT_NE(button, nullptr);
    ClickButton(button);
  }

  // The user clicks the program template of the type code in the template tree and chooses "Zeige
  // Editor (ohne Modul)" in its popup menu; the dummy module that this made, null when none.
  TTreeNode* ShowDummy(const QString& typeCode) {
    const TTreeNode* templ = form->VorlageModel()->FindFirst(
        [&](const TTreeNode& n) { return n.Record.Kind == nkProgramTemplate && n.Record.ProgramId.startsWith(typeCode); });
    EXPECT_NE(templ, nullptr) << typeCode.toStdString();
    if (!templ) return nullptr;
    Ui().ClickNode(Ui().TemplateTree(), templ);
    const int before = form->ModuleModel()->rowCount();
    Ui().ContextMenu(Ui().TemplateTree(), templ, "TBXItem2");
    if (form->ModuleModel()->rowCount() != before + 1) return nullptr;
    return form->ModuleModel()->Root()->Children.back().get();
  }

  // The user clicks the node's row in the module tree.
  void ClickModule(const TTreeNode* node) { Ui().ClickNode(Ui().ModuleTree(), node); }

  // The user edits the node's data cell: a click on the cell focuses the node, a second click
  // opens the cell's editor; Ctrl+A, the hex digits, Enter.
  void TypeData(const TTreeNode* node, const QString& hex) {
    const int row = node->Row();
    const int column = form->ModuleModel()->DataColumn();
    QTreeView* tree = Ui().ModuleTree();
    ASSERT_NO_FATAL_FAILURE(ClickCell(tree, row, column));
    ASSERT_NO_FATAL_FAILURE(ClickCell(tree, row, column));
    QWidget* editor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          editor = QApplication::focusWidget();
          return editor && editor != tree && tree->isAncestorOf(editor);
        },
        5000))
        << "no cell editor opened";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeIntoFocus(form.get(), hex + '\r'));
    // The view takes the text and closes the editor once the key has been handled.
    const QPointer<QWidget> open(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 5000));
  }

  // Waits for a status text. The panel keeps a text for only 200 ms at this scale, and a text that
  // follows soon after another one for less, which a loaded machine may pass over between two looks:
  // the read/write road's texts are also taken from its signal, each once, in the order told.
  bool WaitForStatus(const QString& text) {
    return QTest::qWaitFor(
        [&] {
          while (statusSeen < statusTold->count())
            if (statusTold->at(statusSeen++).value(0).toString() == text) return true;
          return Ui().StatusText(0).endsWith("  " + text);
        },
        kBusWait);
  }

  // Pauses and time-outs at a tenth: a write pauses 10 ms per chunk, a read fails after 500 ms.
  ScopedTimingScale scale{0.1};
  // The read/write road's status texts, and how many of them WaitForStatus has looked at.
  std::unique_ptr<QSignalSpy> statusTold;
  qsizetype statusSeen = 0;
  TempDir dir;
  TSimulatedBus bus{dir.path("bus"), dir.path()};
  TFakePortTester ports{{1}};
  // The window's port test: the fake on which COM1 opens, unless a fixture sets its own here in its
  // constructor.
  IComPortTester* portTester = &ports;
  TMessageRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

