// The kernel library driven through its four functions against the bus simulator on a
// pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QObject>
#include <QProcess>
#include <QThread>
#include <cstring>
#include <vector>

#include "ambrel/Ambrel.h"
#include "ambrel/KernelBlock.h"
#include "TempDir.h"
#include "win/WinMessages.h"

namespace {

// A module file for the simulator: lines starting with # are skipped, and the two memory lines
// fill 0x0100..0x0113 with the 20 bytes 0x10..0x23, which is the value 0x10 + i at 0x0100 + i that
// the chunked read test expects.
const QByteArray kModuleA =
    "# a car panel\n"
    "neuron-id 0102030405A6\n"
    "program-id KOP30101\n"
    "0100: 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F\n"
    "0110: 20 21 22 23\n";
// A second module, with its own neuron ID and program ID, so tests can tell which module answered.
const QByteArray kModuleB =
    "neuron-id 0B0B0B0B0B0B\n"
    "program-id TAV12101\n"
    "F000: 01 02 03\n";
// Neuron ID of kModuleA as bytes. It has to match the module file's 12-digit hex neuron-id, since
// events are compared against it.
const std::vector<uint8_t> kNidA = {0x01, 0x02, 0x03, 0x04, 0x05, 0xA6};
const std::vector<uint8_t> kNidB = {0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B};
// Matches neither module file, so requests sent to it reach no module.
const std::vector<uint8_t> kNidUnknown = {0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A};

// One window message as the handle's callback received it. For event messages, block holds the
// bytes that l pointed to, copied while the message was handled, so the accessors below read from
// the copy and not from l.
struct Message {
  UINT msg;
  WPARAM w;
  LPARAM l;
  std::vector<uint8_t> block;  // copy of the kernel event block of 0x8014

  // Each accessor builds a fresh reader over the copied block. On a non-event message the block is
  // empty, so these are only meant for event messages.
  knl::TEventReader fields() const { return knl::TEventReader(block.data()); }
  uint16_t code() const { return fields().Code(); }
  std::vector<uint8_t> neuronId() const {
    return {fields().NeuronId(), fields().NeuronId() + knl::kNeuronIdSize};
  }
  std::string programId() const {
    return {fields().ProgramId(), fields().ProgramId() + knl::kProgramIdSize};
  }
  uint16_t address() const { return fields().Address(); }
  // Count bytes starting at the event's data field. A read of 8 bytes yields an 8-element vector.
  std::vector<uint8_t> data() const { return {fields().Data(), fields().Data() + fields().Count()}; }
  uint32_t status() const { return fields().TransferStatus(); }
};

// Polls pred until it holds or ms milliseconds have passed, returning false on timeout. Posted
// messages reach the callback only through the Qt event loop, so each round pumps events for up to
// 5 ms and then sleeps 1 ms.
template <class Pred>
bool waitUntil(Pred pred, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!pred()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

// A zero-filled request block of `size` bytes with its head.
std::vector<uint8_t> requestBlock(uint16_t code, const std::vector<uint8_t>& nid, size_t size) {
  // Zero-filled, so every field the caller does not set, such as a write's data, goes out as
  // zeros.
  std::vector<uint8_t> r(size, 0);
  knl::TRequestWriter fields(r.data());
  fields.SetCode(code);
  fields.SetNeuronId(nid.data(), nid.size());
  return r;
}

// A memory request of the fixed request size. Its data area stays zero, and a write fills it
// afterwards through its own writer.
std::vector<uint8_t> memoryRequest(uint8_t sub, const std::vector<uint8_t>& nid, uint16_t addr, uint8_t count) {
  std::vector<uint8_t> r = requestBlock(KNL_REQ_MEMORY, nid, knl::kMemoryRequestSize);
  knl::TRequestWriter fields(r.data());
  fields.SetSubCommand(sub);
  fields.SetAddress(addr);
  fields.SetCount(count);
  return r;
}

// Requests that name only a module, such as identity or program done, carry just the head.
std::vector<uint8_t> neuronRequest(uint16_t code, const std::vector<uint8_t>& nid) {
  return requestBlock(code, nid, knl::kRequestHeadSize);
}

// Fixture with one running simulator and a started service on COM1. Every window message lands in
// got in arrival order, and nextEvent hands out the event messages one by one through the events
// counter.
class BusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("bus/a.mod", kModuleA);
    dir.write("bus/b.mod", kModuleB);
    // The library finds the device for COM1 through TELVAR_COM1, so the variable must be set
    // before knl_OpenKernel. The pseudo-terminal link created by the simulator lives at this path.
    linkPath = dir.path("com1");
    qputenv("TELVAR_COM1", linkPath.toLocal8Bit());
    // The callback copies the event block right away. Without the copy, a later accessor would
    // depend on the memory at l still holding the event.
    hwnd = CreateWindowHandle(&owner, [this](UINT m, WPARAM w, LPARAM l) {
      Message msg{m, w, l, {}};
      if (m == KNL_MSG_EVENT) {
        const auto* p = reinterpret_cast<const uint8_t*>(l);
        // The reader's Size() gives the block's length, so exactly one event block is copied.
        msg.block.assign(p, p + knl::TEventReader(p).Size());
      }
      got.push_back(std::move(msg));
    });
    // The simulator must be running before the kernel is opened: BusOpen shows that opening a port
    // without a device returns 0, which this ASSERT_NE would reject.
    startSim();
    ASSERT_NE(knl_OpenKernel(0, hwnd, 1), 0);
    // The temporary folder is given with a trailing slash. The transfer tests write lonapb.lfs
    // into this folder for the library to pick up. folder stays alive across the call, so
    // constData stays valid.
    const QByteArray folder = (dir.path() + "/").toLocal8Bit();
    knl_SetTmpFilePath(folder.constData());
    startService(0);
  }

  void TearDown() override {
    // The service is stopped before the simulator ends. Otherwise the lost line would be reported
    // while tearing down.
    knl_StartTRQJob(0, 0, KNL_JOB_STOP_SERVICE, 0, nullptr, 0);
    stopSim();
  }

  // Starts the simulator on the fixture's module folder, link and control path with zero latency,
  // and forwards its stderr. Output is collected until it contains "ready", since the word may
  // arrive split over several reads. Only then is the control socket connected.
  void startSim(const QStringList& extra = {}) {
    sim.setProgram(QStringLiteral(LONSIM_PATH));
    sim.setArguments(QStringList{"--modules", dir.path("bus"), "--link", linkPath, "--control",
                                 dir.path("ctl"), "--latency", "0"} + extra);
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start();
    ASSERT_TRUE(sim.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("ready")) {
      ASSERT_TRUE(sim.waitForReadyRead(20000)) << out.constData();
      out += sim.readAllStandardOutput();
    }
    control.connectToServer(dir.path("ctl"));
    ASSERT_TRUE(control.waitForConnected(5000));
  }

  // Restarts the simulator while the service runs: the library reports the lost line, then the
  // port is restarted as a port switch does it (job 39, knl_SetComPort, job 38).
  void restartSim(const QStringList& extra = {}, int32_t address = 0) {
    // The wait for a port message with l == 0 makes sure the library has seen the line go before
    // the simulator comes back.
    stopSim();
    ASSERT_TRUE(waitUntil([&] {
      return !got.empty() && got.back().msg == KNL_MSG_PORT && got.back().l == 0;
    }));
    startSim(extra);
    // The service is stopped and started again after knl_SetComPort, with the kernel address the
    // new simulator uses.
    knl_StartTRQJob(0, 0, KNL_JOB_STOP_SERVICE, 0, nullptr, 0);
    const uint8_t port = 1;
    knl_SetComPort(&port);
    startService(address);
    // startService cleared got, so the count of consumed events starts over at zero. Otherwise
    // nextEvent would look for an event past the end.
    events = 0;
  }

  // Does nothing when the simulator is not running, so TearDown can follow a test that already
  // stopped it. The control socket is dropped first because the simulator is about to close it.
  void stopSim() {
    if (sim.state() == QProcess::NotRunning) return;
    control.abort();
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(10000));
  }

  // One command on the simulator's control socket; returns its last reply line (the lines
  // before it go to `lines`).
  QString command(const QString& text, QStringList* lines = nullptr) {
    // Reads reply lines until one starts with "ok" or "error". Each earlier line moves to lines,
    // but the empty start value is never added. A 5 s silence returns "timeout", which fails any
    // ASSERT_EQ against "ok".
    control.write(text.toUtf8() + '\n');
    control.flush();
    QString last;
    while (!last.startsWith("ok") && !last.startsWith("error")) {
      if (!control.canReadLine() && !control.waitForReadyRead(5000)) return "timeout";
      if (lines && !last.isEmpty()) lines->append(last);
      last = QString::fromUtf8(control.readLine()).trimmed();
    }
    return last;
  }

  // Waits until the simulator's status line contains `text`.
  bool simStatusContains(const QString& text) {
    // Asks for status again and again until the first line before the final reply contains text,
    // or waitUntil's 10 s pass.
    return waitUntil([&] {
      QStringList lines;
      command("status", &lines);
      return !lines.isEmpty() && lines[0].contains(text);
    });
  }

  // Starts the service for a kernel address. The first message must be the port report, with w
  // naming port 1 and a nonzero l. got is cleared before and after, so tests see only what
  // follows.
  void startService(int32_t address) {
    got.clear();
    knl_StartTRQJob(0, address, KNL_JOB_START_SERVICE, 0, nullptr, 0);
    ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
    ASSERT_EQ(got[0].msg, KNL_MSG_PORT);
    EXPECT_EQ(got[0].w, WPARAM(1));
    EXPECT_NE(got[0].l, 0);
    got.clear();
  }

  void job(int32_t code, const std::vector<uint8_t>& block, int32_t address = 0) {
    // The block is passed by pointer and size. address is the kernel address the job is sent to.
    knl_StartTRQJob(0, address, code, 0, block.data(), int32_t(block.size()));
  }

  // Waits for the next 0x8014 message and returns it.
  Message nextEvent() {
    // events counts the event messages already handed out. The wait is for one more, and the call
    // returns the (events)th event in got. Example: after two nextEvent calls, events is 2, and
    // the call waits for a third event and returns it. On timeout, a zero-filled block of event
    // size lets the accessors read zeros, so the caller's expectations fail without a crash.
    const size_t before = events;
    EXPECT_TRUE(waitUntil([&] { return countEvents() > before; }));
    events = before + 1;
    size_t seen = 0;
    for (const auto& m : got)
      if (m.msg == KNL_MSG_EVENT && ++seen == events) return m;
    return Message{0, 0, 0, std::vector<uint8_t>(knl::EventBlockSize())};
  }
  size_t countEvents() const {
    size_t n = 0;
    for (const auto& m : got) n += m.msg == KNL_MSG_EVENT;
    return n;
  }

  // Reads size bytes of module A in reads of at most 8 bytes, since LonBusTest shows that reads
  // outside one to eight are not answered. Example: size 20 from 0x0100 gives reads of 8 at
  // 0x0100, 8 at 0x0108 and 4 at 0x0110.
  std::vector<uint8_t> readBytes(uint16_t addr, int size) {
    std::vector<uint8_t> all;
    while (size > 0) {
      const uint8_t n = uint8_t(std::min(size, 8));
      job(KNL_JOB_SEND_AWAIT, memoryRequest(KNL_MEM_READ, kNidA, addr, n));
      const Message m = nextEvent();
      EXPECT_EQ(m.code(), KNL_EV_MEMORY_READ);
      EXPECT_EQ(m.neuronId(), kNidA);
      const auto d = m.data();
      all.insert(all.end(), d.begin(), d.end());
      addr += n;
      size -= n;
    }
    return all;
  }

  TempDir dir;
  QString linkPath;
  QProcess sim;
  QLocalSocket control;
  // Parent object of the window handle that CreateWindowHandle makes.
  QObject owner;
  HWND hwnd = nullptr;
  std::vector<Message> got;
  // Number of event messages nextEvent has returned since got was last cleared by startService.
  size_t events = 0;
};

// Pressing the pin of module a posts a pin event with w of 0, naming the module's neuron ID and
// its program ID from kModuleA.
TEST_F(BusTest, ServicePinReportsNeuronIdAndProgramId) {
  ASSERT_EQ(command("pin a"), "ok");
  const Message m = nextEvent();
  EXPECT_EQ(m.code(), KNL_EV_SERVICE_PIN);
  EXPECT_EQ(m.neuronId(), kNidA);
  EXPECT_EQ(m.programId(), "KOP30101");
  EXPECT_EQ(m.w, WPARAM(0));
}

TEST_F(BusTest, IdentityQueryIsAnsweredWith15F) {
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA));
  const Message m = nextEvent();
  EXPECT_EQ(m.code(), KNL_EV_IDENTITY);
  EXPECT_EQ(m.neuronId(), kNidA);
  EXPECT_EQ(m.programId(), "KOP30101");
}

// Chunks of 8, 8 and 4 starting at 0x0100 come back at 0x0100, 0x0108 and 0x0110, and together
// they give 0x10..0x23 from kModuleA's two memory lines.
TEST_F(BusTest, ReadingTwentyBytesInChunksOfEightEightAndFourReturnsThemInOrderWithTheirAddresses) {
  std::vector<int> counts;
  std::vector<uint16_t> addresses;
  std::vector<uint8_t> all;
  uint16_t addr = 0x0100;
  for (uint8_t n : {8, 8, 4}) {
    job(KNL_JOB_SEND_AWAIT, memoryRequest(KNL_MEM_READ, kNidA, addr, n));
    const Message m = nextEvent();
    ASSERT_EQ(m.code(), KNL_EV_MEMORY_READ);
    EXPECT_EQ(m.neuronId(), kNidA);
    counts.push_back(m.fields().Count());
    addresses.push_back(m.address());
    const auto d = m.data();
    all.insert(all.end(), d.begin(), d.end());
    addr += n;
  }
  EXPECT_EQ(counts, (std::vector<int>{8, 8, 4}));
  EXPECT_EQ(addresses, (std::vector<uint16_t>{0x0100, 0x0108, 0x0110}));
  std::vector<uint8_t> expected;
  for (int i = 0; i < 20; ++i) expected.push_back(uint8_t(0x10 + i));
  EXPECT_EQ(all, expected);
}

// Writes 0xA0..0xB3 over 0x0100..0x0113, finishes, and reads it back. The read needs three answers
// (8, 8 and 4 bytes), so exactly three events show that writes and finish post nothing.
TEST_F(BusTest, AWriteAndFinishPersistAndReadBackAlsoAfterTheSimulatorRestarts) {
  std::vector<uint8_t> data;
  for (int i = 0; i < 20; ++i) data.push_back(uint8_t(0xA0 + i));
  // As the program writes: one block, the last chunk still carrying bytes of the one before.
  auto r = memoryRequest(KNL_MEM_WRITE, kNidA, 0x0100, 8);
  // The third pass sets count 4 at offset 16, while data bytes 4..7 of the block still hold
  // 0xAC..0xAF from the second pass. Only the first count bytes may be stored.
  for (int off = 0; off < 20; off += 8) {
    const int n = std::min(8, 20 - off);
    knl::TRequestWriter fields(r.data());
    fields.SetAddress(uint16_t(0x0100 + off));
    fields.SetCount(uint8_t(n));
    fields.SetData(data.data() + off, size_t(n));
    job(KNL_JOB_SEND, r);
  }
  job(KNL_JOB_SEND, memoryRequest(KNL_MEM_FINISH, kNidA, 0, 0));
  EXPECT_EQ(readBytes(0x0100, 20), data);
  EXPECT_EQ(countEvents(), 3u) << "writes and finish are not answered";
  EXPECT_TRUE(dir.read("bus/a.mod").contains("0100: A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF"));

  // After the restart the simulator loads the module file again, so the read shows what the finish
  // persisted.
  restartSim();
  EXPECT_EQ(readBytes(0x0100, 20), data);
}

TEST_F(BusTest, AWrongStoredByteShowsInTheReadBack) {
  // After badwrite, the stored 0x55 comes back as 0xAA while 0x66 is intact, so a read-back can
  // catch a bad write.
  ASSERT_EQ(command("badwrite"), "ok");
  auto r = memoryRequest(KNL_MEM_WRITE, kNidA, 0x0100, 2);
  const uint8_t bytes[] = {0x55, 0x66};
  knl::TRequestWriter(r.data()).SetData(bytes, sizeof bytes);
  job(KNL_JOB_SEND, r);
  job(KNL_JOB_SEND, memoryRequest(KNL_MEM_FINISH, kNidA, 0, 0));
  EXPECT_EQ(readBytes(0x0100, 2), (std::vector<uint8_t>{0xAA, 0x66}));
}

TEST_F(BusTest, ProgramTransferReportsProgressAndEndsWithCode7) {
  // 1000 bytes of 0x01, with the program ID KOP30105 in bytes 32..39 of the file in the library's
  // temporary folder.
  QByteArray file(1000, '\x01');
  file.replace(32, 8, "KOP30105");
  dir.write("lonapb.lfs", file);
  knl_StartTRQJob(0, 0, KNL_JOB_PROGRAM_TRANSFER, 0, nullptr, 0);
  const Message end = nextEvent();
  EXPECT_EQ(end.code(), KNL_EV_TRANSFER_END);
  EXPECT_EQ(end.status(), 0u);
  std::vector<WPARAM> progress;
  for (const auto& m : got)
    if (m.msg == KNL_MSG_PROGRESS) {
      EXPECT_EQ(m.l, 1);
      progress.push_back(m.w);
    }
  // ceil(1000 / 128) = 8: seven full chunks of 128 bytes (896 bytes) and one of 104.
  ASSERT_EQ(progress.size(), 8u);  // 1000 bytes in chunks of 128
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), WPARAM(100));
}

TEST_F(BusTest, AMissingOrTooShortProgramFileEndsTheTransferWithStatus1) {
  // With no lonapb.lfs in the folder, the transfer ends with status 1.
  knl_StartTRQJob(0, 0, KNL_JOB_PROGRAM_TRANSFER, 0, nullptr, 0);
  Message end = nextEvent();
  EXPECT_EQ(end.code(), KNL_EV_TRANSFER_END);
  EXPECT_EQ(end.status(), 1u);

  // This text is 26 bytes, which ends before the ID field at bytes 32..39, so the transfer also
  // ends with status 1.
  dir.write("lonapb.lfs", "too short for a program ID");
  knl_StartTRQJob(0, 0, KNL_JOB_PROGRAM_TRANSFER, 0, nullptr, 0);
  end = nextEvent();
  EXPECT_EQ(end.code(), KNL_EV_TRANSFER_END);
  EXPECT_EQ(end.status(), 1u);
}

// typeCode is sent in the program check. The other fields are the expected Result160 of the check,
// Result16F of program done, and the program ID the module reports afterwards.
struct ProgrammingCase {
  const char* typeCode;
  int result160;
  int result16F;
  const char* programIdAfter;
};
// gtest prints a case by its type code in failure messages.
void PrintTo(const ProgrammingCase& c, std::ostream* os) { *os << c.typeCode; }

class ProgrammingTest : public BusTest, public ::testing::WithParamInterface<ProgrammingCase> {};

TEST_P(ProgrammingTest, CheckAndConfirmAnswerAndTheModuleReportsItsProgram) {
  // Transfers a 300-byte file carrying KOP30105, then runs check, done and identity against module
  // A. The last check is that the identity answer and module A's file agree on the expected
  // program ID.
  const auto& c = GetParam();
  QByteArray file(300, '\x02');
  file.replace(32, 8, "KOP30105");
  dir.write("lonapb.lfs", file);
  knl_StartTRQJob(0, 0, KNL_JOB_PROGRAM_TRANSFER, 0, nullptr, 0);
  ASSERT_EQ(nextEvent().status(), 0u);

  auto check = requestBlock(KNL_REQ_PROGRAM_CHECK, kNidA, knl::kProgramCheckRequestSize);
  knl::TRequestWriter(check.data()).SetTypeCode(c.typeCode, knl::kTypeCodeSize);
  job(KNL_JOB_SEND_AWAIT, check);
  Message m = nextEvent();
  EXPECT_EQ(m.code(), KNL_EV_PROGRAM_CHECK);
  EXPECT_EQ(m.fields().Result160(), c.result160);

  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_PROGRAM_DONE, kNidA));
  m = nextEvent();
  EXPECT_EQ(m.code(), KNL_EV_PROGRAM_DONE);
  EXPECT_EQ(m.fields().Result16F(), c.result16F);

  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA));
  m = nextEvent();
  EXPECT_EQ(m.programId(), c.programIdAfter);
  EXPECT_TRUE(dir.read("bus/a.mod").contains(QByteArray("program-id ") + c.programIdAfter));
}

// With KOP30, module A ends up with the transferred file's ID KOP30105. With KOP31 it keeps
// KOP30101.
INSTANTIATE_TEST_SUITE_P(Bus, ProgrammingTest,
                         ::testing::Values(ProgrammingCase{"KOP30", 1, 4, "KOP30105"},
                                           ProgrammingCase{"KOP31", 0, 0, "KOP30101"}),
    [](const auto& info) { return std::string(info.param.typeCode); });

TEST_F(BusTest, ADroppedAnswerProducesNoMessage) {
  // drop 1 drops one answer: the memory read's. Only the identity answer is posted.
  ASSERT_EQ(command("drop 1"), "ok");
  job(KNL_JOB_SEND_AWAIT, memoryRequest(KNL_MEM_READ, kNidA, 0x0100, 8));
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA));
  // The line keeps its order: once the second answer is here, the first would have been too.
  EXPECT_EQ(nextEvent().code(), KNL_EV_IDENTITY);
  QCoreApplication::processEvents();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(BusTest, JobsForAnotherKernelAddressOrAnUnknownModuleAreNotAnswered) {
  // Unanswered twice: once for kernel address 0x0101, once for an ID no module has. Only the third
  // request, to address 0 for module A, brings an event.
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA), 0x0101);
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidUnknown));
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA));
  EXPECT_EQ(nextEvent().code(), KNL_EV_IDENTITY);
  QCoreApplication::processEvents();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(BusTest, TheSimulatorAnswersOnlyItsOwnKernelAddress) {
  // The simulator gets kernel address 0x0203 and the service is started for it. A request to
  // address 0 then goes unanswered.
  restartSim({"--kernel-address", "0x0203"}, 0x0203);
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA), 0);
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA), 0x0203);
  EXPECT_EQ(nextEvent().code(), KNL_EV_IDENTITY);
  QCoreApplication::processEvents();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(BusTest, GarbageOnTheLineIsSkippedAndTheNextFrameArrives) {
  // Junk bytes are put on the line twice: first without bytes, then with given bytes. The identity
  // answer must still be decoded and be the only message.
  ASSERT_EQ(command("garbage"), "ok");
  ASSERT_EQ(command("garbage 7E 7E 00 7D 7D 7E 55"), "ok");
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA));
  EXPECT_EQ(nextEvent().code(), KNL_EV_IDENTITY);
  QCoreApplication::processEvents();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(BusTest, ACorruptedFrameIsDroppedAndTheNextOneArrives) {
  // corrupt spoils the next answer frame, which belongs to the memory read. That read posts
  // nothing, and the identity answer after it arrives.
  ASSERT_EQ(command("corrupt"), "ok");
  job(KNL_JOB_SEND_AWAIT, memoryRequest(KNL_MEM_READ, kNidA, 0x0100, 8));
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA));
  EXPECT_EQ(nextEvent().code(), KNL_EV_IDENTITY);
  QCoreApplication::processEvents();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(BusTest, AnUnpluggedModuleNeitherAnswersNorReportsItsPin) {
  // Modules are named by neuron ID here and by number in plug 1. While unplugged, module A's pin
  // is refused and its identity query gets no answer.
  ASSERT_EQ(command("unplug 0102030405A6"), "ok");
  EXPECT_EQ(command("pin a"), "error: the module is unplugged");
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA));
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidB));
  Message m = nextEvent();  // B answers; A, asked before, did not
  EXPECT_EQ(m.neuronId(), kNidB);
  EXPECT_EQ(m.programId(), "TAV12101");
  ASSERT_EQ(command("plug 1"), "ok");
  // Plugged in again, module A answers a 1-byte read at 0x0100 with 0x10 from kModuleA. Two
  // messages in all show that A's earlier query stayed unanswered.
  job(KNL_JOB_SEND_AWAIT, memoryRequest(KNL_MEM_READ, kNidA, 0x0100, 1));
  m = nextEvent();
  EXPECT_EQ(m.code(), KNL_EV_MEMORY_READ);
  EXPECT_EQ(m.data(), std::vector<uint8_t>{0x10});
  QCoreApplication::processEvents();
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(BusTest, StoppedServicePostsNothingAndALostLineIsReportedAsAPortThatDoesNotWork) {
  knl_StartTRQJob(0, 0, KNL_JOB_STOP_SERVICE, 0, nullptr, 0);
  // Waits until the simulator has seen the stop before pressing the pin. Otherwise the pin could
  // still be reported.
  ASSERT_TRUE(simStatusContains("service stopped"));
  ASSERT_EQ(command("pin a"), "ok");
  startService(0);  // the pin report, had it been posted, would come before the port report
  // The lost line is reported as port 1 with l of 0, the same pair that SetUp's open would reject.
  stopSim();
  ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got[0].msg, KNL_MSG_PORT);
  EXPECT_EQ(got[0].w, WPARAM(1));
  EXPECT_EQ(got[0].l, 0);
}

// The simulator ends and comes back on the same link: the library opens the line again by itself
// and reports the port as working, and modules answer, without a new job 38.
TEST_F(BusTest, ALostLineIsOpenedAgainWhenTheDeviceComesBack) {
  // Ending the simulator brings a port report with l of 0. When the simulator comes back, the next
  // report has l of 1, for port 1, with no job in between.
  stopSim();
  ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got.back().msg, KNL_MSG_PORT);
  EXPECT_EQ(got.back().l, 0);
  got.clear();
  startSim();
  ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got[0].msg, KNL_MSG_PORT);
  EXPECT_EQ(got[0].w, WPARAM(1));
  EXPECT_EQ(got[0].l, 1);
  got.clear();
  job(KNL_JOB_SEND_AWAIT, neuronRequest(KNL_REQ_IDENTITY, kNidA));
  EXPECT_EQ(nextEvent().programId(), "KOP30101");
}

TEST(BusOpen, APortWithoutADeviceDoesNotOpenAndItsServiceReportsIt) {
  TempDir dir;
  // COM5 is mapped to a path where nothing exists, so knl_OpenKernel returns 0. Starting the
  // service still posts a port report for port 5 with l of 0.
  qputenv("TELVAR_COM5", dir.path("none").toLocal8Bit());
  QObject owner;
  std::vector<Message> got;
  HWND hwnd = CreateWindowHandle(&owner, [&](UINT m, WPARAM w, LPARAM l) { got.push_back({m, w, l, {}}); });
  EXPECT_EQ(knl_OpenKernel(0, hwnd, 5), 0);
  knl_StartTRQJob(0, 0, KNL_JOB_START_SERVICE, 0, nullptr, 0);
  ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got[0].msg, KNL_MSG_PORT);
  EXPECT_EQ(got[0].w, WPARAM(5));
  EXPECT_EQ(got[0].l, 0);
  knl_StartTRQJob(0, 0, KNL_JOB_STOP_SERVICE, 0, nullptr, 0);
}

// lonsim replaces at its link and control paths only what an earlier simulator left there: any
// other file stays as it is, and the simulator does not start.
struct ForeignPathCase {
  // Name of the case in test names and failure output.
  const char* name;
  const char* option;  // --link or --control
  bool symlink;        // a link to a regular file instead of the file itself
};

void PrintTo(const ForeignPathCase& c, std::ostream* os) { *os << c.name; }

class LonsimPaths : public ::testing::TestWithParam<ForeignPathCase> {};

TEST_P(LonsimPaths, AreLeftAloneWhenTheyAreNoSimulatorsOwn) {
  const ForeignPathCase& c = GetParam();
  TempDir dir;
  dir.write("bus/a.mod", kModuleA);
  const QString file = dir.write("notes.txt", "not the simulator's\n");
  // The foreign file is either used directly or reached through a symbolic link in the same
  // folder.
  const QString path = c.symlink ? dir.path("to-notes") : file;
  if (c.symlink) {
    ASSERT_TRUE(QFile::link(file, path));
  }
  QStringList args{"--modules", dir.path("bus"), "--link", dir.path("com1"), "--control", dir.path("ctl")};
  // Points the option under test at the foreign path. The other option keeps its own path in dir.
  args[args.indexOf(c.option) + 1] = path;
  QProcess sim;
  sim.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  sim.start(QStringLiteral(LONSIM_PATH), args);
  ASSERT_TRUE(sim.waitForStarted(10000));
  // The simulator is expected to exit within 10 s. If it does not, it is killed, so the test does
  // not leave a process behind.
  const bool ended = sim.waitForFinished(10000);
  if (!ended) {
    sim.kill();
    sim.waitForFinished();
  }
  EXPECT_TRUE(ended);
  // Exit code 2, the foreign file's content unchanged, and a symbolic link still a link, or a file
  // still a file.
  EXPECT_EQ(sim.exitCode(), 2);
  EXPECT_EQ(dir.read("notes.txt"), "not the simulator's\n");
  EXPECT_EQ(QFileInfo(path).isSymLink(), c.symlink);
  // When it is the control path that is foreign, the simulator must not leave its com1 link
  // behind.
  EXPECT_FALSE(QFileInfo(dir.path("com1")).isSymLink() && c.option == QString("--control")) << "the link stayed";
}

INSTANTIATE_TEST_SUITE_P(Sim, LonsimPaths,
                         ::testing::Values(ForeignPathCase{"LinkOnAFile", "--link", false},
                                           ForeignPathCase{"ControlOnAFile", "--control", false},
                                           ForeignPathCase{"ControlOnALinkToAFile", "--control", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a terminal is a COM port: whatever else stands under the port's name is not opened, and
// nothing is written into it.
TEST(BusOpen, APathThatIsNoTerminalIsAPortThatDoesNotOpen) {
  TempDir dir;
  const QString file = dir.write("regular-file", "left alone\n");
  // A named pipe made with mode 0600. Both it and a regular file must be refused as ports.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path("fifo")).constData(), 0600), 0);
  for (const QString& path : {file, dir.path("fifo")}) {
    SCOPED_TRACE(path.toStdString());
    // Each path is mapped to COM6 in turn. The open returns 0, and the port report names port 6
    // with l of 0.
    qputenv("TELVAR_COM6", QFile::encodeName(path));
    QObject owner;
    std::vector<Message> got;
    HWND hwnd = CreateWindowHandle(&owner, [&](UINT m, WPARAM w, LPARAM l) { got.push_back({m, w, l, {}}); });
    EXPECT_EQ(knl_OpenKernel(0, hwnd, 6), 0);
    knl_StartTRQJob(0, 0, KNL_JOB_START_SERVICE, 0, nullptr, 0);
    const std::vector<uint8_t> query = neuronRequest(KNL_REQ_IDENTITY, kNidA);
    // An identity query is sent even though the port did not open. The unchanged regular file
    // checked after the loop shows its bytes were not written there.
    knl_StartTRQJob(0, 0, KNL_JOB_SEND_AWAIT, 0, query.data(), int32_t(query.size()));
    ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].msg, KNL_MSG_PORT);
    EXPECT_EQ(got[0].w, WPARAM(6));
    EXPECT_EQ(got[0].l, 0);
    knl_StartTRQJob(0, 0, KNL_JOB_STOP_SERVICE, 0, nullptr, 0);
    // Each round destroys its window handle. The next round creates its own handle with a fresh
    // got.
    DestroyWindowHandle(hwnd);
  }
  EXPECT_EQ(dir.read("regular-file"), "left alone\n");
}

}  // namespace
