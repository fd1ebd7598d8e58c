// Reading, writing and verifying module data, against a recording kernel whose simulated modules
// answer read requests when the test delivers their answers.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QScopeGuard>
#include <QSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "AF_TRXEdit_TLB.h"
#include "HostFolder.h"
#include "kernel/KernelRequests.h"
#include "MainFormTest.h"
#include "trees/ModuleTree.h"
#include "ScopedTimingScale.h"
#include "UserInput.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TELVAR_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TELVAR_ASAN 1
#endif
#ifdef TELVAR_ASAN
// The sanitizer's allocator keeps its own count of the bytes in use (malloc's own is not used).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const QByteArray kNid = QByteArray::fromHex("0102030405A6");
const QByteArray kOtherNid = QByteArray::fromHex("0B0B0B0B0B0B");
const QByteArray kThirdNid = QByteArray::fromHex("0C0C0C0C0C0C");

// Module types of the test catalogue: key, data addresses, data sizes. KOP90 and KOP92 have no
// page in the editor control, so their module data stays exactly as read.
const std::vector<TTestType> kTypes = {
    {.Key = "KOP901", .Name = "KOP901", .Addresses = "$0100", .Sizes = "20"},          // one block of 20 bytes at 0100 hex
    {.Key = "KOP311", .Name = "KOP311", .Addresses = "$0100", .Sizes = "16"},          // one block of 16 bytes
    {.Key = "KOP921", .Name = "KOP921", .Addresses = "$0200,$0100", .Sizes = "12,8"},  // two blocks, not in address order
    {.Key = "KOP331", .Name = "KOP331", .Addresses = "10", .Sizes = "3"},              // one short block at 000A hex
    {.Key = "TAV121", .Name = "TAV121"},                                               // a known type without blocks
    // Types of the main window's own pages, with the blocks of the demo program folder.
    {.Key = "TAV101", .Name = "TAV101", .Addresses = "$F000", .Sizes = "6"},
    {.Key = "TAV131", .Name = "TAV131", .Addresses = "$F000", .Sizes = "2"},
    {.Key = "NEF001", .Name = "NEF001", .Addresses = "$F000", .Sizes = "4"},
    {.Key = "MOZ001", .Name = "MOZ001", .Addresses = "$F000", .Sizes = "1"},
    {.Key = "KOW011", .Name = "KOW011", .Addresses = "$F000,$F040", .Sizes = "28,2"},
    {.Key = "PYR301", .Name = "PYR301", .Addresses = "$F000,$F080,$F100", .Sizes = "64,64,11"},
    // A type of the editor control whose editor reads files of the program folder when it is built.
    {.Key = "KOW031", .Name = "KOW031", .Addresses = "$F000,$F040", .Sizes = "32,17"},
};

QByteArray Pattern(int size, int seed = 0x10) {
  QByteArray out;
  for (int i = 0; i < size; ++i) out += char(seed + i);
  return out;
}

// One job in a compact form: "read 0100 8", "write 0108 8", "finish".
QString Describe(const TFakeKernel::Job& job) {
  const auto chunk = [&job](const char* what) {
    const QString where = QString::number(job.Fields().Address(), 16).toUpper().rightJustified(4, '0');
    return QStringLiteral("%1 %2 %3").arg(what, where).arg(job.Fields().Count());
  };
  if (job.Code == kJobSendAwait && job.IsMemory(kMemRead)) return chunk("read");
  if (job.Code == kJobSend && job.IsMemory(kMemWrite)) return chunk("write");
  if (job.Code == kJobSend && job.IsMemory(kMemFinish)) return "finish";
  return QStringLiteral("job %1").arg(job.Code);
}

class ReadWrite : public TMainFormTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteTypeCatalogue(dir.path(), "[DEFAULT]\r\n", kTypes));
    // A write's pauses between its chunks are recorded among the kernel's calls, unless a test
    // takes them itself.
    pause = [this](int ms) { kernel.Calls << QStringLiteral("pause %1").arg(ms); };
    services.Pause = [this](int ms) { pause(ms); };
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    kernel.Calls.clear();
    kernel.Jobs.clear();
  }

  // The jobs and pauses since the last call, in order.
  QStringList Sequence() {
    QStringList out;
    int job = 0;
    for (const QString& call : kernel.Calls) {
      if (call.startsWith("job ")) out << Describe(kernel.Jobs[job++]);
      else if (call.startsWith("pause ")) out << call;
    }
    kernel.Calls.clear();
    kernel.Jobs.clear();
    return out;
  }

  QString StatusText() const { return Ui().StatusText(0); }
  // One of the road's timers, by its name.
  QTimer* Timer(const char* name) const { return form->ReadWrite()->findChild<QTimer*>(name); }
  // The module's service pin: the identification holds off other reports and reads the node.
  void PressPin(const TTreeNode* node) {
    const QByteArray pin = TFakeKernel::IdentityReport(kEvServicePin, node->Record.NeuronIdOrPath,
                                                       node->Record.ProgramId.toLatin1());
    form->OnKernelEvent(pin.constData());
  }
  // The user clicks the node's row in the module tree: the editors show it, the actions follow it.
  void ClickModule(const TTreeNode* node) {
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    ASSERT_NO_FATAL_FAILURE(Ui().ClickNode(Ui().ModuleTree(), node));
    ASSERT_EQ(Ui().ActiveTree(), Ui().ModuleTree());
    ASSERT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  }
  // The editor control's control of that name (on the page "Editor").
  template <typename T>
  T* EditorControlChild(const char* name) const {
    QWidget* page = Ui().EditorPage("tsEditorFrame");
    return page ? page->findChild<T*>(name) : nullptr;
  }

  // Where the window's pauses go.
  std::function<void(int milliseconds)> pause;
};

// ---- Reading ----

TEST_F(ReadWrite, BlockOfTwentyIsReadInChunksOfEightEightAndFourWithProgress) {
  TTreeNode* node = AddModule(kNid, "KOP90101", "old");
  kernel.PutModule(kNid, 0x0100, Pattern(20));
  TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
  PressPin(node);
  EXPECT_TRUE(node->Record.Data.isEmpty());
  EXPECT_EQ(Sequence(), QStringList{"read 0100 8"});
  EXPECT_EQ(Ui().Progress()->value(), 40);
  EXPECT_EQ(Ui().ProgressCaption(), "Reading...[%d%%]");
  EXPECT_EQ(Ui().Progress()->palette().color(QPalette::Highlight), QColor(0, 255, 0));
  EXPECT_EQ(form->ReadWrite()->ReadRemaining(), 12);
  EXPECT_TRUE(Timer("ReadLonTimeout")->isActive());

  ASSERT_TRUE(kernel.DeliverNext());
  EXPECT_EQ(Sequence(), QStringList{"read 0108 8"});
  EXPECT_EQ(Ui().Progress()->value(), 80);
  ASSERT_TRUE(kernel.DeliverNext());
  EXPECT_EQ(Sequence(), QStringList{"read 0110 4"});
  EXPECT_EQ(Ui().Progress()->value(), 100);
  EXPECT_EQ(form->ReadWrite()->ReadRemaining(), 0);

  ASSERT_TRUE(kernel.DeliverNext());
  EXPECT_TRUE(Sequence().isEmpty());
  EXPECT_EQ(node->Record.Data, Pattern(20));
  EXPECT_TRUE(Ui().ProgressCaption().isEmpty());
  EXPECT_FALSE(Timer("ReadLonTimeout")->isActive());
  EXPECT_GT(node->Record.ReadDate, 0);
  EXPECT_EQ(Ui().ActiveTree(), Ui().ModuleTree());
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  EXPECT_TRUE(Ui().ModuleTree()->selectionModel()->isSelected(form->ModuleModel()->IndexOf(node)));
  // The identification stays busy for a moment after its read; then the road is idle, once.
  EXPECT_TRUE(form->ReadWrite()->ServicePinBusy());
  EXPECT_TRUE(Timer("EnableSVC")->isActive());
  EXPECT_FALSE(form->ReadWrite()->Idle());
  EXPECT_EQ(finished.Emissions().count(), 0);
  EXPECT_TRUE(finished.Wait(2000));
  EXPECT_FALSE(form->ReadWrite()->ServicePinBusy());
  EXPECT_TRUE(form->ReadWrite()->Idle());
  EXPECT_EQ(finished.Emissions().count(), 1);
  EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(ReadWrite, BlocksAreReadInCatalogueOrderIntoOneBuffer) {
  TTreeNode* node = AddModule(kNid, "KOP92101");
  kernel.PutModule(kNid, 0x0100, Pattern(8, 0x80));
  kernel.PutModule(kNid, 0x0200, Pattern(12, 0x20));
  kernel.AnswerAtOnce = true;
  form->ReadWrite()->StartRead(node);
  EXPECT_EQ(Sequence(), (QStringList{"read 0200 8", "read 0208 4", "read 0100 8"}));
  EXPECT_EQ(node->Record.Data, Pattern(12, 0x20) + Pattern(8, 0x80));
  EXPECT_EQ(form->ReadWrite()->BlockIndex(), 2);
}

TEST_F(ReadWrite, TypeWithoutBlocksIsNotReadAndFreesTheServicePin) {
  for (const char* programId : {"TAV12101", "XYZ99101"}) {
    SCOPED_TRACE(programId);
    TTreeNode* node = AddModule(kNid, programId);
    TFinishedSpy<TModuleReadWrite> finished(form->ReadWrite());
    PressPin(node);
    ASSERT_EQ(form->ModuleModel()->rowCount(), 1);
    EXPECT_FALSE(form->ReadWrite()->ServicePinBusy());
    // The identification has ended with the report.
    EXPECT_EQ(finished.Emissions().count(), 1);
    EXPECT_TRUE(node->Record.Data.isEmpty());
    EXPECT_TRUE(Sequence().isEmpty());
    form->ModuleModel()->DeleteNode(node);
  }
}

TEST_F(ReadWrite, AnswerForAModuleNoLongerInTheTreeRequestsNothingAndTheReadTimesOut) {
  TTreeNode* node = AddModule(kNid, "KOP90101");
  kernel.PutModule(kNid, 0x0100, Pattern(20));
  PressPin(node);
  Sequence();
  form->ModuleModel()->DeleteNode(node);
  ASSERT_TRUE(kernel.DeliverNext());
  EXPECT_TRUE(Sequence().isEmpty());
  EXPECT_EQ(form->ReadWrite()->ReadRemaining(), 12);

  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 2000));
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (20 bytes from adress 100)"});
  EXPECT_TRUE(StatusText().endsWith("  Read failed (20 bytes from adress 100)"));
  EXPECT_EQ(form->ReadWrite()->ReadRemaining(), 0);
  EXPECT_FALSE(form->ReadWrite()->ServicePinBusy());
  EXPECT_TRUE(Ui().ProgressCaption().isEmpty());
  EXPECT_FALSE(Timer("ReadLonTimeout")->isActive());
}

TEST_F(ReadWrite, ReadTimeoutNamesTheBlockWithAtLeastTwoHexDigitsAndKeepsTheBytesRead) {
  TTreeNode* node = AddModule(kNid, "KOP33101");
  kernel.PutModule(kNid, 0x000A, Pattern(3));
  form->ReadWrite()->StartRead(node);
  kernel.Pending.clear();  // the answer is lost
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 2000));
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (3 bytes from adress 0A)"});

  // A read that got part of its block keeps that part.
  TTreeNode* other = AddModule(kOtherNid, "KOP90101");
  kernel.PutModule(kOtherNid, 0x0100, Pattern(20));
  form->ReadWrite()->StartRead(other);
  ASSERT_TRUE(kernel.DeliverNext());
  kernel.Pending.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.messages.size() == 2; }, 2000));
  EXPECT_EQ(other->Record.Data, Pattern(8));
}

TEST_F(ReadWrite, EveryChunkRequestGivesTheAnswerAFullTimeOut) {
  const ScopedTimingScale scale(0.1);
  TTreeNode* node = AddModule(kNid, "KOP90101");
  kernel.PutModule(kNid, 0x0100, Pattern(20));
  form->ReadWrite()->StartRead(node);
  // Answers that each come after more than half the time-out keep the read going.
  for (int i = 0; i < 3; ++i) {
    QTest::qWait(Timer("ReadLonTimeout")->interval() * 6 / 10);
    ASSERT_TRUE(kernel.DeliverNext());
  }
  EXPECT_TRUE(recorder.messages.isEmpty());
  EXPECT_EQ(node->Record.Data, Pattern(20));
}

TEST_F(ReadWrite, ReadDataActionReadsTheFocusedModuleAfterItsDelay) {
  TTreeNode* node = AddModule(kNid, "KOP90101", "old");
  kernel.PutModule(kNid, 0x0100, Pattern(20));
  kernel.AnswerAtOnce = true;
  ASSERT_NO_FATAL_FAILURE(ClickModule(node));
  ASSERT_TRUE(Ui().Action("AReadData")->isEnabled());
  ASSERT_NO_FATAL_FAILURE(Ui().Trigger("AReadData"));
  EXPECT_TRUE(Timer("TimerReadDataExecute")->isActive());
  EXPECT_TRUE(kernel.Jobs.isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return node->Record.Data == Pattern(20); }, 2000));
  EXPECT_FALSE(Timer("TimerReadDataExecute")->isActive());
  // A read asked for by the user leaves the service pin free.
  EXPECT_FALSE(form->ReadWrite()->ServicePinBusy());
}

// ---- Reading after an identification ----

TEST_F(ReadWrite, ServicePinReadsTheModuleAndFocusesItsNodeThenIgnoresPinsFor300Ms) {
  kernel.PutModule(kNid, 0x0100, Pattern(20));
  kernel.PutModule(kOtherNid, 0x0100, Pattern(20, 0x60));
  kernel.AnswerAtOnce = true;
  const QByteArray pin = TFakeKernel::IdentityReport(kEvServicePin, kNid, "KOP90101");
  form->OnKernelEvent(pin.constData());
  ASSERT_EQ(form->ModuleModel()->rowCount(), 1);
  TTreeNode* node = form->ModuleModel()->Root()->Children[0].get();
  EXPECT_EQ(node->Record.Data, Pattern(20));
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  EXPECT_EQ(Ui().ActiveTree(), Ui().ModuleTree());

  // Until EnableSVC fires, another module's pin is dropped; afterwards it is taken.
  ASSERT_TRUE(form->ReadWrite()->ServicePinBusy());
  const QByteArray other = TFakeKernel::IdentityReport(kEvServicePin, kOtherNid, "KOP90101");
  form->OnKernelEvent(other.constData());
  EXPECT_EQ(form->ModuleModel()->rowCount(), 1);
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 2000));
  form->OnKernelEvent(other.constData());
  ASSERT_EQ(form->ModuleModel()->rowCount(), 2);
  EXPECT_EQ(form->ModuleModel()->Root()->Children[1]->Record.Data, Pattern(20, 0x60));
}

TEST_F(ReadWrite, IdentityReportWhileTheLastChunkOfAUserReadIsAwaitedStartsTheNewRead) {
  TTreeNode* node = AddModule(kNid, "KOP90101");
  kernel.PutModule(kNid, 0x0100, Pattern(20));
  form->ReadWrite()->StartRead(node);
  const QByteArray report = TFakeKernel::IdentityReport(kEvIdentity, kOtherNid, "KOP92101");
  // While chunks are still to be requested, the report is dropped.
  form->OnKernelEvent(report.constData());
  EXPECT_EQ(form->ModuleModel()->rowCount(), 1);
  ASSERT_TRUE(kernel.DeliverNext());
  ASSERT_TRUE(kernel.DeliverNext());
  ASSERT_EQ(form->ReadWrite()->ReadRemaining(), 0);
  Sequence();
  form->OnKernelEvent(report.constData());
  EXPECT_EQ(form->ModuleModel()->rowCount(), 2);
  EXPECT_TRUE(form->ReadWrite()->ServicePinBusy());
  ASSERT_EQ(kernel.Jobs.size(), 1);
  EXPECT_EQ(kernel.Jobs[0].NeuronId(), kOtherNid);
  EXPECT_EQ(Sequence(), QStringList{"read 0200 8"});
}

// ---- Writing ----

struct WriteCase {
  const char* name;
  const char* programId;
  int size;
  QStringList sequence;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteChunks : public ReadWrite, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteChunks, ChunksOfEightWithFixedPausesThenFinishAndReadBack) {
  const WriteCase& c = GetParam();
  TTreeNode* node = AddModule(kNid, c.programId, Pattern(c.size, 0x40));
  kernel.PutModule(kNid, 0x0000, QByteArray(0x300, '\0'));
  form->ReadWrite()->Write(node);
  EXPECT_EQ(form->ReadWrite()->VerifyCopy(), Pattern(c.size, 0x40));
  const QList<TFakeKernel::Job> jobs = kernel.Jobs;
  EXPECT_EQ(Sequence(), c.sequence);
  // Every write chunk carries its bytes in its data positions, taken from the data in order.
  QByteArray sent;
  for (const auto& job : jobs) {
    if (job.Code == kJobSend && job.IsMemory(kMemWrite)) sent += job.Written();
    const qsizetype head = knl::kRequestHeadSize;
    EXPECT_EQ(job.Request.left(head), MakeMemoryRequest(kNid, 0, 0, 0).left(head));
  }
  EXPECT_EQ(sent, Pattern(c.size, 0x40));
  EXPECT_EQ(jobs[jobs.size() - 2].Request, MakeMemoryRequest(kNid, kMemFinish, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    ReadWrite, WriteChunks,
    ::testing::Values(
        WriteCase{"Twenty", "KOP90101", 20,
                  {"write 0100 8", "pause 100", "write 0108 8", "pause 100", "write 0110 4", "pause 100", "pause 50",
                   "finish", "pause 100", "read 0100 8"}},
        WriteCase{"Sixteen", "KOP31101", 16,
                  {"write 0100 8", "pause 100", "write 0108 8", "pause 100", "pause 100", "pause 50", "finish",
                   "pause 100", "read 0100 8"}},
        WriteCase{"TwoBlocks", "KOP92101", 20,
                  {"write 0200 8", "pause 100", "write 0208 4", "pause 100", "pause 50", "write 0100 8", "pause 100",
                   "pause 100", "pause 50", "finish", "pause 100", "read 0200 8"}},
        WriteCase{"ShortBlock", "KOP33101", 3, {"write 000A 3", "pause 100", "pause 50", "finish", "pause 100",
                                                "read 000A 3"}}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST_F(ReadWrite, ShortLastChunkKeepsTheBytesOfTheChunkBeforeInItsLaterPositions) {
  const QByteArray data = Pattern(20, 0x40);
  TTreeNode* node = AddModule(kNid, "KOP90101", data);
  form->ReadWrite()->Write(node);
  ASSERT_GE(kernel.Jobs.size(), 3);
  const TFakeKernel::Job last = kernel.Jobs[2];
  EXPECT_EQ(last.Fields().Count(), 4);
  EXPECT_EQ(last.DataPositions().left(4), data.mid(16, 4));
  EXPECT_EQ(last.DataPositions().mid(4, 4), data.mid(12, 4));

  // Without a full chunk before it, those positions are zero.
  kernel.Jobs.clear();
  TTreeNode* shortNode = AddModule(kOtherNid, "KOP33101", "\x01\x02\x03");
  form->ReadWrite()->Write(shortNode);
  EXPECT_EQ(kernel.Jobs[0].DataPositions(), QByteArray("\x01\x02\x03\0\0\0\0\0", 8));
}

TEST_F(ReadWrite, WriteShowsItsProgressInRedPerBlock) {
  TTreeNode* node = AddModule(kNid, "KOP92101", Pattern(20));
  QStringList seen;
  pause = [&](int ms) {
    seen << QStringLiteral("%1 %2 %3").arg(ms).arg(Ui().ProgressCaption()).arg(Ui().Progress()->value());
    EXPECT_EQ(Ui().Progress()->palette().color(QPalette::Highlight), QColor(255, 0, 0));
  };
  form->ReadWrite()->Write(node);
  // Block 1 (12 bytes): a full chunk, then the rest with the block's pause; block 2 (8 bytes): one
  // full chunk and the block's pause. Between blocks and after the finish the caption is gone.
  EXPECT_EQ(seen, (QStringList{"100 Writing...[%d%%] 50", "100 Writing...[%d%%] 100", "50  0",
                               "100 Writing...[%d%%] 100", "100 Writing...[%d%%] 100", "50  0", "100  0"}));
}

TEST_F(ReadWrite, WriteDataActionWritesTheFocusedModuleWithTheActionDisabled) {
  TTreeNode* node = AddModule(kNid, "KOP90101", Pattern(20));
  kernel.PutModule(kNid, 0x0100, QByteArray(20, '\0'));
  ASSERT_NO_FATAL_FAILURE(ClickModule(node));
  bool enabledDuringWrite = true;
  pause = [&](int) { enabledDuringWrite = enabledDuringWrite && Ui().Action("AWriteData")->isEnabled(); };
  ASSERT_NO_FATAL_FAILURE(Ui().Trigger("AWriteData"));
  EXPECT_TRUE(Timer("TimerWriteDataExecute")->isActive());
  EXPECT_TRUE(kernel.Jobs.isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !kernel.Jobs.isEmpty(); }, 2000));
  EXPECT_FALSE(enabledDuringWrite);
  EXPECT_TRUE(Ui().Action("AWriteData")->isEnabled());
  EXPECT_FALSE(Timer("TimerWriteDataExecute")->isActive());
  kernel.DeliverAll();
  EXPECT_EQ(kernel.ModuleBytes(kNid, 0x0100, 20), Pattern(20));
  EXPECT_TRUE(StatusText().endsWith("  Schreiben erfolgreich ..."));
  EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(ReadWrite, NodeWithoutDataOrWithoutBlocksSendsNothing) {
  for (const auto& [programId, data] : {std::pair<const char*, QByteArray>{"KOP90101", {}}, {"TAV12101", "\x01"}}) {
    TTreeNode* node = AddModule(kNid, programId, data);
    form->ReadWrite()->Write(node);
    EXPECT_TRUE(kernel.Jobs.isEmpty()) << programId;
    EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
    form->ModuleModel()->DeleteNode(node);
  }
  EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(ReadWrite, NodeShorterThanItsBlocksIsNotWritten) {
  for (const auto& [programId, size] : {std::pair{"KOP90101", 19}, std::pair{"KOP92101", 15}}) {
    recorder.messages.clear();
    TTreeNode* node = AddModule(kNid, programId, Pattern(size));
    form->ReadWrite()->Write(node);
    EXPECT_TRUE(kernel.Jobs.isEmpty()) << programId;
    EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
    EXPECT_EQ(recorder.messages,
              QStringList{QStringLiteral("Die Daten des Moduls sind kürzer als seine Datenblöcke (%1 von 20 Bytes); "
                                         "es wurde nichts geschrieben.")
                              .arg(size)});
    form->ModuleModel()->DeleteNode(node);
  }
}

// A node of a type that a page of the main window shows, left short (or empty) by a failed read, is
// not written: the page would fill it up to its record and write zeros over the module's bytes.
struct ShortPageCase {
  const char* programId;
  int size;    // bytes the node holds
  int blocks;  // bytes of the type's blocks
};
void PrintTo(const ShortPageCase& c, std::ostream* os) { *os << c.programId << " with " << c.size << " bytes"; }

class ShortPageNode : public ReadWrite, public ::testing::WithParamInterface<ShortPageCase> {};

TEST_P(ShortPageNode, IsNotPaddedNorWritten) {
  const ShortPageCase& c = GetParam();
  const QByteArray data = Pattern(c.size, 0);
  TTreeNode* node = AddModule(kNid, c.programId, data);
  kernel.PutModule(kNid, 0xF000, QByteArray(0x200, '\x55'));
  ASSERT_NO_FATAL_FAILURE(ClickModule(node));  // the page shows the node
  ASSERT_NO_FATAL_FAILURE(Ui().Trigger("AWriteData"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Timer("TimerWriteDataExecute")->isActive(); }, 2000));
  EXPECT_TRUE(kernel.Jobs.isEmpty());
  EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
  EXPECT_EQ(node->Record.Data, data);
  const QStringList expected =
      c.size == 0 ? QStringList()
                  : QStringList{QStringLiteral("Die Daten des Moduls sind kürzer als seine Datenblöcke (%1 von %2 Bytes); "
                                               "es wurde nichts geschrieben.")
                                    .arg(c.size)
                                    .arg(c.blocks)};
  EXPECT_EQ(recorder.messages, expected);
  EXPECT_TRUE(Ui().Action("AWriteData")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Pages, ShortPageNode,
                         ::testing::Values(ShortPageCase{"TAV10101", 3, 6}, ShortPageCase{"TAV10101", 0, 6},
                                           ShortPageCase{"TAV13101", 1, 2}, ShortPageCase{"NEF00101", 2, 4},
                                           ShortPageCase{"MOZ00101", 0, 1}, ShortPageCase{"KOW01101", 16, 30},
                                           ShortPageCase{"PYR30101", 128, 139}),
                         [](const auto& info) {
                           return std::string(info.param.programId).substr(0, 5) + "_" + std::to_string(info.param.size) +
                                  "_bytes";
                         });

TEST_F(ReadWrite, AFullPageNodeIsAppliedAndWritten) {
  TTreeNode* node = AddModule(kNid, "TAV10101", QByteArray::fromHex("020014" "0C0100"));
  kernel.PutModule(kNid, 0xF000, QByteArray(6, '\0'));
  ASSERT_NO_FATAL_FAILURE(ClickModule(node));
  ASSERT_NO_FATAL_FAILURE(Ui().Trigger("AWriteData"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !kernel.Jobs.isEmpty(); }, 2000));
  kernel.DeliverAll();
  EXPECT_EQ(kernel.ModuleBytes(kNid, 0xF000, 6), QByteArray::fromHex("020014" "0C0100"));
  EXPECT_TRUE(StatusText().endsWith("  Schreiben erfolgreich ..."));
}

// ---- Verifying ----

struct VerifyCase {
  const char* name;
  int dataSize;                // bytes the node holds when it is written (the type has 20)
  int flipAddress;             // a module byte that changes before the read-back, -1 for none
  bool success;
};

void PrintTo(const VerifyCase& c, std::ostream* os) { *os << c.name; }

class Verify : public ReadWrite, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(Verify, ReadBackIsComparedWithTheWrittenData) {
  const VerifyCase& c = GetParam();
  TTreeNode* node = AddModule(kNid, "KOP90101", Pattern(c.dataSize));
  kernel.PutModule(kNid, 0x0100, QByteArray(20, '\0'));
  form->ReadWrite()->Write(node);
  if (c.flipAddress >= 0) kernel.PutModule(kNid, uint16_t(c.flipAddress), "\xEE");
  ASSERT_EQ(kernel.Pending.size(), 1);
  kernel.Pending[0] = TFakeKernel::ReadAnswer(kNid, 0x0100, kernel.ModuleBytes(kNid, 0x0100, 8));
  kernel.DeliverAll();

  EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
  // The node holds what came back, what the module holds: the written bytes only when they came
  // back.
  EXPECT_EQ(node->Record.Data, kernel.ModuleBytes(kNid, 0x0100, 20));
  if (c.success) {
    EXPECT_TRUE(recorder.messages.isEmpty());
    EXPECT_TRUE(StatusText().endsWith("  Schreiben erfolgreich ..."));
  } else {
    EXPECT_EQ(recorder.messages, QStringList{"Schreiben NICHT erfolgreich!"});
    EXPECT_TRUE(StatusText().endsWith("  Schreiben NICHT erfolgreich!"));
  }
}

INSTANTIATE_TEST_SUITE_P(ReadWrite, Verify,
                         ::testing::Values(VerifyCase{"Equal", 20, -1, true},
                                           VerifyCase{"OneByteDiffers", 20, 0x010D, false},
                                           VerifyCase{"ReadBackShorter", 21, -1, false}),
                         [](const ::testing::TestParamInfo<VerifyCase>& info) { return std::string(info.param.name); });

TEST_F(ReadWrite, WithLogUntickedASuccessOnlyShowsTheStatusText) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  auto* log = Ui().Need<QCheckBox>("cbLogFile");
  ASSERT_TRUE(log);
  ASSERT_NO_FATAL_FAILURE(ClickButton(log));
  ASSERT_FALSE(log->isChecked());
  TTreeNode* node = AddModule(kNid, "KOP90101", Pattern(20));
  kernel.PutModule(kNid, 0x0100, QByteArray(20, '\0'));
  kernel.AnswerAtOnce = true;
  form->ReadWrite()->Write(node);
  EXPECT_TRUE(StatusText().endsWith("  Schreiben erfolgreich ..."));
  EXPECT_TRUE(recorder.messages.isEmpty());
  EXPECT_TRUE(recorder.errors.isEmpty());
}

TEST_F(ReadWrite, FailedReadBackLeavesTheWriteUnverifiedUntilThatModuleIsReadAgain) {
  TTreeNode* node = AddModule(kNid, "KOP90101", Pattern(20));
  kernel.PutModule(kNid, 0x0100, QByteArray(20, '\0'));
  form->ReadWrite()->Write(node);
  kernel.Pending.clear();  // the read-back gets no answer
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 2000));
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (20 bytes from adress 100)"});
  EXPECT_TRUE(StatusText().endsWith("  Schreiben konnte nicht überprüft werden!"));
  EXPECT_EQ(form->ReadWrite()->VerifyCopy(), Pattern(20));
  EXPECT_EQ(node->Record.Data, Pattern(20));

  // A completed read of another module is not compared with the copy, whatever it holds.
  TTreeNode* other = AddModule(kOtherNid, "KOP90101");
  kernel.PutModule(kOtherNid, 0x0100, Pattern(20, 0x70));
  kernel.AnswerAtOnce = true;
  form->ReadWrite()->StartRead(other);
  EXPECT_EQ(other->Record.Data, Pattern(20, 0x70));
  EXPECT_EQ(form->ReadWrite()->VerifyCopy(), Pattern(20));
  EXPECT_FALSE(StatusText().contains("Schreiben erfolgreich") || StatusText().contains("NICHT"));
  EXPECT_EQ(recorder.messages.size(), 1);

  // The next completed read of the written module is.
  form->ReadWrite()->StartRead(node);
  EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
  EXPECT_TRUE(StatusText().endsWith("  Schreiben erfolgreich ..."));
  EXPECT_EQ(recorder.messages.size(), 1);
}

TEST_F(ReadWrite, ReadBackOfAnotherModuleThatDiffersDoesNotFailTheWrite) {
  TTreeNode* node = AddModule(kNid, "KOP90101", Pattern(20));
  TTreeNode* other = AddModule(kOtherNid, "KOP90101");
  kernel.PutModule(kOtherNid, 0x0100, Pattern(20, 0x70));
  form->ReadWrite()->Write(node);
  kernel.Pending.clear();
  // A read of another module starts in its place and completes: the write stays unverified, as the
  // user is told, and its node, whose read-back was cut off, holds again what was written.
  kernel.AnswerAtOnce = true;
  form->ReadWrite()->StartRead(other);
  // The user is told once that step has ended.
  EXPECT_TRUE(recorder.messages.isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 2000));
  EXPECT_EQ(recorder.messages, QStringList{"Schreiben konnte nicht überprüft werden!"});
  EXPECT_EQ(form->ReadWrite()->VerifyCopy(), Pattern(20));
  EXPECT_EQ(node->Record.Data, Pattern(20));
  EXPECT_EQ(other->Record.Data, Pattern(20, 0x70));
  // The copy waits for the written node: its next completed read verifies the write.
  kernel.PutModule(kNid, 0x0100, Pattern(20));
  form->ReadWrite()->StartRead(node);
  EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
  EXPECT_TRUE(StatusText().endsWith("  Schreiben erfolgreich ..."));
  EXPECT_EQ(recorder.messages.size(), 1);
}

// A node is written again after its read-back failed: the user was told of the first write once,
// by the time-out, and the second write is verified by its own read-back.
TEST_F(ReadWrite, AWriteThatTakesThePlaceOfAnUnverifiedOneIsToldOfOnce) {
  TTreeNode* node = AddModule(kNid, "KOP90101", Pattern(20));
  kernel.PutModule(kNid, 0x0100, QByteArray(20, '\0'));
  form->ReadWrite()->Write(node);
  kernel.Pending.clear();  // the first read-back gets no answer
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 2000));
  ASSERT_EQ(node->Record.Data, Pattern(20));
  kernel.AnswerAtOnce = true;
  form->ReadWrite()->Write(node);
  EXPECT_TRUE(StatusText().endsWith("  Schreiben erfolgreich ...")) << StatusText().toStdString();
  EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
  QTest::qWait(50);
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (20 bytes from adress 100)"});
}

// A written module's node is deleted after its read-back failed; then another node is read and
// deleted while its read runs. That read's time-out is no failed verification.
TEST_F(ReadWrite, AFailedReadOfANodeThatIsGoneIsNoFailedVerification) {
  TTreeNode* node = AddModule(kNid, "KOP90101", Pattern(20));
  form->ReadWrite()->Write(node);
  kernel.Pending.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 2000));
  ASSERT_TRUE(StatusText().endsWith("  Schreiben konnte nicht überprüft werden!"));
  form->ModuleModel()->DeleteNode(node);

  TTreeNode* other = AddModule(kOtherNid, "KOP90101");
  form->ReadWrite()->StartRead(other);
  kernel.Pending.clear();
  form->ModuleModel()->DeleteNode(other);
  recorder.messages.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 2000));
  EXPECT_EQ(recorder.messages, QStringList{"Read failed (20 bytes from adress 100)"});
  EXPECT_TRUE(StatusText().endsWith("  Read failed (20 bytes from adress 100)")) << StatusText().toStdString();
  // The real module's write still waits for that module.
  EXPECT_TRUE(form->ReadWrite()->AwaitsVerification());
}

// A module read halfway: its editor shows what was read, not the read before, and no report of the
// editor fills the node up.
TEST_F(ReadWrite, AHalfReadModuleIsShownAsReadAndNeverFilledUp) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  TTreeNode* node = AddModule(kNid, "KOP31101");
  kernel.PutModule(kNid, 0x0100, Pattern(16, 0x05));  // floor 5
  kernel.AnswerAtOnce = true;
  PressPin(node);
  ASSERT_GE(node->Record.DataLen(), 16);  // the KOB31 editor keeps a record of 18 bytes
  auto* floor = EditorControlChild<QSpinBox>("udEtageNr");
  ASSERT_TRUE(floor);
  ASSERT_EQ(floor->value(), 5);
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 2000));

  // The module now holds floor 9; its second answer never comes.
  kernel.AnswerAtOnce = false;
  kernel.PutModule(kNid, 0x0100, Pattern(16, 0x09));
  PressPin(node);
  ASSERT_TRUE(kernel.DeliverNext());
  kernel.Pending.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 2000));
  EXPECT_EQ(node->Record.Data, Pattern(8, 0x09));
  EXPECT_EQ(floor->value(), 9);

  // The user turns the floor up: the editor reports, the node keeps the bytes that were read.
  ClickSpinArrow(floor, true);
  EXPECT_EQ(node->Record.Data, Pattern(8, 0x09));
  // "Daten schreiben" refuses them.
  recorder.messages.clear();
  kernel.Jobs.clear();
  ASSERT_NO_FATAL_FAILURE(Ui().Trigger("AWriteData"));
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 2000));
  EXPECT_EQ(recorder.messages, QStringList{"Die Daten des Moduls sind kürzer als seine Datenblöcke (8 von 16 Bytes); "
                                           "es wurde nichts geschrieben."});
  EXPECT_TRUE(kernel.Jobs.isEmpty());
}

// A module whose read failed at its first answer is refused with the same message.
TEST_F(ReadWrite, AModuleWhoseReadBroughtNothingIsRefusedWithAWord) {
  TTreeNode* node = AddModule(kNid, "KOP90101", Pattern(20));
  ASSERT_NO_FATAL_FAILURE(ClickModule(node));
  form->ReadWrite()->StartRead(node);
  kernel.Pending.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 2000));
  ASSERT_TRUE(node->Record.Data.isEmpty());
  recorder.messages.clear();
  kernel.Jobs.clear();
  ASSERT_NO_FATAL_FAILURE(Ui().Trigger("AWriteData"));
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 2000));
  EXPECT_EQ(recorder.messages, QStringList{"Die Daten des Moduls sind kürzer als seine Datenblöcke (0 von 20 Bytes); "
                                           "es wurde nichts geschrieben."});
  EXPECT_TRUE(kernel.Jobs.isEmpty());
}

// ---- Answers that no chunk request awaits ----

struct StrayCase {
  const char* name;
  int realAnswersBefore;  // answers of the read delivered before the stray one
  QByteArray stray;       // a read answer that does not fit the request awaited
};

void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.name; }

class StrayAnswer : public ReadWrite, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(StrayAnswer, IsDroppedAndTheReadGetsExactlyItsBlock) {
  const StrayCase& c = GetParam();
  TTreeNode* node = AddModule(kNid, "KOP90101");
  AddModule(kOtherNid, "KOP90101");
  kernel.PutModule(kNid, 0x0100, Pattern(20));
  form->ReadWrite()->StartRead(node);
  for (int i = 0; i < c.realAnswersBefore; ++i) ASSERT_TRUE(kernel.DeliverNext());
  form->OnKernelEvent(c.stray.constData());
  kernel.DeliverAll();
  EXPECT_EQ(node->Record.Data, Pattern(20));
  EXPECT_EQ(Sequence(), (QStringList{"read 0100 8", "read 0108 8", "read 0110 4"}));
  EXPECT_TRUE(recorder.messages.isEmpty());
  EXPECT_FALSE(Timer("ReadLonTimeout")->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    ReadWrite, StrayAnswer,
    ::testing::Values(
        StrayCase{"FromAnotherModule", 0, TFakeKernel::ReadAnswer(kOtherNid, 0x0100, Pattern(8, 0x90))},
        StrayCase{"ForAnotherAddress", 0, TFakeKernel::ReadAnswer(kNid, 0x0108, Pattern(8, 0x90))},
        StrayCase{"WithMoreBytesThanAsked", 0, TFakeKernel::ReadAnswer(kNid, 0x0100, Pattern(9, 0x90))},
        StrayCase{"WithFewerBytesThanAsked", 0, TFakeKernel::ReadAnswer(kNid, 0x0100, Pattern(4, 0x90))},
        StrayCase{"RepeatOfTheAnswerBefore", 1, TFakeKernel::ReadAnswer(kNid, 0x0100, Pattern(8))},
        StrayCase{"RepeatOfTheLastAnswer", 3, TFakeKernel::ReadAnswer(kNid, 0x0110, Pattern(4, 0x20))}),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return std::string(info.param.name); });

TEST_F(ReadWrite, LateAnswerAfterTheTimeOutChangesNothing) {
  TTreeNode* node = AddModule(kNid, "KOP90101");
  kernel.PutModule(kNid, 0x0100, Pattern(20));
  form->ReadWrite()->StartRead(node);
  ASSERT_TRUE(kernel.DeliverNext());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 2000));
  ASSERT_EQ(recorder.messages, QStringList{"Read failed (20 bytes from adress 100)"});
  Sequence();
  kernel.DeliverAll();  // the answer to the second chunk comes after all
  EXPECT_EQ(node->Record.Data, Pattern(8));
  EXPECT_EQ(node->Record.ReadDate, 0);
  EXPECT_TRUE(Sequence().isEmpty());
  EXPECT_FALSE(Timer("ReadLonTimeout")->isActive());
  EXPECT_EQ(recorder.messages.size(), 1);
}

TEST_F(ReadWrite, UnsolicitedAnswerAfterACompletedReadChangesNothing) {
  TTreeNode* node = AddModule(kNid, "KOP90101");
  kernel.PutModule(kNid, 0x0100, Pattern(20));
  kernel.AnswerAtOnce = true;
  form->ReadWrite()->StartRead(node);
  ASSERT_EQ(node->Record.Data, Pattern(20));
  const double readDate = node->Record.ReadDate;
  Sequence();
  const QByteArray unasked = TFakeKernel::ReadAnswer(kNid, 0x0100, Pattern(8, 0x90));
  form->OnKernelEvent(unasked.constData());
  EXPECT_EQ(node->Record.Data, Pattern(20));
  EXPECT_EQ(node->Record.ReadDate, readDate);
  EXPECT_TRUE(Sequence().isEmpty());
  EXPECT_TRUE(recorder.messages.isEmpty());
}


// ---- Memory across reads ----

// The bytes the program holds on the heap now.
size_t HeapInUse() {
#ifdef TELVAR_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The persistent indexes a model keeps for its views (protected in the model's interface).
struct TPersistentIndexes : QAbstractItemModel {
  static int Count(const QAbstractItemModel* model) {
    return int((model->*(&TPersistentIndexes::persistentIndexList))().size());
  }
};

// A module of a type that the editor control shows, and what it holds.
struct RereadCase {
  const char* name;
  const char* programId;
  std::vector<std::pair<uint16_t, QByteArray>> blocks;  // address and bytes
};

void PrintTo(const RereadCase& c, std::ostream* os) { *os << c.name; }

class ReadingAgain : public ReadWrite, public ::testing::WithParamInterface<RereadCase> {};

// A technician reads the same module again and again: every read ends in the module tree becoming
// the active tree with that module focused, and in the editor showing its data. Nothing of that
// may pile up from one read to the next.
TEST_P(ReadingAgain, ReadingOneModuleAgainAndAgainKeepsNoMemoryPerRead) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  TTreeNode* node = AddModule(kNid, GetParam().programId);
  AddModule(kOtherNid, "KOP90101");
  for (const auto& [address, bytes] : GetParam().blocks) kernel.PutModule(kNid, address, bytes);
  kernel.AnswerAtOnce = true;
  const auto readOnce = [&] {
    form->ReadWrite()->StartRead(node);
    kernel.Jobs.clear();
    kernel.Calls.clear();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  };
  // The first reads build what every later read reuses (the editor's page, the caches of the
  // views, the style's and Qt's pixmap cache).
  for (int i = 0; i < 20; ++i) readOnce();
  ASSERT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  const int indexes = TPersistentIndexes::Count(form->ModuleModel()) + TPersistentIndexes::Count(form->VorlageModel());

  // The heap after each of 100 further reads. A read now and then leaves a few kB behind that the
  // next read gives back (what a timer of the window did meanwhile), so the lowest level over the
  // first 20 reads is compared with that over the last 20: a growth per read raises it by 80 times
  // that growth; without one it stays within a few hundred bytes (the sanitizer's allocator too).
  // 50 bytes a read is the bound, far above that and far below a leak of a few hundred bytes a read.
  constexpr int kReads = 100;
  constexpr int kWindow = 20;
  std::vector<double> heap;
  heap.reserve(kReads);  // its own growth must not count
  for (int i = 0; i < kReads; ++i) {
    readOnce();
    heap.push_back(double(HeapInUse()));
  }
  const double first = *std::min_element(heap.begin(), heap.begin() + kWindow);
  const double last = *std::min_element(heap.end() - kWindow, heap.end());
  const int apart = kReads - kWindow;
  EXPECT_LT(last - first, 50.0 * apart) << "the heap grew by " << (last - first) / apart << " bytes a read";

  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), node);
  EXPECT_EQ(TPersistentIndexes::Count(form->ModuleModel()) + TPersistentIndexes::Count(form->VorlageModel()), indexes);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Types, ReadingAgain,
    ::testing::Values(RereadCase{"Kop31", "KOP31101", {{0x0100, Pattern(16)}}},
                      // The bytes of the demo bus's KOW03 module: its editor builds a panel per pin.
                      RereadCase{"Kow03", "KOW03101",
                                 {{0xF000, QByteArray::fromHex("0000000300000000000100000000000100020500078108410A020B000D030F00")},
                                  {0xF040, QByteArray::fromHex("10441105120013071C031D001E011F0001")}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- An editor that cannot be built ----

// The KOW03 editor is built when a KOW03 module is first shown and reads its template files then.
// When they are gone by that time, the editor shown before is let go first: a click where it stood
// changes no node.
TEST_F(ReadWrite, AnEditorThatCannotBeBuiltLeavesNoEditorBoundToTheNextModule) {
  for (const char* file : {"KOBF_Schablonen.txt", "KOBF_SchablonenEN.txt", "KOBF_SchablonenBytes.txt"})
    ASSERT_TRUE(QFile::copy(BuiltProgramFolder() + file, dir.path(file))) << file;
  qApp->setProperty(kHostProgramFolderProperty, dir.path() + '/');
  const auto restore = qScopeGuard([] { qApp->setProperty(kHostProgramFolderProperty, QVariant()); });
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  const auto identify = [&](const QByteArray& neuronId, const QByteArray& programId) {
    const QByteArray report = TFakeKernel::IdentityReport(kEvServicePin, neuronId, programId);
    form->OnKernelEvent(report.constData());
    while (kernel.DeliverNext()) {
    }
  };

  // A KOP31 module is identified and shown in its editor.
  kernel.PutModule(kNid, 0x0100, Pattern(16));
  identify(kNid, "KOP31101");
  TTreeNode* kop31 = FindNode_NeuronId(*form->ModuleModel(), kNid);
  ASSERT_TRUE(kop31);
  const QByteArray kop31Bytes = kop31->Record.Data;
  auto* bus = EditorControlChild<QListWidget>("clbBus");
  ASSERT_TRUE(bus && bus->isVisible());
  const QPoint busItem = bus->viewport()->mapToGlobal(CheckBoxRect(bus, 3).center());
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 5000));

  // The template files go; then a KOW03 module is identified and read. Its editor cannot be
  // built: the failure reaches the program's error handler.
  for (const char* file : {"KOBF_Schablonen.txt", "KOBF_SchablonenEN.txt", "KOBF_SchablonenBytes.txt"})
    ASSERT_TRUE(QFile::remove(dir.path(file))) << file;
  QByteArray kow03Bytes = Pattern(32, 0x20);
  kernel.PutModule(kOtherNid, 0xF000, kow03Bytes);
  kernel.PutModule(kOtherNid, 0xF040, Pattern(17, 0x60));
  kow03Bytes += Pattern(17, 0x60);
  EXPECT_THROW(identify(kOtherNid, "KOW03101"), AF_TRXEdit_TLB::EOleException);
  TTreeNode* kow03 = FindNode_NeuronId(*form->ModuleModel(), kOtherNid);
  ASSERT_TRUE(kow03);
  ASSERT_EQ(kow03->Record.Data, kow03Bytes);
  EXPECT_EQ(Ui().FocusedNode(Ui().ModuleTree()), kow03);

  // The user clicks where the KOP31 editor's bus list stood.
  if (QWidget* under = QApplication::widgetAt(busItem))
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(busItem));
  EXPECT_FALSE(bus->isVisible());
  EXPECT_EQ(kow03->Record.Data, kow03Bytes);
  EXPECT_EQ(kop31->Record.Data, kop31Bytes);

  // The read ended as a read ends: the next pin identifies and reads its module.
  ASSERT_TRUE(WaitUntilIdle(form->ReadWrite(), 5000));
  kernel.PutModule(kThirdNid, 0x0100, Pattern(20, 0x30));
  identify(kThirdNid, "KOP90101");
  const TTreeNode* third = FindNode_NeuronId(*form->ModuleModel(), kThirdNid);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->Record.Data, Pattern(20, 0x30));
}

// A write of a KOW03 module whose editor cannot be built when its read-back completes: the write is
// verified all the same, and the service pins work again.
TEST_F(ReadWrite, AWriteIsVerifiedAlsoWhenTheEditorCannotShowTheReadBack) {
  for (const char* file : {"KOBF_Schablonen.txt", "KOBF_SchablonenEN.txt", "KOBF_SchablonenBytes.txt"})
    ASSERT_TRUE(QFile::copy(BuiltProgramFolder() + file, dir.path(file))) << file;
  qApp->setProperty(kHostProgramFolderProperty, dir.path() + '/');
  const auto restore = qScopeGuard([] { qApp->setProperty(kHostProgramFolderProperty, QVariant()); });
  TTreeNode* node = AddModule(kNid, "KOW03101", Pattern(49, 0x20));
  kernel.PutModule(kNid, 0xF000, QByteArray(32, '\0'));
  kernel.PutModule(kNid, 0xF040, QByteArray(17, '\0'));
  for (const char* file : {"KOBF_Schablonen.txt", "KOBF_SchablonenEN.txt", "KOBF_SchablonenBytes.txt"})
    ASSERT_TRUE(QFile::remove(dir.path(file))) << file;
  kernel.AnswerAtOnce = true;
  EXPECT_THROW(form->ReadWrite()->Write(node), AF_TRXEdit_TLB::EOleException);
  EXPECT_FALSE(form->ReadWrite()->AwaitsVerification());
  EXPECT_TRUE(StatusText().endsWith("  Schreiben erfolgreich ...")) << StatusText().toStdString();
  EXPECT_EQ(node->Record.Data, Pattern(49, 0x20));
  EXPECT_TRUE(Timer("EnableSVC")->isActive());
}

}  // namespace
