// The main window's own editor end to end: a TAV10 module of the demo bus is identified by its
// service pin, read into the TAV page, changed there, written and verified.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <string>
#include <utility>
#include <vector>

#include "AF_TRXEdit_TLB.h"
#include "UserInput.h"
#include "widgets/CheckListBox.h"
#include "widgets/RadioGroup.h"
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
// The demo TAV10 module: one block of 6 bytes at F000 hex holding 01 02 00 03 01 04.
const QByteArray kTavNid = QByteArray::fromHex("05A100182878");
constexpr const char* kTavFile = "bus/TAV101.mod";

// What the tests read of the window's editor pages.
class TEditorsBusTest : public TBusMainFormTest {
 protected:
  // The editor control's window, which the control's page shows.
  QWidget* ControlWindow() const { return Ui().EditorControl()->Widget(); }
};

class EditorsBus : public TEditorsBusTest {};

TEST_F(EditorsBus, ServicePinShowsTheTav10ModuleAndAnotherLetterIsWrittenAndVerified) {
  TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
  ASSERT_EQ(bus.Command("pin TAV101"), "ok");
  TTreeNode* node = nullptr;
  ASSERT_TRUE(finished.WaitUntil(
      [&] {
        node = FindNode_NeuronId(*form->ModuleModel(), kTavNid);
        return node && node->Record.DataLen() == 6;
      },
      kBusWait));
  EXPECT_EQ(node->Record.Data, QByteArray::fromHex("010200030104"));
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  EXPECT_TRUE(Ui().PageShown("tsTAV"));
  EXPECT_FALSE(Ui().PageShown("tsEditorFrame"));
  // Byte 2 is 0: the ASV type; byte 0 is QPX B.
  EXPECT_EQ(Ui().Need<TRadioGroup>("rgTavTyp")->ItemIndex(), 1);
  ASSERT_TRUE(Ui().Need<TCheckListBox>("clbHostQPX")->Checked(1));

  // The user checks " QPX D": the page applies it at once.
  ClickCheckBox(Ui().Need<TCheckListBox>("clbHostQPX"), 3);
  const QByteArray edited = QByteArray::fromHex("030000" "0C0000");
  ASSERT_EQ(node->Record.Data, edited);

  ASSERT_TRUE(WriteVerified()) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(TSimulatedBus::ModuleFileBytes(dir.path(kTavFile), 0xF000, 6), edited);
  EXPECT_EQ(node->Record.Data, edited);
  EXPECT_TRUE(Ui().Need<TCheckListBox>("clbHostQPX")->Checked(3));
}

// The editor control's pages end to end: a demo module's service pin shows its record in its
// type's editor on the control's page.
struct ServicePinCase {
  const char* name;
  const char* module;
  const char* neuronId;
  std::vector<std::pair<int, int>> blocks;  // address and size of each data block
  const char* frame;
  const char* combo;  // a combo box of the frame and the item the demo record chooses, or an
  int item;           // up-down and the value it shows
  const char* list = nullptr;  // or a check list of the frame and the item the demo record checks
  int listItem = -1;
};
void PrintTo(const ServicePinCase& c, std::ostream* os) { *os << c.name; }

class EditorPagesBus : public TEditorsBusTest, public ::testing::WithParamInterface<ServicePinCase> {};

TEST_P(EditorPagesBus, ServicePinShowsTheModuleInItsEditor) {
  const ServicePinCase& c = GetParam();
  const QByteArray nid = QByteArray::fromHex(c.neuronId);
  const std::string file = std::string("bus/") + c.module + ".mod";
  QByteArray record;
  for (const auto& [address, size] : c.blocks) record += FileBytes(file.c_str(), address, size);
  TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
  ASSERT_EQ(bus.Command(QStringLiteral("pin ") + QLatin1String(c.module)), "ok");
  TTreeNode* node = nullptr;
  ASSERT_TRUE(finished.WaitUntil(
      [&] {
        node = FindNode_NeuronId(*form->ModuleModel(), nid);
        return node && node->Record.DataLen() == record.size();
      },
      kBusWait));
  EXPECT_EQ(node->Record.Data, record);
  EXPECT_TRUE(Ui().PageShown("tsEditorFrame"));
  QWidget* frame = ControlWindow()->findChild<QWidget*>(QLatin1String(c.frame));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->parentWidget(), ControlWindow());
  EXPECT_FALSE(frame->isHidden());
  EXPECT_EQ(frame->property("HexString").toString(), QString::fromLatin1(record.toHex().toUpper()));
  if (c.combo) {
    QWidget* control = frame->findChild<QWidget*>(QLatin1String(c.combo));
    ASSERT_NE(control, nullptr);
    if (auto* combo = qobject_cast<QComboBox*>(control))
      EXPECT_EQ(combo->currentIndex(), c.item);
    else if (auto* upDown = qobject_cast<QSpinBox*>(control))
      EXPECT_EQ(upDown->value(), c.item);
    else
      ADD_FAILURE() << c.combo << " is neither a combo box nor an up-down";
  }
  if (c.list) {
    // The control library has its own copy of the check-list class: found as the list it is.
    auto* list = frame->findChild<QListWidget*>(QLatin1String(c.list));
    ASSERT_NE(list, nullptr);
    QList<int> checked;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->checkState() == Qt::Checked) checked << i;
    EXPECT_EQ(checked, QList<int>{c.listItem});
  }
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

// The demo KOP31 module: one block of 18 bytes at F000 hex, served by the editor control.
const QByteArray kKop31Nid = QByteArray::fromHex("05A10009194D");

TEST_F(EditorsBus, AReadAfterAFailedVerificationStoresWhatTheEditorShows) {
  TTreeNode* node = AddModule(kKop31Nid, "KOP31101");
  ASSERT_TRUE(ReadWithAction(node));
  ASSERT_EQ(node->Record.DataLen(), 18);
  ASSERT_EQ(node->Record.Data[0], 0x01);

  // The module stores the first byte inverted: floor FE, which the editor shows as its highest
  // floor, 63.
  ASSERT_EQ(bus.Command("badwrite 1"), "ok");
  EXPECT_FALSE(WriteVerified());
  EXPECT_EQ(recorder.messages, QStringList{"Schreiben NICHT erfolgreich!"});

  // The module still holds FE; after the read the editor shows 63, and so does the node.
  ASSERT_TRUE(ReadWithAction(node));
  const QWidget* frame = ControlWindow()->findChild<QWidget*>("FrameKOB311");
  ASSERT_NE(frame, nullptr);
  const QString shown = frame->property("HexString").toString();
  EXPECT_TRUE(shown.startsWith("3F")) << shown.toStdString();
  EXPECT_EQ(QString::fromLatin1(node->Record.Data.toHex().toUpper()), shown);
  EXPECT_TRUE(form->ModuleModel()->data(form->ModuleModel()->IndexOf(node, 5), Qt::DisplayRole).toString().startsWith("3F"));
  EXPECT_EQ(FileBytes("bus/KOP311.mod", 0xF000, 1), QByteArray::fromHex("FE"));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, EditorPagesBus,
    ::testing::Values(
        // Pin 12 of the KOP21 module is the soft switch "7 = Remote Input 2".
        ServicePinCase{"Kop21", "KOP211", "05A1000616DE", {{0xF000, 11}}, "FrameKOB211", "cbFuncPin12_Special", 7},
        // Pin 13 of the KOP20 module is the soft switch "5 = Remote Input 0".
        ServicePinCase{"Kop20", "KOP201", "05A1000515B9", {{0xF000, 11}}, "FrameKOB201", "cbFuncPin13_Special", 5},
        // The KOP22 module runs in mode "20E2".
        ServicePinCase{"Kop22", "KOP221", "05A100071703", {{0xF000, 11}}, "FrameKOB221", "cbb20eMode", 2},
        // Pin 18 of the KOP50 module is the soft switch "7 = Remote Input 2".
        ServicePinCase{"Kop50", "KOP501", "05A1000C1CBC", {{0xF000, 16}, {0xF020, 7}}, "FrameKOB501", "cbFuncPin18_Special", 7},
        // Multi-purpose pin 11 of the KOP30 module has code 1.
        ServicePinCase{"Kop30", "KOP301", "05A100081828", {{0xF000, 20}}, "FrameKOB301", "cb11", 1},
        // Pin 4 of the KOW03 module is "Außenprio" (code 0x08) for letters A and B.
        ServicePinCase{"Kow03", "KOW031", "05A1000F1F2B", {{0xF000, 32}, {0xF040, 17}}, "FrameKOW031", "cb3", 0x08},
        // Port 5 of the DUV02 module is the parking travel (code 0x32).
        ServicePinCase{"Duv02", "DUV021", "05A100011125", {{0xF000, 5}, {0xF010, 18}}, "FrameDUV021", "cb4", 0x32},
        // X14 of the KOW02 module is floor 6, S2.3 of the GUW03 module floor 1, X2.9 of the GUW02
        // module floor 7.
        ServicePinCase{"Kow02", "KOW021", "05A1000E1E06", {{0xF000, 14}}, "FrameKOW021", "udEtageNr14", 6},
        ServicePinCase{"Guw02", "GUW021", "05A10002124A", {{0xF000, 16}}, "FrameGUW021", "udEtageNr16", 7},
        ServicePinCase{"Guw03", "GUW031", "05A10003136F", {{0xF000, 16}}, "FrameGUW031", "udEtageNr9", 1},
        // The penthouse drive of the SOF01 module is shown at the collect floor too, that of the PYR45
        // module in cabin and target floor only.
        ServicePinCase{"Sof01", "SOF011", "05A100172753", {{0xF000, 30}}, "FrameSOF011", "ComboBox2", 2},
        ServicePinCase{"Pyr45", "PYR451", "05A10016262E", {{0xF000, 30}}, "FramePYR451", "ComboBox2", 1},
        // Input I2 of the PYR31 module is the gong trigger (item 13).
        ServicePinCase{"Pyr31", "PYR311", "05A100152509", {{0xF000, 128}, {0xF100, 13}}, "FramePYR311", nullptr, 0, "clbI2", 13}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
