// Module files and the simulator's answers, without a line.
#include <gtest/gtest.h>

#include "ambrel/Ambrel.h"
#include "FullDisk.h"
#include "ambrel/KernelBlock.h"
#include "LonBus.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <set>

namespace {

// name labels the case, text is parsed as a module file, and error must equal the message Parse
// returns.
struct BadFile {
  const char* name;
  const char* text;
  const char* error;
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class ModuleFileErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(ModuleFileErrors, AreRefusedWithTheLine) {
  QString error;
  EXPECT_FALSE(TVirtualModule::Parse(GetParam().text, &error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Sim, ModuleFileErrors,
    ::testing::Values(
        BadFile{"no_id", "program-id KOP30101\n", "line 0: no neuron-id"},
        BadFile{"no_program", "neuron-id 010203040506\n", "line 0: no program-id"},
        BadFile{"short_id", "neuron-id 0102030405\n", "line 1: neuron-id needs 12 hexadecimal digits"},
        BadFile{"signed_id", "neuron-id +10203040506\n", "line 1: neuron-id needs 12 hexadecimal digits"},
        BadFile{"not_hex_id", "neuron-id 0102030405G6\n", "line 1: neuron-id needs 12 hexadecimal digits"},
        BadFile{"long_program", "neuron-id 010203040506\nprogram-id KOP301011\n",
                "line 2: program-id needs 8 characters"},
        BadFile{"bad_byte", "neuron-id 010203040506\nprogram-id KOP30101\n0100: 01 XY\n",
                "line 3: bad byte \"XY\""},
        BadFile{"past_end", "neuron-id 010203040506\nprogram-id KOP30101\nFFFF: 01 02\n",
                "line 3: bytes past FFFF"},
        BadFile{"unknown", "colour red\n", "line 1: unknown entry \"colour\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Parses a file with comments, mixed-case hex and two memory lines. Then it formats and parses it
// again, and the neuron ID, program ID and memory must be the same.
TEST(ModuleFile, FormatAndParseKeepEverythingAndUnheldAddressesReadFF) {
  QString error;
  auto m = TVirtualModule::Parse("# c\nneuron-id 0a0B0c0D0e0F\nprogram-id PYR24101\n"
                                 "F000: 01 02 03 # note\nF010: 7E\n",
                                 &error);
  ASSERT_TRUE(m) << error.toStdString();
  EXPECT_EQ(m->NeuronIdHex(), "0A0B0C0D0E0F");
  // 0xF001 and 0xF002 hold 02 and 03. 0xF003 and 0xF004 are in no memory line, so they read FF.
  EXPECT_EQ(m->Read(0xF001, 4), QByteArray("\x02\x03\xFF\xFF", 4));
  for (int i = 0; i < 20; ++i) m->Memory[uint16_t(0x0100 + i)] = uint8_t(i);
  const auto again = TVirtualModule::Parse(m->Format(), &error);
  ASSERT_TRUE(again) << error.toStdString() << m->Format().constData();
  EXPECT_EQ(again->NeuronId, m->NeuronId);
  EXPECT_EQ(again->ProgramId, m->ProgramId);
  EXPECT_EQ(again->Memory, m->Memory);
}

// Drives the bus with frames and collects its answers.
class LonBusTest : public ::testing::Test {
 protected:
  LonBusTest() : lonBus(0, [this](std::vector<uint8_t> b, int) { sent.push_back(b); }) {
    QString error;
    auto m = TVirtualModule::Parse("neuron-id 010203040506\nprogram-id KOP30101\n0100: 11 22\n", &error);
    m->FilePath = dir.path("m.mod");
    lonBus.AddModule(std::move(*m));
  }

  // Frames a request the way the line carries it: the 16-bit kernel address, a job byte (41 unless
  // given), then the block, encoded as a request frame and fed to the bus.
  void request(std::vector<uint8_t> block, uint16_t address = 0, uint8_t job = 41) {
    std::vector<uint8_t> body;
    bus::PutU16(body, address);
    body.push_back(job);
    body.insert(body.end(), block.begin(), block.end());
    const auto bytes = bus::EncodeFrame(bus::kRequest, body);
    lonBus.Feed(bytes.data(), bytes.size());
  }

  static std::vector<uint8_t> memory(uint8_t sub, uint16_t addr, uint8_t count, std::vector<uint8_t> data = {}) {
    // The same neuron ID as the fixture's module, so these requests reach it.
    const uint8_t nid[] = {1, 2, 3, 4, 5, 6};
    std::vector<uint8_t> r(knl::kMemoryRequestSize, 0);
    knl::TRequestWriter fields(r.data());
    fields.SetCode(KNL_REQ_MEMORY);
    fields.SetNeuronId(nid, sizeof nid);
    fields.SetSubCommand(sub);
    fields.SetAddress(addr);
    fields.SetCount(count);
    fields.SetData(data.data(), data.size());
    return r;
  }

  std::vector<bus::Frame> answers() {
    std::vector<bus::Frame> out;
    bus::TFrameDecoder d;
    // A single decoder over all sent chunks in order, so a frame split across two sends still
    // decodes.
    for (const auto& b : sent) d.Feed(b.data(), b.size(), [&](const bus::Frame& f) { out.push_back(f); });
    return out;
  }

  TempDir dir;
  std::vector<std::vector<uint8_t>> sent;
  TLonBus lonBus;
};

TEST_F(LonBusTest, AFinishedWriteIsPersistedAndAnUnfinishedOneIsNot) {
  // A write alone leaves m.mod absent. The finish creates it with the written bytes. Neither
  // request sends an answer.
  request(memory(KNL_MEM_WRITE, 0x0100, 2, {0xAB, 0xCD}), 0, 40);
  EXPECT_FALSE(dir.exists("m.mod"));
  request(memory(KNL_MEM_FINISH, 0, 0), 0, 40);
  EXPECT_TRUE(dir.read("m.mod").contains("0100: AB CD"));
  EXPECT_TRUE(answers().empty());
}

TEST_F(LonBusTest, AFinishOnAFullDiskKeepsTheOldModuleFileAndSaysSo) {
  TFullDisk disk;
  RecordProperty("disk", disk.Mounted() ? "tmpfs" : "write seam");
  QStringList notes;
  // A bus of its own whose note callback collects what it reports. The module's file is saved on
  // the test disk before the disk is filled.
  TLonBus b(0, [](std::vector<uint8_t>, int) {}, [&](const QString& note) { notes << note; });
  TVirtualModule m = lonBus.Modules()[0];
  m.FilePath = disk.path("m.mod");
  ASSERT_TRUE(m.Save(nullptr));
  const QByteArray old = disk.read("m.mod");
  b.AddModule(m);
  disk.Fill();
  const auto feed = [&](const std::vector<uint8_t>& block) {
    // The two zero bytes are kernel address 0, followed by job 40, the same layout request()
    // builds.
    std::vector<uint8_t> body{0, 0, 40};
    body.insert(body.end(), block.begin(), block.end());
    const auto bytes = bus::EncodeFrame(bus::kRequest, body);
    b.Feed(bytes.data(), bytes.size());
  };
  feed(memory(KNL_MEM_WRITE, 0x0100, 2, {0xAB, 0xCD}));
  feed(memory(KNL_MEM_FINISH, 0, 0));
  // After the failed finish, the old file content stays and no other file is left on the disk. A
  // single note names the file and the ENOSPC text.
  EXPECT_EQ(disk.read("m.mod"), old);
  EXPECT_EQ(disk.files(), QStringList{"m.mod"});
  EXPECT_EQ(notes, QStringList{"cannot save " + m.FilePath + ": " + QString::fromLocal8Bit(std::strerror(ENOSPC))});
}

TEST_F(LonBusTest, ReadsOfACountOutsideOneToEightAreNotAnswered) {
  // Counts 0 and 9 bring nothing. The read of 2 is the one answer, and it carries the neuron ID
  // 1..6, then the count 2 and the two stored bytes 0x11 0x22.
  request(memory(KNL_MEM_READ, 0x0100, 0));
  request(memory(KNL_MEM_READ, 0x0100, 9));
  request(memory(KNL_MEM_READ, 0x0100, 2));
  const auto a = answers();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].body, (std::vector<uint8_t>{0x6D, 0x01, 1, 2, 3, 4, 5, 6, 0x00, 0x01, 2, 0x11, 0x22}));
}

TEST_F(LonBusTest, CommandsNameModulesByNeuronIdFileNameOrNumber) {
  // The hex neuron ID, the file's base name and the 1-based number all name the one module, and
  // each pin sends one answer frame. With one module, "pin 2" is refused.
  for (const char* name : {"010203040506", "m", "1"}) EXPECT_EQ(lonBus.Command(QString("pin ") + name), "ok");
  EXPECT_EQ(answers().size(), 3u);
  EXPECT_EQ(lonBus.Command("pin 2"), "error: no such module");
  EXPECT_TRUE(lonBus.Command("drop x").startsWith("error"));
  EXPECT_TRUE(lonBus.Command("bogus").startsWith("error: unknown command"));
}

TEST_F(LonBusTest, DelayedAnswersCarryTheirExtraDelay) {
  int extra = -1;
  // The send callback's second argument is the extra delay. After delay 250, the pin answer
  // carries 250.
  TLonBus b(0, [&](std::vector<uint8_t>, int ms) { extra = ms; });
  b.AddModule(lonBus.Modules()[0]);
  EXPECT_EQ(b.Command("delay 250"), "ok");
  EXPECT_EQ(b.Command("pin 1"), "ok");
  EXPECT_EQ(extra, 250);
}

}  // namespace

namespace {

// The demo bus: every file loads, Neuron IDs differ, and every module's type has its program file.
TEST(DemoBus, EveryModuleLoadsAndBelongsToATypeOfTheDemoProgramFolder) {
  // Every .mod file in the source tree's demo bus must load, and no neuron ID may repeat: a failed
  // set insert marks a duplicate. The first six characters of each program ID must name an
  // existing .lfs file in data/progfiles, and each module must hold some memory.
  const QDir bus(QStringLiteral(TELVAR_SOURCE_DIR "/data/bus"));
  const QStringList files = bus.entryList({"*.mod"}, QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  std::set<TVirtualModule::TNeuronId> ids;
  for (const QString& f : files) {
    QString error;
    const auto m = TVirtualModule::Load(bus.filePath(f), &error);
    ASSERT_TRUE(m) << f.toStdString() << ": " << error.toStdString();
    EXPECT_TRUE(ids.insert(m->NeuronId).second) << f.toStdString();
    const QString key = QString::fromLatin1(m->ProgramId.left(6));
    EXPECT_TRUE(QFile::exists(QStringLiteral(TELVAR_SOURCE_DIR "/data/progfiles/") + key + ".lfs"))
        << f.toStdString();
    EXPECT_FALSE(m->Memory.empty()) << f.toStdString();
  }
}

}  // namespace
