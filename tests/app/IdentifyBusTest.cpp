// The kernel and the identification end to end: the main window with the real kernel library on
// COM1, which leads to the bus simulator with the demo bus.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "BusMainFormTest.h"
#include "kernel/ComPort.h"
#include "trees/ModuleTree.h"

namespace {
// The demo module KOP301: Neuron ID, program ID, and one block of 20 bytes.
const QByteArray kKopNid = QByteArray::fromHex("05A100081828");

class IdentifyBus : public TBusMainFormTest {
 protected:
  // The real serial-port test on the simulator's pseudo-terminal, as the program does it.
  IdentifyBus() { portTester = &serialPorts; }

  void SetUp() override {
    TBusMainFormTest::SetUp();
    if (HasFatalFailure()) return;
    finished = std::make_unique<TFinishedSpy<TModuleReadWrite>>(form->ReadWrite());
  }

  // Waits until the module node holds its data: the read that the identification starts is over.
  bool WaitForModule(const QByteArray& neuronId) {
    return finished->WaitUntil(
        [&] {
          const TTreeNode* n = FindNode_NeuronId(*form->ModuleModel(), neuronId);
          return n && n->Record.DataLen() == 20;
        },
        20000);
  }

  // The ends of the read/write road since the window started.
  std::unique_ptr<TFinishedSpy<TModuleReadWrite>> finished;

  TSerialPortTester serialPorts;
};

TEST_F(IdentifyBus, TheSimulatorsPortIsFoundAndReportedWorking) {
  EXPECT_EQ(Ui().Need<QAction>("popupCOMAuto")->text(), "Auto (COM1)");
  EXPECT_TRUE(Ui().KernelOpened());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().PortPicture() == 0; }, 10000));
  EXPECT_EQ(Ui().StatusText(1), " COM1 (AUTO)");
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join("|").toStdString();
}

TEST_F(IdentifyBus, ServicePinAddsTheModuleAndReadsIt) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().PortPicture() == 0; }, 10000));
  ASSERT_EQ(bus.Command("pin KOP301"), "ok");
  ASSERT_TRUE(WaitForModule(kKopNid));
  const TTreeNode* node = FindNode_NeuronId(*form->ModuleModel(), kKopNid);
  EXPECT_EQ(node->Record.Caption, form->Catalogue()->GetTypeName("KOP30101"));
  EXPECT_EQ(node->Record.ProgramId, "KOP30101");
  EXPECT_EQ(node->Record.Data, TSimulatedBus::ModuleFileBytes(dir.path("bus/KOP301.mod"), 0xF000, 20));
}

TEST_F(IdentifyBus, TypedNeuronIdFindsTheModule) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().PortPicture() == 0; }, 10000));
  // The keys go to the box, which has the focus and hands them to its edit field.
  TypeText(Ui().Need<QComboBox>("TBXComboBoxItemNeuronID"), "05A100081828");
  ASSERT_TRUE(WaitForModule(kKopNid));
  EXPECT_EQ(FindNode_NeuronId(*form->ModuleModel(), kKopNid)->Record.ProgramId, "KOP30101");
}
}  // namespace
