// The main window's own editor end to end: a TAV10 module of the demo bus is identified by its
// service pin, read into the TAV page, changed there, written and verified.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "widgets/CheckListBox.h"
#include "FakeKernel.h"
#include "kernel/KernelLibrary.h"
#include "MainForm.h"
#include "MainFormSupport.h"
#include "MessageSink.h"
#include "trees/ModuleTree.h"
#include "pages/RadioGroup.h"
#include "ScopedTimingScale.h"
#include "SimulatedBus.h"
#include "BusMainFormTest.h"
#include "TempDir.h"

namespace {
// The demo TAV10 module: one block of 6 bytes at F000 hex holding 01 02 00 03 01 04.
const QByteArray kTavNid = QByteArray::fromHex("05A100182878");
constexpr const char* kTavFile = "bus/TAV101.mod";

class EditorsBus : public TBusMainFormTest {};

TEST_F(EditorsBus, ServicePinShowsTheTav10ModuleAndAnotherLetterIsWrittenAndVerified) {
  ASSERT_EQ(bus.Command("pin TAV101"), "ok");
  TTreeNode* node = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        node = FindNode_NeuronId(*form->ModuleModel, kTavNid);
        return node && node->Record.DataLen() == 6 && !form->ServicePinBusy;
      },
      20000));
  EXPECT_EQ(node->Record.Data, QByteArray::fromHex("010200030104"));
  EXPECT_EQ(form->FocusedNode(form->VTModule), node);
  EXPECT_TRUE(form->pgcEditor->isTabVisible(form->pgcEditor->indexOf(form->tsTAV)));
  EXPECT_FALSE(form->pgcEditor->isTabVisible(form->pgcEditor->indexOf(form->tsEditorFrame)));
  // Byte 2 is 0: the ASV type; byte 0 is QPX B.
  EXPECT_EQ(form->rgTavTyp->ItemIndex(), 1);
  ASSERT_TRUE(form->clbHostQPX->Checked(1));

  // The user checks " QPX D": the page applies it at once.
  form->clbHostQPX->SetItemIndex(3);
  form->clbHostQPX->SetChecked(3, true);
  emit form->clbHostQPX->clickCheck(3);
  const QByteArray edited = QByteArray::fromHex("030000" "0C0000");
  ASSERT_EQ(node->Record.Data, edited);

  form->AWriteData->trigger();
  ASSERT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(TSimulatedBus::ModuleFileBytes(dir.path(kTavFile), 0xF000, 6), edited);
  EXPECT_EQ(node->Record.Data, edited);
  EXPECT_TRUE(form->clbHostQPX->Checked(3));
}
}  // namespace
