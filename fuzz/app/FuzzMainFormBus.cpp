// Sequences of bus events through the main window's identification and read roads: the fuzzer
// plays the kernel library, which answers read requests in time, late, twice or not at all, makes
// up answers of its own, reports service pins, and lets the read's time-out fire. Modules hold known
// memory images, and every answer carries the bytes that really stand at its address.
//
// What must hold after every event: no crash; a module node holds at most the bytes of its type's
// blocks, and always bytes in the order of those blocks from their start (a prefix of what the
// module holds there); a read that completes holds exactly the module's bytes of every block.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FakeKernel.h"
#include "FuzzApplication.h"
#include "MainForm.h"
#include "MessageRecorder.h"
#include "ProgramEntry.h"
#include "readwrite/ModuleReadWrite.h"
#include "Timing.h"
#include "trees/ModuleTree.h"

namespace {

struct TModuleDef {
  QByteArray NeuronId;
  const char* ProgramId;
  std::vector<std::pair<uint16_t, int>> Blocks;  // as the catalogue below gives them
};

// One block of 20, two blocks out of address order, one short block, and a type without blocks.
const std::vector<TModuleDef>& Modules() {
  static const std::vector<TModuleDef> modules = {
      {QByteArray::fromHex("0102030405A6"), "FZA00101", {{0x0100, 20}}},
      {QByteArray::fromHex("0B0B0B0B0B0B"), "FZB00101", {{0x0200, 12}, {0x0100, 8}}},
      {QByteArray::fromHex("05A100081828"), "FZC00101", {{0x000A, 3}}},
      {QByteArray::fromHex("0F0E0D0C0B0A"), "FZD00101", {}},
  };
  return modules;
}

constexpr double kUntouched = 1.0;  // the read date every node gets before each event

struct TFixture {
  TFakeKernel Kernel;
  TFakePortTester Ports{{1}};
  TMessageRecorder Recorder;
  std::unique_ptr<TMainForm> Form;
  // The road's timers, found by their names: the input decides when they fire.
  QTimer* ReadLonTimeout = nullptr;
  QTimer* EnableSVC = nullptr;
  // The road's Finished since the step began.
  int Finished = 0;
};

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(path.section('/', 0, -2));
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The memory image of a module: 64 KiB that differ from address to address and between modules.
const QByteArray& Image(int module) {
  static const std::vector<QByteArray> images = [] {
    std::vector<QByteArray> out;
    for (int m = 0; m < 4; ++m) {
      QByteArray image(0x10000, '\0');
      for (int i = 0; i < image.size(); ++i) image[i] = char((i * 7 + m * 59) & 0xFF);
      out.push_back(image);
    }
    return out;
  }();
  return images[size_t(module)];
}

TFixture& Fixture() {
  EnsureFuzzApplication();
  static TFixture* fixture = [] {
    // The program folder and the class registry go with the process (the fixture stays).
    static QTemporaryDir programFolder;
    auto* f = new TFixture;
    const QString folder = programFolder.path() + '/';
    qputenv("TELVAR_COM_REGISTRY", QFile::encodeName(folder + "com-registry.ini"));
    // The control's KOW03 frame reads its template files from the built program folder.
    if (qEnvironmentVariableIsEmpty("TELVAR_PROGRAM_FOLDER")) qputenv("TELVAR_PROGRAM_FOLDER", TELVAR_PROGRAM_DIR "/");
    Timing::Scale() = 0.001;  // the splash window
    const QString control = QStringLiteral(TELVAR_PROGRAM_DIR "/") + kControlLibrary;
    if (!RegisterControlLibrary(control)) std::abort();
    QByteArray settings = "[DEFAULT]\r\n"
                          "[FZA001]\r\nNAME_DE=A\r\nDATAADDR=$0100\r\nDATASIZE=20\r\n"
                          "[FZB001]\r\nNAME_DE=B\r\nDATAADDR=$0200,$0100\r\nDATASIZE=12,8\r\n"
                          "[FZC001]\r\nNAME_DE=C\r\nDATAADDR=10\r\nDATASIZE=3\r\n"
                          "[FZD001]\r\nNAME_DE=D\r\n";
    for (const char* key : {"FZA001", "FZB001", "FZC001", "FZD001"}) {
      WriteFile(folder + "progfiles/" + key + ".ini", QByteArray("[") + key + "]\r\n");
      WriteFile(folder + "progfiles/" + key + ".lfs", "program");
    }
    WriteFile(folder + "progfiles/TelvarCenter.ini", settings);
    QString error;
    TMainFormServices services{&f->Kernel, &f->Ports, control};
    services.Pause = [](int) {};
    f->Form = TMainForm::Create(folder, "DE", &error, services);
    if (!f->Form) std::abort();
    f->Kernel.Deliver = [f](const void* block) { f->Form->OnKernelEvent(block); };
    f->ReadLonTimeout = f->Form->ReadWrite()->findChild<QTimer*>("ReadLonTimeout");
    f->EnableSVC = f->Form->ReadWrite()->findChild<QTimer*>("EnableSVC");
    if (!f->ReadLonTimeout || !f->EnableSVC) std::abort();
    // The road says it is idle only when it is.
    QObject::connect(f->Form->ReadWrite(), &TModuleReadWrite::Finished, [f] {
      if (!f->Form->ReadWrite()->Idle()) std::abort();
      ++f->Finished;
    });
    return f;
  }();
  return *fixture;
}

// What a module holds at its type's blocks, in catalogue order.
QByteArray Expected(const TFakeKernel& kernel, const TModuleDef& m) {
  QByteArray out;
  for (const auto& [address, size] : m.Blocks) out += kernel.ModuleBytes(m.NeuronId, address, size);
  return out;
}

void Check(TFixture& f) {
  for (const TModuleDef& m : Modules()) {
    const TTreeNode* node = FindNode_NeuronId(*f.Form->ModuleModel(), m.NeuronId);
    if (!node) continue;
    const QByteArray expected = Expected(f.Kernel, m);
    const QByteArray& data = node->Record.Data;
    if (!expected.startsWith(data)) std::abort();  // bytes it did not ask for, or beyond its blocks
    // A read that completed during this event: all of it, exactly.
    if (node->Record.ReadDate != kUntouched && !data.isEmpty() && data != expected) std::abort();
  }
}

class TReader {
 public:
  TReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

// The main window is built before the first input, outside the time each input may take.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fixture();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFixture& f = Fixture();
  TMainForm& form = *f.Form;
  TFakeKernel& kernel = f.Kernel;

  // A fresh start for every input.
  TModuleReadWrite& road = *form.ReadWrite();
  form.ModuleModel()->Clear();
  road.Reset();
  kernel.Pending.clear();
  kernel.Modules.clear();
  for (int i = 0; i < int(Modules().size()); ++i) kernel.Modules[Modules()[size_t(i)].NeuronId] = Image(i);
  f.Recorder.messages.clear();
  f.Recorder.errors.clear();

  TReader in(data, size);
  for (int step = 0; step < 64 && !in.AtEnd(); ++step) {
    kernel.Jobs.clear();
    kernel.Calls.clear();
    for (const TModuleDef& m : Modules())
      if (TTreeNode* node = FindNode_NeuronId(*form.ModuleModel(), m.NeuronId)) node->Record.ReadDate = kUntouched;

    const bool wasIdle = road.Idle();
    f.Finished = 0;
    const uint8_t op = in.Byte();
    const TModuleDef& m = Modules()[in.Byte() % Modules().size()];
    TTreeNode* node = FindNode_NeuronId(*form.ModuleModel(), m.NeuronId);
    switch (op % 10) {
      case 0: {  // a service pin, or the answer to an identity query
        const QByteArray report =
            TFakeKernel::IdentityReport(op & 0x10 ? kEvServicePin : kEvIdentity, m.NeuronId, m.ProgramId);
        form.OnKernelEvent(report.constData());
        break;
      }
      case 1:  // the answer that waits longest arrives
        kernel.DeliverNext();
        break;
      case 2:  // it is lost
        if (!kernel.Pending.isEmpty()) kernel.Pending.removeFirst();
        break;
      case 3:  // it arrives twice
        if (!kernel.Pending.isEmpty()) {
          const QByteArray copy = kernel.Pending.first();
          form.OnKernelEvent(copy.constData());
        }
        break;
      case 4: {  // an answer nobody asked for, with the bytes that stand at its address
        const uint16_t address = uint16_t(in.Byte() | (in.Byte() << 8));
        const int count = in.Byte() % 10;
        const QByteArray answer = TFakeKernel::ReadAnswer(m.NeuronId, address, kernel.ModuleBytes(m.NeuronId, address, count));
        form.OnKernelEvent(answer.constData());
        break;
      }
      case 5:  // the read's time-out fires
        if (f.ReadLonTimeout->isActive()) road.ReadLonTimeoutTimer();
        break;
      case 6:  // the identification's pause ends
        if (f.EnableSVC->isActive()) road.EnableSVCTimer();
        break;
      case 7:  // "Daten lesen"
        if (node) road.StartRead(node);
        break;
      case 8:  // "Daten schreiben"
        if (node) road.Write(node);
        break;
      case 9:  // the node is deleted
        if (node) form.ModuleModel()->DeleteNode(node);
        break;
    }
    Check(f);
    // One Finished at most per step, and one whenever the step left the road idle after it ran.
    if (f.Finished > 1 || (!wasIdle && road.Idle() && f.Finished != 1)) std::abort();
    if (road.ReadRemaining() < 0 || road.BlockIndex() < 0 || road.BlockIndex() > 10) std::abort();
  }
  return 0;
}
