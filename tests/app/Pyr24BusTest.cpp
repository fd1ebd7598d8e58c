// The PYR24 editor of the control in the main window end to end: the demo floor indicator is
// identified by its service pin and read, the control's editor shows its record, and a click
// there reaches the node. The program folder of the test is the folder the control keeps the
// installation's bus file in, as the program's own folder is when it runs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "BusMainFormTest.h"
#include "EditorDataFiles.h"
#include "HostFolder.h"

namespace {
const QByteArray kPyrNid = QByteArray::fromHex("05A1001323BF");
const QByteArray kDemoRecord = QByteArray::fromHex("021000010100" "0800080108020803080405880A010C00111F0B00");

class Pyr24Bus : public TBusMainFormTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StageEditorDataFiles(dir.path()));
    qApp->setProperty(kHostProgramFolderProperty, dir.path());
    TBusMainFormTest::SetUp();
  }
  void TearDown() override {
    TBusMainFormTest::TearDown();
    qApp->setProperty(kHostProgramFolderProperty, QVariant());
  }
};

TEST_F(Pyr24Bus, ServicePinShowsTheFloorIndicatorInTheControlsEditor) {
  TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
  ASSERT_EQ(bus.Command("pin PYR241"), "ok");
  TTreeNode* node = nullptr;
  ASSERT_TRUE(finished.WaitUntil(
      [&] {
        node = FindNode_NeuronId(*form->ModuleModel(), kPyrNid);
        return node && node->Record.DataLen() == 26;
      },
      kBusWait));
  EXPECT_EQ(node->Record.Data, kDemoRecord);
  EXPECT_TRUE(Ui().PageShown("tsEditorFrame"));
  auto* frame = Ui().EditorPage("tsEditorFrame")->findChild<QWidget*>(QStringLiteral("FramePYR24"));
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->isHidden());
  EXPECT_EQ(frame->findChild<QLineEdit*>(QStringLiteral("edEtageNr"))->text(), QStringLiteral("2"));
  EXPECT_EQ(frame->findChild<QComboBox*>(QStringLiteral("cb5"))->currentText(), QStringLiteral("KOB Brandfall"));
  EXPECT_EQ(frame->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("02 10 00 01 01 00"));
  // The first load in an installation without a bus file creates it.
  EXPECT_EQ(dir.read("progfiles/tempPyr24Bus.txt"), QByteArray("0\r\n"));

  // "Behinderten-GUW" off: the node holds the edit at once.
  auto* box = frame->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
  ASSERT_TRUE(box->isChecked());
  QTest::mouseClick(box, Qt::LeftButton);
  QByteArray edited = kDemoRecord;
  edited[1] = 0x00;
  EXPECT_EQ(node->Record.Data, edited);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}
}  // namespace
