// The KOW01 and PYR30 pages end to end: the demo modules are read from the bus simulator, shown,
// changed on their pages, written, verified, and the simulator holds the new bytes.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "UserInput.h"
#include "widgets/CheckListBox.h"
#include "FakeKernel.h"
#include "win/HexConversions.h"
#include "kernel/KernelLibrary.h"
#include "pages/KowPanel.h"
#include "MainForm.h"
#include "MainFormSupport.h"
#include "MessageSink.h"
#include "trees/ModuleTree.h"
#include "pages/PyrPanel.h"
#include "ScopedTimingScale.h"
#include "SimulatedBus.h"
#include "BusMainFormTest.h"
#include "TempDir.h"

namespace {
// KOW011: 28 bytes at F000 and 2 at F040 hex. PYR301: 64 at F000, 64 at F080, 11 at F100 hex.
const QByteArray kKowNid = QByteArray::fromHex("05A1000D1DE1");
constexpr const char* kKowFile = "bus/KOW011.mod";
const QByteArray kPyrNid = QByteArray::fromHex("05A1001424E4");
constexpr const char* kPyrFile = "bus/PYR301.mod";

class KowPyrBus : public TBusMainFormTest {
 protected:
  bool Write() { return WriteVerified(); }
  // The user goes to a box and walks to its item with the keys: Home, then Down.
  static void PickWithKeys(QComboBox* box, int index) {
    ASSERT_NO_FATAL_FAILURE(PressKey(box, Qt::Key_Home));
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), index) << box->objectName().toStdString();
  }
};

TEST_F(KowPyrBus, Kow01IsReadShownChangedWrittenAndVerified) {
  ShowWindow();
  TTreeNode* node = AddModule(kKowNid, "KOW01101");
  ASSERT_TRUE(ReadWithAction(node));
  const QByteArray read = FileBytes(kKowFile, 0xF000, 28) + FileBytes(kKowFile, 0xF040, 2);
  ASSERT_EQ(node->Record.Data, read);
  EXPECT_TRUE(Ui().PageShown("tsKOW"));
  TKowPanel* page = Ui().Need<TKowPanel>("pnl_KOW");
  ASSERT_NE(page, nullptr);
  // The first pair, 01 01: "Tür A", floor 1, "Abwärts", "QPX-A". The second, 04 02, has a letter
  // without the selective bit: "nicht sel.", and its letter bits are not written back.
  EXPECT_EQ(page->udEtage[0]->value(), 1);
  EXPECT_EQ(page->cbSelectiv[0]->currentText(), "QPX-A");
  EXPECT_EQ(page->cbSelectiv[1]->currentText(), "nicht sel.");
  QByteArray expected = read;
  for (int k = 0; k < kKow01PinCount; ++k)
    if (!(expected[2 * k + 1] & 1)) expected[2 * k + 1] = char(expected[2 * k + 1] & 0x30);
  EXPECT_EQ(page->BuildKowData(), StringToHex(expected));

  // Pin 21 (pair 13) to "Tür B", floor 9, "Aufwärts", "QPX-D", the boxes' items chosen with the
  // keys; leaving the pin's controls (a click back on the module) applies.
  ASSERT_NO_FATAL_FAILURE(PickWithKeys(page->cbDoor[13], 1));
  // The floor's field takes no keys: its up arrow counts up to 9.
  const int upClicks = 9 - page->udEtage[13]->value();
  ASSERT_GE(upClicks, 0);
  for (int i = 0; i < upClicks; ++i) ASSERT_NO_FATAL_FAILURE(ClickSpinArrow(page->udEtage[13], true));
  ASSERT_EQ(page->udEtage[13]->value(), 9);
  ASSERT_NO_FATAL_FAILURE(PickWithKeys(page->cbRichtung[13], 1));
  ASSERT_NO_FATAL_FAILURE(PickWithKeys(page->cbSelectiv[13], 4));
  ClickModule(node);
  ASSERT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  expected[26] = char(0x49);
  expected[27] = char(0x17);
  EXPECT_EQ(node->Record.Data.toHex(' '), expected.toHex(' '));

  ASSERT_TRUE(Write());
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(node->Record.Data, expected);
  EXPECT_EQ(FileBytes(kKowFile, 0xF000, 28) + FileBytes(kKowFile, 0xF040, 2), expected);
}

TEST_F(KowPyrBus, Pyr30IsReadShownChangedWrittenAndVerified) {
  ShowWindow();
  TTreeNode* node = AddModule(kPyrNid, "PYR30101");
  ASSERT_TRUE(ReadWithAction(node));
  const QByteArray read =
      FileBytes(kPyrFile, 0xF000, 64) + FileBytes(kPyrFile, 0xF080, 64) + FileBytes(kPyrFile, 0xF100, 11);
  ASSERT_EQ(node->Record.Data, read);
  EXPECT_TRUE(Ui().PageShown("tsPYR"));
  TPyrPanel* page = Ui().Need<TPyrPanel>("pnl_PYR");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->clbIPMode->Checked(read[kPyr30ModeByte]));

  // Floor 0 becomes "EG" (typed into its cell); leaving the grid (a click back on the module)
  // applies. Then PIN 06 gets "Gong-Trigger".
  ASSERT_NO_FATAL_FAILURE(TypeIntoCell(page->sgEtagen, 1, 0, "EG\r"));
  ClickModule(node);
  ASSERT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  TCheckListBox* pin06 = page->FunctionLists[8];
  ClickCheckBox(pin06, 13);
  QByteArray expected = read;
  expected[0] = 'E';
  expected[1] = 'G';
  expected[137] = 13;
  expected[kPyr30OptionByte] = char(read[kPyr30OptionByte] & 1);  // only "Weiterfahrtspfeile" is kept
  EXPECT_EQ(node->Record.Data.toHex(' '), expected.toHex(' '));

  ASSERT_TRUE(Write());
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(FileBytes(kPyrFile, 0xF000, 64) + FileBytes(kPyrFile, 0xF080, 64) + FileBytes(kPyrFile, 0xF100, 11),
            expected);
}
}  // namespace
