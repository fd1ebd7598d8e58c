// Reading, writing and verifying end to end: the main window with the real kernel library on COM1,
// which leads to the bus simulator with the demo bus.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "FakeKernel.h"
#include "kernel/KernelLibrary.h"
#include "MainForm.h"
#include "MainFormSupport.h"
#include "MessageSink.h"
#include "trees/ModuleTree.h"
#include "ScopedTimingScale.h"
#include "SimulatedBus.h"
#include "BusMainFormTest.h"
#include "TempDir.h"

namespace {

// A demo module with three blocks: 64 bytes at F000, 64 at F080 and 11 at F100 hex.
const QByteArray kPyrNid = QByteArray::fromHex("05A1001424E4");
constexpr const char* kPyrFile = "bus/PYR301.mod";
// A demo module with one block of 20 bytes at F000 hex.
const QByteArray kKopNid = QByteArray::fromHex("05A100081828");
constexpr const char* kKopFile = "bus/KOP301.mod";

class ReadWriteBus : public TBusMainFormTest {};

TEST_F(ReadWriteBus, ReadDataReadsEveryBlockOfAMultiBlockModule) {
  TTreeNode* node = AddModule(kPyrNid, "PYR30101");
  ASSERT_TRUE(ReadWithAction(node));
  EXPECT_EQ(node->Record.Data,
            FileBytes(kPyrFile, 0xF000, 64) + FileBytes(kPyrFile, 0xF080, 64) + FileBytes(kPyrFile, 0xF100, 11));
  EXPECT_EQ(form->FocusedNode(form->VTModule), node);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

TEST_F(ReadWriteBus, ServicePinReadsEveryBlockOfAMultiBlockModuleIntoItsNode) {
  ASSERT_EQ(bus.Command("pin PYR301"), "ok");
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->ModuleModel->rowCount() == 1 && !form->ServicePinBusy; }, 20000));
  TTreeNode* node = form->ModuleModel->Root()->Children[0].get();
  EXPECT_EQ(node->Record.NeuronIdOrPath, kPyrNid);
  EXPECT_EQ(node->Record.ProgramId, "PYR30101");
  EXPECT_EQ(node->Record.Data,
            FileBytes(kPyrFile, 0xF000, 64) + FileBytes(kPyrFile, 0xF080, 64) + FileBytes(kPyrFile, 0xF100, 11));
  EXPECT_EQ(form->FocusedNode(form->VTModule), node);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

TEST_F(ReadWriteBus, EditedDataIsWrittenVerifiedAndSurvivesASimulatorRestart) {
  TTreeNode* node = AddModule(kKopNid, "KOP30101");
  ASSERT_TRUE(ReadWithAction(node));
  ASSERT_EQ(node->Record.DataLen(), 20);

  const QString text = "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF B0 B1 B2 B3";
  const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
  ASSERT_TRUE(form->ModuleModel->setData(form->ModuleModel->IndexOf(node, 5), text, Qt::EditRole));
  ASSERT_EQ(node->Record.Data, bytes);
  form->AWriteData->trigger();
  ASSERT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(node->Record.Data, bytes);
  EXPECT_EQ(FileBytes(kKopFile, 0xF000, 20), bytes);

  // A new simulator loads the saved file; the port is chosen again, and a read brings the bytes.
  bus.Stop();
  QString error;
  ASSERT_TRUE(bus.Start(&error)) << error.toStdString();
  form->popupCOMAutoClick(form->popupCOMAuto);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->StatusPanel1ImageIndex == 0; }, 10000));
  ASSERT_TRUE(ReadWithAction(node));
  EXPECT_EQ(node->Record.Data, bytes);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

TEST_F(ReadWriteBus, AByteStoredWronglyFailsTheVerification) {
  TTreeNode* node = AddModule(kPyrNid, "PYR30101");
  ASSERT_TRUE(ReadWithAction(node));
  // A write applies the PYR30 page first, which keeps only bit 0 of the option byte.
  form->ApplyActivePanel();
  const QByteArray written = node->Record.Data;
  ASSERT_EQ(written.size(), 139);
  ASSERT_EQ(bus.Command("badwrite 1"), "ok");
  form->AWriteData->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 20000));
  EXPECT_EQ(recorder.messages, QStringList{"Schreiben NICHT erfolgreich!"});
  EXPECT_TRUE(form->StatusPanels[0]->text().endsWith("  Schreiben NICHT erfolgreich!"));
  // The node holds what was read back: the first byte of the first chunk inverted.
  QByteArray expected = written;
  expected[0] = char(~expected[0]);
  EXPECT_EQ(node->Record.Data, expected);
}

TEST_F(ReadWriteBus, DroppedAnswersEndTheReadByItsTimeOutAndServicePinsWorkAgain) {
  // The press is reported 300 ms late, so the dropping applies to the first read answer only.
  ASSERT_EQ(bus.Command("delay 300"), "ok");
  ASSERT_EQ(bus.Command("pin PYR301"), "ok");
  ASSERT_EQ(bus.Command("drop 1"), "ok");
  ASSERT_EQ(bus.Command("delay 0"), "ok");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 20000));
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (64 bytes from adress F000)"});
  EXPECT_TRUE(form->StatusPanels[0]->text().endsWith("  Read failed (64 bytes from adress F000)"));
  EXPECT_EQ(form->ReadRemaining, 0);
  EXPECT_FALSE(form->ServicePinBusy);
  ASSERT_EQ(form->ModuleModel->rowCount(), 1);
  TTreeNode* node = form->ModuleModel->Root()->Children[0].get();
  EXPECT_TRUE(node->Record.Data.isEmpty());

  // The next press is taken and its read gets everything.
  recorder.messages.clear();
  ASSERT_EQ(bus.Command("pin PYR301"), "ok");
  ASSERT_TRUE(QTest::qWaitFor([&] { return node->Record.DataLen() == 139 && !form->ServicePinBusy; }, 20000));
  EXPECT_TRUE(recorder.messages.isEmpty());
}

}  // namespace
