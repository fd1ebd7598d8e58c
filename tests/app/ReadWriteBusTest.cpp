// Reading, writing and verifying end to end: the main window with the real kernel library on COM1,
// which leads to the bus simulator with the demo bus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QToolBar>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "ambrel/BusFrame.h"
#include "FakeKernel.h"
#include "kernel/KernelLibrary.h"
#include "MainForm.h"
#include "MainFormSupport.h"
#include "MessageSink.h"
#include "win/HexConversions.h"
#include "trees/ModuleTree.h"
#include "ScopedTimingScale.h"
#include "SimulatedBus.h"
#include "BusMainFormTest.h"
#include "logging/AnsiTextFile.h"
#include "logging/CsvLog.h"
#include "TempDir.h"
#include "UserInput.h"

namespace {

// A demo module with three blocks: 64 bytes at F000, 64 at F080 and 11 at F100 hex.
const QByteArray kPyrNid = QByteArray::fromHex("05A1001424E4");
constexpr const char* kPyrFile = "bus/PYR301.mod";
// A demo module with one block of 20 bytes at F000 hex.
const QByteArray kKopNid = QByteArray::fromHex("05A100081828");
constexpr const char* kKopFile = "bus/KOP301.mod";

class ReadWriteBus : public TBusMainFormTest {
 protected:
  // Has the simulator put a read answer on the line that nobody asked for: the bytes of a frame
  // as the bus interface sends it, given to its "garbage" command.
  bool SendUnaskedAnswer(const QByteArray& neuronId, uint16_t address, const QByteArray& data) {
    std::vector<uint8_t> body{0x6D, 0x01};
    body.insert(body.end(), neuronId.begin(), neuronId.end());
    bus::PutU16(body, address);
    body.push_back(uint8_t(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    QString command = "garbage";
    for (uint8_t b : bus::EncodeFrame(bus::kEvent, body)) command += QStringLiteral(" %1").arg(b, 2, 16, QChar('0'));
    return this->bus.Command(command) == "ok";
  }
  // Presses a module's pin and waits until its identification and read are over.
  bool PressPinAndWait(const char* module, const QByteArray& neuronId, int size) {
    TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
    if (this->bus.Command(QStringLiteral("pin %1").arg(module)) != "ok") return false;
    return finished.WaitUntil(
        [&] {
          const TTreeNode* n = FindNode_NeuronId(*form->ModuleModel(), neuronId);
          return n && n->Record.DataLen() == size && n->Record.ReadDate > 0;
        },
        kBusWait);
  }
};

TEST_F(ReadWriteBus, ReadDataReadsEveryBlockOfAMultiBlockModule) {
  TTreeNode* node = AddModule(kPyrNid, "PYR30101");
  ASSERT_TRUE(ReadWithAction(node));
  EXPECT_EQ(node->Record.Data,
            FileBytes(kPyrFile, 0xF000, 64) + FileBytes(kPyrFile, 0xF080, 64) + FileBytes(kPyrFile, 0xF100, 11));
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

TEST_F(ReadWriteBus, ServicePinReadsEveryBlockOfAMultiBlockModuleIntoItsNode) {
  TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
  ASSERT_EQ(bus.Command("pin PYR301"), "ok");
  ASSERT_TRUE(finished.WaitUntil([&] { return form->ModuleModel()->rowCount() == 1; }, kBusWait));
  TTreeNode* node = form->ModuleModel()->Root()->Children[0].get();
  EXPECT_EQ(node->Record.NeuronIdOrPath, kPyrNid);
  EXPECT_EQ(node->Record.ProgramId, "PYR30101");
  EXPECT_EQ(node->Record.Data,
            FileBytes(kPyrFile, 0xF000, 64) + FileBytes(kPyrFile, 0xF080, 64) + FileBytes(kPyrFile, 0xF100, 11));
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

TEST_F(ReadWriteBus, EditedDataIsWrittenVerifiedAndSurvivesASimulatorRestart) {
  TTreeNode* node = AddModule(kKopNid, "KOP30101");
  ASSERT_TRUE(ReadWithAction(node));
  ASSERT_EQ(node->Record.DataLen(), 20);

  // A KOP30 record as its editor writes it, so the editor keeps it unchanged.
  const QString text = "05 11 06 30 02 8F 52 49 64 80 03 30 00 00 1F 50 00 00 00 00";
  const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
  ASSERT_TRUE(form->ModuleModel()->setData(form->ModuleModel()->IndexOf(node, 5), text, Qt::EditRole));
  ASSERT_EQ(node->Record.Data, bytes);
  Ui().Trigger("AWriteData");
  ASSERT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(node->Record.Data, bytes);
  EXPECT_EQ(FileBytes(kKopFile, 0xF000, 20), bytes);

  // A new simulator loads the saved file; the port is chosen again, and a read brings the bytes.
  bus.Stop();
  QString error;
  ASSERT_TRUE(bus.Start(&error)) << error.toStdString();
  ASSERT_NO_FATAL_FAILURE(Ui().ChooseComPort("popupCOMAuto"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().PortPicture() == 0; }, 10000));
  ASSERT_TRUE(ReadWithAction(node));
  EXPECT_EQ(node->Record.Data, bytes);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

TEST_F(ReadWriteBus, ADifferingReadBackLeavesTheNodeWithWhatTheModuleHolds) {
  ShowWindow();
  TTreeNode* node = AddModule(kPyrNid, "PYR30101");
  ASSERT_TRUE(ReadWithAction(node));
  // A write applies the PYR30 page first, which keeps only bit 0 of the option byte. The user
  // applies it before: a click into the floor texts, then back on the node, which the page leaves.
  ASSERT_NO_FATAL_FAILURE(ClickCell(Ui().Need<QTableWidget>("sgEtagen"), 1, 0));
  ClickModule(node);
  ASSERT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  const QByteArray written = node->Record.Data;
  ASSERT_EQ(written.size(), 139);
  const auto stored = [&] {
    return FileBytes(kPyrFile, 0xF000, 64) + FileBytes(kPyrFile, 0xF080, 64) + FileBytes(kPyrFile, 0xF100, 11);
  };
  const double before = DateTimeToReadDate(QDateTime::currentDateTime());
  ASSERT_EQ(bus.Command("badwrite 1"), "ok");
  ClickWrite();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, kBusWait));
  EXPECT_EQ(recorder.messages, QStringList{"Schreiben NICHT erfolgreich!"});
  EXPECT_TRUE(Ui().StatusText(0).endsWith("  Schreiben NICHT erfolgreich!"));
  // The module stored the first byte of the first chunk inverted. The node holds what was read
  // back, as its new read date says; the tree's data cell shows it.
  QByteArray wrong = written;
  wrong[0] = char(~wrong[0]);
  ASSERT_EQ(stored(), wrong);
  EXPECT_EQ(node->Record.Data, wrong);
  EXPECT_GE(node->Record.ReadDate, before);
  const QModelIndex cell = form->ModuleModel()->IndexOf(node, form->ModuleModel()->DataColumn());
  EXPECT_TRUE(cell.data().toString().remove(' ').startsWith(StringToHex(wrong.left(8))));
}

TEST_F(ReadWriteBus, AReadBackThatFailsKeepsTheWrittenDataAndTheNextWriteSendsItAgain) {
  TTreeNode* node = AddModule(kKopNid, "KOP30101");
  ASSERT_TRUE(ReadWithAction(node));
  // A KOP30 record as its editor writes it, so the editor keeps it unchanged.
  const QString text = "05 11 06 30 02 8F 52 49 64 80 03 30 00 00 1F 50 00 00 00 00";
  const QByteArray written = QByteArray::fromHex(text.toLatin1());
  ASSERT_TRUE(form->ModuleModel()->setData(form->ModuleModel()->IndexOf(node, 5), text, Qt::EditRole));
  const double readDate = node->Record.ReadDate;
  // The module stores the first byte wrongly, and the first answer of the read-back is lost.
  ASSERT_EQ(bus.Command("badwrite 1"), "ok");
  ASSERT_EQ(bus.Command("drop 1"), "ok");
  ClickWrite();
  ASSERT_TRUE(WaitForStatus("Schreiben konnte nicht überprüft werden!"));
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (20 bytes from adress F000)"});
  QByteArray wrong = written;
  wrong[0] = char(~wrong[0]);
  ASSERT_EQ(FileBytes(kKopFile, 0xF000, 20), wrong);
  // The node holds every written byte again, not the nothing that the read-back brought; its read
  // date stays that of the read before.
  EXPECT_EQ(node->Record.Data, written);
  EXPECT_EQ(node->Record.ReadDate, readDate);

  // So "Daten schreiben" has something to send: the module gets the written bytes this time.
  // The failure's status text has gone, so the next one is shown for its whole time.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().StatusText(0).isEmpty(); }, kBusWait));
  ClickWrite();
  ASSERT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
  EXPECT_EQ(recorder.messages.size(), 1) << recorder.messages.join('|').toStdString();
  EXPECT_EQ(FileBytes(kKopFile, 0xF000, 20), written);
  EXPECT_EQ(node->Record.Data, written);
}

TEST_F(ReadWriteBus, DroppedAnswersEndTheReadByItsTimeOutAndServicePinsWorkAgain) {
  // The press is reported 300 ms late, so the dropping applies to the first read answer only.
  ASSERT_EQ(bus.Command("delay 300"), "ok");
  ASSERT_EQ(bus.Command("pin PYR301"), "ok");
  ASSERT_EQ(bus.Command("drop 1"), "ok");
  ASSERT_EQ(bus.Command("delay 0"), "ok");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, kBusWait));
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (64 bytes from adress F000)"});
  EXPECT_TRUE(Ui().StatusText(0).endsWith("  Read failed (64 bytes from adress F000)"));
  EXPECT_EQ(form->ReadWrite()->ReadRemaining(), 0);
  EXPECT_FALSE(form->ReadWrite()->ServicePinBusy());
  ASSERT_EQ(form->ModuleModel()->rowCount(), 1);
  TTreeNode* node = form->ModuleModel()->Root()->Children[0].get();
  EXPECT_TRUE(node->Record.Data.isEmpty());

  // The next press is taken and its read gets everything.
  recorder.messages.clear();
  TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
  ASSERT_EQ(bus.Command("pin PYR301"), "ok");
  ASSERT_TRUE(finished.WaitUntil([&] { return node->Record.DataLen() == 139; }, kBusWait));
  EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(ReadWriteBus, WhenTheSimulatorComesBackThePortWorksAgainWithoutAMenuVisit) {
  bus.Stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().PortPicture() == 1; }, 10000));
  QString error;
  ASSERT_TRUE(bus.Start(&error)) << error.toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().PortPicture() == 0; }, 10000));
  EXPECT_EQ(Ui().ComPortInUse(), 1);
  ASSERT_TRUE(PressPinAndWait("KOP301", kKopNid, 20));
  EXPECT_EQ(FindNode_NeuronId(*form->ModuleModel(), kKopNid)->Record.Data, FileBytes(kKopFile, 0xF000, 20));
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

// The faults of a soak of identify-and-read and write-and-verify cycles, with the simulator.

TEST_F(ReadWriteBus, AnswerThatComesAfterTheTimeOutIsDroppedAndTheNextPinReadsEverything) {
  // The first answer comes later than the read waits (500 ms at this scale).
  ASSERT_EQ(bus.Command("delay 300"), "ok");
  ASSERT_EQ(bus.Command("pin PYR301"), "ok");
  ASSERT_EQ(bus.Command("delay 900"), "ok");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, kBusWait));
  ASSERT_EQ(recorder.messages, QStringList{"Read failed (64 bytes from adress F000)"});
  ASSERT_EQ(form->ModuleModel()->rowCount(), 1);
  TTreeNode* node = form->ModuleModel()->Root()->Children[0].get();
  // The line keeps its order: this press is reported after the late answer has come.
  ASSERT_EQ(bus.Command("delay 0"), "ok");
  ASSERT_TRUE(PressPinAndWait("PYR301", kPyrNid, 139));
  EXPECT_EQ(node->Record.Data,
            FileBytes(kPyrFile, 0xF000, 64) + FileBytes(kPyrFile, 0xF080, 64) + FileBytes(kPyrFile, 0xF100, 11));
  EXPECT_EQ(recorder.messages.size(), 1) << recorder.messages.join('|').toStdString();
}

TEST_F(ReadWriteBus, AnswerThatNobodyAskedForChangesNoNode) {
  ASSERT_TRUE(PressPinAndWait("KOP301", kKopNid, 20));
  TTreeNode* node = FindNode_NeuronId(*form->ModuleModel(), kKopNid);
  const QByteArray data = node->Record.Data;
  const double readDate = node->Record.ReadDate;
  ASSERT_TRUE(SendUnaskedAnswer(kKopNid, 0xF000, QByteArray(8, '\x5A')));
  // A press reported after the stray answer shows that it has been handled.
  ASSERT_TRUE(PressPinAndWait("PYR301", kPyrNid, 139));
  EXPECT_EQ(node->Record.Data, data);
  EXPECT_EQ(node->Record.ReadDate, readDate);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

TEST_F(ReadWriteBus, FailedReadBackIsNotComparedWithAnotherModulesRead) {
  TTreeNode* node = AddModule(kKopNid, "KOP30101");
  ASSERT_TRUE(ReadWithAction(node));
  // A record the module's editor keeps as it is, so the node writes exactly these bytes.
  const QString text = "01 01 00 00 02 05 00 5A 00 00 04 E0 00 00 00 00 00 C5 00 00";
  ASSERT_TRUE(form->ModuleModel()->setData(form->ModuleModel()->IndexOf(node, 5), text, Qt::EditRole));
  // The write reaches the module, but the first answer of its read-back is lost.
  ASSERT_EQ(bus.Command("drop 1"), "ok");
  Ui().Trigger("AWriteData");
  ASSERT_TRUE(WaitForStatus("Schreiben konnte nicht überprüft werden!"));
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (20 bytes from adress F000)"});
  EXPECT_EQ(FileBytes(kKopFile, 0xF000, 20), QByteArray::fromHex(text.toLatin1()));

  // Another module's read is no verification of that write: it tells nothing of a write, neither
  // in a status text of its own nor in the status panel, once the text of the failed read-back has
  // gone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().StatusText(0).isEmpty(); }, kBusWait));
  TSignalWait status(form->ReadWrite(), &TModuleReadWrite::StatusMessage);
  ASSERT_TRUE(PressPinAndWait("PYR301", kPyrNid, 139));
  EXPECT_EQ(recorder.messages.size(), 1) << recorder.messages.join('|').toStdString();
  for (const QList<QVariant>& text : status.Emissions()) EXPECT_FALSE(text.value(0).toString().contains("Schreiben"));
  EXPECT_FALSE(Ui().StatusText(0).contains("Schreiben")) << Ui().StatusText(0).toStdString();

  // The written module's next read is.
  ASSERT_TRUE(ReadWithAction(node));
  EXPECT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
  EXPECT_EQ(recorder.messages.size(), 1) << recorder.messages.join('|').toStdString();
}

// ---- Two dummy modules: the same Neuron ID, two nodes ----

// Every dummy module has the Neuron ID FF FF FF FF FF FF; a write of one of them, its read-back and
// its verification belong to that node, never to the other.
struct TwoDummiesCase {
  const char* name;
  bool answered;  // a module of the bus answers to FF FF FF FF FF FF
};
void PrintTo(const TwoDummiesCase& c, std::ostream* os) { *os << c.name; }

class TwoDummies : public ReadWriteBus, public ::testing::WithParamInterface<TwoDummiesCase> {
 protected:
  static constexpr const char* kDummyFile = "bus/dummy.mod";
  void PrepareFolders() override {
    if (!GetParam().answered) return;
    QByteArray dummy = "neuron-id FFFFFFFFFFFF\nprogram-id KOP20101\nF000:";
    for (int i = 0; i < 32; ++i) dummy += " 00";
    dir.write(kDummyFile, dummy + "\n");
  }
};

TEST_P(TwoDummies, AWriteOfTheSecondDummyChangesOnlyThatNode) {
  const TwoDummiesCase& c = GetParam();
  ShowWindow();
  TTreeNode* kop30 = ShowDummy("KOP30");
  ASSERT_TRUE(kop30);
  TTreeNode* kop20 = ShowDummy("KOP20");
  ASSERT_TRUE(kop20);
  ASSERT_EQ(kop30->Record.DataLen(), 20);
  ASSERT_EQ(kop20->Record.DataLen(), 11);
  const QByteArray kop30Bytes = kop30->Record.Data;
  const double kop30Date = kop30->Record.ReadDate;
  // The user gives the KOP20 dummy a floor number (byte 0) in its data cell.
  QByteArray typed = kop20->Record.Data;
  typed[0] = char(0x05);
  ASSERT_NO_FATAL_FAILURE(TypeData(kop20, StringToHex(typed)));
  const QByteArray written = kop20->Record.Data;
  ASSERT_EQ(written.size(), 11);
  ASSERT_EQ(written[0], char(0x05)) << StringToHex(written).toStdString() << " typed " << StringToHex(typed).toStdString();

  ClickWrite();
  if (c.answered) {
    ASSERT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
    EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
    EXPECT_EQ(FileBytes(kDummyFile, 0xF000, 11), written);
    EXPECT_EQ(FileBytes(kDummyFile, 0xF00B, 9), QByteArray(9, '\0'));
  } else {
    ASSERT_TRUE(WaitForStatus("Schreiben konnte nicht überprüft werden!"));
    EXPECT_EQ(recorder.messages, QStringList{"Read failed (11 bytes from adress F000)"});
  }
  // The written dummy holds the written bytes, read back or kept for the next write; the other
  // dummy is as it was.
  EXPECT_EQ(kop20->Record.Data, written);
  EXPECT_EQ(kop30->Record.Data, kop30Bytes);
  EXPECT_EQ(kop30->Record.ReadDate, kop30Date);
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), kop20);
}

INSTANTIATE_TEST_SUITE_P(ReadWriteBus, TwoDummies,
                         ::testing::Values(TwoDummiesCase{"ReadBackAnswered", true},
                                           TwoDummiesCase{"ReadBackUnanswered", false}),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- A read that fails halfway ----

// The demo modules whose read is broken off: their pins, Neuron IDs and files.
struct HalfReadCase {
  const char* name;
  const char* module;
  const char* neuronId;
  enum TClick { DateCell, NeuronIdCell, DataCell, OtherModuleAndBack } click;
};
void PrintTo(const HalfReadCase& c, std::ostream* os) { *os << c.name; }

class HalfRead : public ReadWriteBus, public ::testing::WithParamInterface<HalfReadCase> {
 protected:
  // A read waits 1.5 s for an answer that comes after 0.5 s: room for a loaded machine on both sides.
  ScopedTimingScale scaleForHalfReads{0.3};
  static constexpr int kAnswerDelay = 500;
  // The bytes of every block of the module's type, as its file holds them.
  QByteArray ModuleBytes(const QString& module, const QString& programId) const {
    const std::string file = "bus/" + module.toStdString() + ".mod";
    QByteArray out;
    for (int block = 0; form->Catalogue()->GetDataSize(programId, block) > 0; ++block)
      out += FileBytes(file.c_str(), form->Catalogue()->GetDataAddr(programId, block),
                       form->Catalogue()->GetDataSize(programId, block));
    return out;
  }
};

// The module is read once; then its pin is pressed again and it is taken off the bus after the
// first answers of that read. The node keeps the bytes read so far; no click makes a record of them,
// and "Daten schreiben" refuses them until the module has been read whole again.
TEST_P(HalfRead, ANodeLeftHalfReadIsNeverFilledUpNorWritten) {
  const HalfReadCase& c = GetParam();
  const QByteArray nid = QByteArray::fromHex(c.neuronId);
  ShowWindow();
  TTreeNode* other = PressPinAndRead("KOP201", QByteArray::fromHex("05A1000515B9"), 11);
  ASSERT_TRUE(other);
  const QByteArray otherBytes = other->Record.Data;
  TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
  ASSERT_EQ(bus.Command(QStringLiteral("pin %1").arg(c.module)), "ok");
  TTreeNode* node = nullptr;
  ASSERT_TRUE(finished.WaitUntil(
      [&] {
        node = FindNode_NeuronId(*form->ModuleModel(), nid);
        return node && node->Record.DataLen() > 0;
      },
      kBusWait));
  const QString programId = node->Record.ProgramId;
  const QByteArray stored = ModuleBytes(c.module, programId);
  const int needed = int(form->Catalogue()->GetDataLength(programId));
  ASSERT_EQ(stored.size(), needed);
  ASSERT_GT(needed, 16);

  // Every answer now comes late, though in time; the module leaves the bus after the first one.
  ASSERT_EQ(bus.Command(QStringLiteral("delay %1").arg(kAnswerDelay)), "ok");
  TSignalWait identified(form->ReadWrite(), &TModuleReadWrite::Identified);
  ASSERT_EQ(bus.Command(QStringLiteral("pin %1").arg(c.module)), "ok");
  ASSERT_TRUE(identified.Wait(kBusWait));
  ASSERT_TRUE(form->ReadWrite()->ServicePinBusy());
  ASSERT_TRUE(QTest::qWaitFor([&] { return node->Record.DataLen() >= 8; }, kBusWait));
  ASSERT_EQ(bus.Command(QStringLiteral("unplug %1").arg(c.module)), "ok");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, kBusWait));
  ASSERT_TRUE(recorder.messages.value(0).startsWith("Read failed (")) << recorder.messages.join('|').toStdString();
  ASSERT_EQ(bus.Command("delay 0"), "ok");
  recorder.messages.clear();
  const QByteArray part = node->Record.Data;
  ASSERT_GE(part.size(), 8);
  ASSERT_LT(part.size(), needed);
  ASSERT_EQ(part, stored.left(part.size()));

  // The user clicks about.
  const int row = node->Row();
  switch (c.click) {
    case HalfReadCase::DateCell: ASSERT_NO_FATAL_FAILURE(ClickCell(Ui().ModuleTree(), row, 1)); break;
    case HalfReadCase::NeuronIdCell: ASSERT_NO_FATAL_FAILURE(ClickCell(Ui().ModuleTree(), row, 2)); break;
    case HalfReadCase::DataCell: ASSERT_NO_FATAL_FAILURE(ClickCell(Ui().ModuleTree(), row, form->ModuleModel()->DataColumn())); break;
    case HalfReadCase::OtherModuleAndBack:
      ClickModule(other);
      ASSERT_EQ(Ui().FocusedNode(Ui().ModuleTree()), other);
      ClickModule(node);
      break;
  }
  ASSERT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  EXPECT_EQ(node->Record.Data, part);
  EXPECT_EQ(other->Record.Data, otherBytes);

  // Back on the bus, the module is not written: the user is told why.
  ASSERT_EQ(bus.Command(QStringLiteral("plug %1").arg(c.module)), "ok");
  ClickWrite();
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), kBusWait));
  ASSERT_FALSE(recorder.messages.isEmpty());
  EXPECT_EQ(recorder.messages, QStringList{QStringLiteral("Die Daten des Moduls sind kürzer als seine Datenblöcke "
                                                          "(%1 von %2 Bytes); es wurde nichts geschrieben.")
                                               .arg(part.size())
                                               .arg(needed)});
  EXPECT_FALSE(form->ReadWrite()->Reading());
  EXPECT_EQ(node->Record.Data, part);
  EXPECT_EQ(ModuleBytes(c.module, programId), stored);

  // A complete read makes it whole; then it is written as the editor shows it.
  recorder.messages.clear();
  ASSERT_TRUE(ReadWithAction(node));
  ASSERT_EQ(node->Record.Data.size(), needed);
  EXPECT_TRUE(WriteVerified()) << recorder.messages.join('|').toStdString();
}

#define HALF_READ_CASES(type, module, nid)                                                      \
  HalfReadCase{type "_DateCell", module, nid, HalfReadCase::DateCell},                          \
      HalfReadCase{type "_NeuronIdCell", module, nid, HalfReadCase::NeuronIdCell},              \
      HalfReadCase{type "_DataCell", module, nid, HalfReadCase::DataCell},                      \
      HalfReadCase{type "_OtherModuleAndBack", module, nid, HalfReadCase::OtherModuleAndBack}

INSTANTIATE_TEST_SUITE_P(ReadWriteBus, HalfRead,
                         ::testing::Values(HALF_READ_CASES("Kow03", "KOW031", "05A1000F1F2B"),
                                           HALF_READ_CASES("Kop30", "KOP301", "05A100081828"),
                                           HALF_READ_CASES("Kop31", "KOP311", "05A10009194D"),
                                           HALF_READ_CASES("Pyr31", "PYR311", "05A100152509"),
                                           HALF_READ_CASES("Duv02", "DUV021", "05A100011125")),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Every write ends in one outcome ----

class WriteOutcome : public ReadWriteBus {
 protected:

  // The settings file names the global log of verified writes.
  void PrepareFolders() override { GlobalLogInSettings(); }
  // The log of verified writes, under the order `order`.
  void LogUnderOrder(const QString& order) {
    ASSERT_EQ(Ui().GlobalLogFileName(), dir.path("all.csv"));
    ASSERT_TRUE(QDir().mkpath(dir.path("Auftraege/" + order)));
    Ui().Type("TBXLogFileBasePath", dir.path("Auftraege"));
    Ui().Type("TBXLogFileAuftrag", order);
  }
  QStringList LoggedNeuronIds(const QString& order) const {
    QStringList out;
    for (const QString& line : SplitAnsiLines(dir.read("Auftraege/" + order + "/" + order + ".csv")).mid(1))
      out << LogLineFields(line).value(lcNID);
    return out;
  }
  // The user clicks the node and "Daten schreiben"; true once the write has gone out and its
  // verifying read runs.
  bool WriteAndWaitForReadBack(const TTreeNode* node) {
    ClickModule(node);
    if (Ui().FocusedNode(Ui().ModuleTree()) != node) return false;
    // The action comes back when the write has gone out and its verifying read has started.
    TSignalWait enabled(form->ReadWrite(), &TModuleReadWrite::WriteActionEnabled);
    ClickWrite();
    return enabled.WaitUntil([&] { return Ui().Action("AWriteData")->isEnabled(); }, kBusWait) && !form->ReadWrite()->Writing() &&
           form->ReadWrite()->Reading();
  }
  static inline const QString kUnverified = QStringLiteral("Schreiben konnte nicht überprüft werden!");
};

// Timers at their real length: a verifying read waits its full 5 s for a lost answer, time enough
// for the user's next clicks on a loaded machine.
class WriteOutcomeInRealTime : public WriteOutcome {
 protected:
  ScopedTimingScale realTime{1.0};
};

// A's read-back loses its first answer; B is written before A's read-back times out. A's write is
// reported as not verified, and A's next read verifies it and logs it under its own order.
TEST_F(WriteOutcomeInRealTime, AWriteOvertakenByAnotherIsToldAndVerifiedByItsModulesNextRead) {
  ShowWindow();
  ASSERT_NO_FATAL_FAILURE(LogUnderOrder("A1"));
  TTreeNode* a = PressPinAndRead("KOP301", kKopNid, 20);
  ASSERT_TRUE(a);
  TTreeNode* b = PressPinAndRead("KOP201", QByteArray::fromHex("05A1000515B9"), 11);
  ASSERT_TRUE(b);
  const QString text = "05 11 06 30 02 8F 52 49 64 80 03 30 00 00 1F 50 00 00 00 00";
  ASSERT_NO_FATAL_FAILURE(TypeData(a, text));
  const QByteArray written = QByteArray::fromHex(text.toLatin1());
  ASSERT_EQ(a->Record.Data, written);

  ASSERT_EQ(bus.Command("drop 1"), "ok");
  ASSERT_TRUE(WriteAndWaitForReadBack(a));
  EXPECT_EQ(FileBytes(kKopFile, 0xF000, 20), written);
  ASSERT_TRUE(QDir().mkpath(dir.path("Auftraege/B2")));
  Ui().Replace("TBXLogFileAuftrag", "B2");
  ASSERT_TRUE(WriteAndWaitForReadBack(b));
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), kBusWait));
  EXPECT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
  EXPECT_EQ(recorder.messages, QStringList{kUnverified});
  EXPECT_EQ(LoggedNeuronIds("B2"), QStringList{"05A1000515B9"});
  // A holds what was written to it, which its next write would send again.
  EXPECT_EQ(a->Record.Data, written);

  // A is read again: its write is verified and logged under the order it was made for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().StatusText(0).isEmpty(); }, kBusWait));
  ASSERT_TRUE(ReadWithAction(a));
  EXPECT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
  EXPECT_EQ(LoggedNeuronIds("A1"), QStringList{"05A100081828"});
  EXPECT_EQ(LoggedNeuronIds("B2"), QStringList{"05A1000515B9"});
  EXPECT_EQ(recorder.messages, QStringList{kUnverified});
  EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
}

// A dummy module's write gets no answer on this bus; its node is deleted while its read-back waits.
TEST_F(WriteOutcomeInRealTime, ADummyDeletedWhileItsWriteAwaitsVerificationSaysSo) {
  ShowWindow();
  TTreeNode* dummy = ShowDummy("KOP30");
  ASSERT_TRUE(dummy);
  ASSERT_TRUE(WriteAndWaitForReadBack(dummy));
  ClickModule(dummy);
  Ui().PressKey(Ui().ModuleTree(), Qt::Key_Delete, Qt::ShiftModifier);
  ASSERT_EQ(form->ModuleModel()->rowCount(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.messages.contains(kUnverified); }, kBusWait));
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), kBusWait));
  EXPECT_EQ(recorder.messages.count(kUnverified), 1) << recorder.messages.join('|').toStdString();
  EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
}

// ---- A real module's verification follows the module ----

struct FollowCase {
  const char* name;
  bool showOnly1Module;  // each pin clears the module tree
  bool deleteNode;       // the user deletes the written module's node before its pin
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowTheModule : public WriteOutcome, public ::testing::WithParamInterface<FollowCase> {
 protected:
  void PrepareFolders() override {
    ASSERT_NO_FATAL_FAILURE(WriteOutcome::PrepareFolders());
    if (GetParam().showOnly1Module) ShowOnly1ModuleInSettings();
  }
};

TEST_P(FollowTheModule, AWriteThatWasNotVerifiedIsVerifiedWhenTheModuleIsIdentifiedAgain) {
  const FollowCase& c = GetParam();
  ShowWindow();
  ASSERT_NO_FATAL_FAILURE(LogUnderOrder("A1"));
  TTreeNode* a = PressPinAndRead("KOP301", kKopNid, 20);
  ASSERT_TRUE(a);
  const QString text = "05 11 06 30 02 8F 52 49 64 80 03 30 00 00 1F 50 00 00 00 00";
  ASSERT_NO_FATAL_FAILURE(TypeData(a, text));
  ASSERT_EQ(bus.Command("drop 1"), "ok");
  // The read-back's time-out comes soon at this scale: the end of the write's road is waited for.
  ClickModule(a);
  ClickWrite();
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), kBusWait));
  ASSERT_FALSE(recorder.messages.isEmpty());
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (20 bytes from adress F000)"});
  EXPECT_TRUE(WaitForStatus(kUnverified));
  if (c.deleteNode) {
    ClickModule(a);
    Ui().PressKey(Ui().ModuleTree(), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(FindNode_NeuronId(*form->ModuleModel(), kKopNid), nullptr);
  }

  // The pin gives the module a new node (the tree is cleared, or the old node is gone). The failure's
  // status text has gone first, so the next one is shown for its whole time.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().StatusText(0).isEmpty(); }, kBusWait));
  ASSERT_EQ(bus.Command("pin KOP301"), "ok");
  ASSERT_TRUE(WaitForStatus("Schreiben erfolgreich ..."));
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), kBusWait));
  const TTreeNode* again = FindNode_NeuronId(*form->ModuleModel(), kKopNid);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Record.Data, QByteArray::fromHex(text.toLatin1()));
  EXPECT_EQ(LoggedNeuronIds("A1"), QStringList{"05A100081828"});
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (20 bytes from adress F000)"});
  EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
}

INSTANTIATE_TEST_SUITE_P(ReadWriteBus, FollowTheModule,
                         ::testing::Values(FollowCase{"ShowOnly1Module", true, false},
                                           FollowCase{"NodeDeleted", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
