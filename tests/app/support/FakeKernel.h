#pragma once
// Stand-ins for the outside world of the main window: a kernel library that records every call and
// a COM port test with a chosen set of ports that open.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>

#include "ambrel/KernelBlock.h"
#include "kernel/ComPort.h"
#include "kernel/KernelLibrary.h"
#include "kernel/KernelRequests.h"

class TFakeKernel : public IKernelLibrary {
 public:
  struct Job {
    int32_t Address;
    int32_t Code;
    QByteArray Request;

    // The request's code (0 for a job without a request block) and the Neuron ID it goes to.
    uint16_t RequestCode() const { return HoldsHead() ? Fields().Code() : 0; }
    QByteArray NeuronId() const { return HoldsHead() ? Bytes(Fields().NeuronId(), knl::kNeuronIdSize) : QByteArray(); }
    bool HoldsHead() const { return size_t(Request.size()) >= knl::kRequestHeadSize; }
    // True for a memory request (16C hex) of that sub-command.
    bool IsMemory(uint8_t subCommand) const {
      return size_t(Request.size()) == knl::kMemoryRequestSize && Fields().Code() == kReqMemory &&
             Fields().SubCommand() == subCommand;
    }
    // The fields of the request; read only what its size holds.
    knl::TRequestReader Fields() const { return knl::TRequestReader(Request.constData()); }
    // The eight data positions of a memory request, and the bytes its count says it carries.
    QByteArray DataPositions() const { return Bytes(Fields().Data(), knl::kMemoryDataSize); }
    QByteArray Written() const { return DataPositions().left(Fields().Count()); }
  };
  int32_t OpenKernel(HWND window, int32_t comPort) override {
    Calls << QStringLiteral("open %1").arg(comPort);
    Window = window;
    return OpenResult;
  }
  void SetTmpFilePath(const QByteArray& folder) override { Calls << "path " + QString::fromUtf8(folder); }
  void SetComPort(uint8_t comPort) override { Calls << QStringLiteral("port %1").arg(comPort); }
  void StartTRQJob(int32_t kernelAddress, int32_t job, const QByteArray& request) override {
    Calls << QStringLiteral("job %1").arg(job);
    Jobs.append({kernelAddress, job, request});
    if (!Modules.isEmpty()) Serve(job, request);
  }

  int32_t OpenResult = 1;
  HWND Window = nullptr;
  QStringList Calls;
  QList<Job> Jobs;

  // Simulated modules: memory images (64 KiB, FF where nothing was put) by Neuron ID. Memory writes
  // (job 40, 16C sub-command 1) store their bytes; reads (job 41, sub-command 0) queue an answer 16D
  // in Pending. A module that is not here is not answered.
  QHash<QByteArray, QByteArray> Modules;
  void PutModule(const QByteArray& neuronId, uint16_t address, const QByteArray& bytes) {
    QByteArray& image = Modules[neuronId];
    if (image.isEmpty()) image = QByteArray(0x10000, '\xFF');
    for (int i = 0; i < bytes.size(); ++i) image[(address + i) & 0xFFFF] = bytes[i];
  }
  QByteArray ModuleBytes(const QByteArray& neuronId, uint16_t address, int size) const {
    const QByteArray image = Modules.value(neuronId);
    QByteArray out;
    for (int i = 0; i < size && !image.isEmpty(); ++i) out += image[(address + i) & 0xFFFF];
    return out;
  }

  // Kernel event blocks waiting for delivery, oldest first. With AnswerAtOnce every answer is
  // delivered before StartTRQJob returns; answers that arise during a delivery (the program sends
  // its next request from the handling of an answer) join the queue and follow in order, so the
  // stack does not grow with the number of chunks. Otherwise a test delivers them when it likes.
  QList<QByteArray> Pending;
  bool AnswerAtOnce = false;
  // Where answers go: the main window's handler of message 8014 hex.
  std::function<void(const void* block)> Deliver;

  // Delivers the oldest waiting answer; false when none waits.
  bool DeliverNext() {
    if (Pending.isEmpty() || !Deliver) return false;
    const QByteArray block = Pending.takeFirst();
    Deliver(block.constData());
    return true;
  }
  // Delivers until nothing waits, answers that arise meanwhile included.
  void DeliverAll() {
    if (delivering_) return;
    delivering_ = true;
    while (DeliverNext()) {
    }
    delivering_ = false;
  }

  // A kernel event block as the library hands it over: at least 32 bytes (and room for dataCount
  // bytes of a read answer), zero where unused.
  static QByteArray EventBlock(uint16_t code, const QByteArray& neuronId, size_t dataCount = 0) {
    QByteArray block(qsizetype(knl::EventBlockSize(dataCount)), '\0');
    knl::TEventWriter fields(block.data());
    fields.SetCode(code);
    fields.SetNeuronId(neuronId.constData(), size_t(neuronId.size()));
    return block;
  }
  // A read answer (16D hex) carrying these bytes from that address.
  static QByteArray ReadAnswer(const QByteArray& neuronId, uint16_t address, const QByteArray& data) {
    QByteArray block = EventBlock(kEvMemoryRead, neuronId, size_t(data.size()));
    knl::TEventWriter fields(block.data());
    fields.SetAddress(address);
    fields.SetData(data.constData(), uint8_t(data.size()));
    return block;
  }
  // An identity report (157 hex for a service pin, 15F hex for a query).
  static QByteArray IdentityReport(uint16_t code, const QByteArray& neuronId, const QByteArray& programId) {
    QByteArray block = EventBlock(code, neuronId);
    knl::TEventWriter(block.data()).SetProgramId(programId.constData(), size_t(programId.size()));
    return block;
  }
  // The end of a program transfer (7) with its status.
  static QByteArray TransferEnd(uint32_t status) {
    QByteArray block = EventBlock(kEvTransferEnd, {});
    knl::TEventWriter(block.data()).SetTransferStatus(status);
    return block;
  }
  // The answers to a programming check (160 hex) and to its confirmation (16F hex).
  static QByteArray CheckAnswer(const QByteArray& neuronId, uint8_t result) {
    QByteArray block = EventBlock(kEvProgramCheck, neuronId);
    knl::TEventWriter(block.data()).SetResult160(result);
    return block;
  }
  static QByteArray DoneAnswer(const QByteArray& neuronId, uint8_t result) {
    QByteArray block = EventBlock(kEvProgramDone, neuronId);
    knl::TEventWriter(block.data()).SetResult16F(result);
    return block;
  }

 private:
  static QByteArray Bytes(const uint8_t* bytes, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
  }
  void Serve(int32_t job, const QByteArray& request) {
    if (size_t(request.size()) < knl::kMemoryRequestSize) return;
    const knl::TRequestReader fields(request.constData());
    if (fields.Code() != kReqMemory) return;
    const QByteArray neuronId = Bytes(fields.NeuronId(), knl::kNeuronIdSize);
    auto it = Modules.find(neuronId);
    if (it == Modules.end()) return;
    const uint8_t sub = fields.SubCommand();
    const uint16_t address = fields.Address();
    const int count = std::min<int>(fields.Count(), int(knl::kMemoryDataSize));
    if (job == kJobSend && sub == kMemWrite) {
      for (int i = 0; i < count; ++i) (*it)[(address + i) & 0xFFFF] = char(fields.Data()[i]);
    } else if (job == kJobSendAwait && sub == kMemRead) {
      Pending.append(ReadAnswer(neuronId, address, ModuleBytes(neuronId, address, count)));
      if (AnswerAtOnce) DeliverAll();
    }
  }
  bool delivering_ = false;
};

class TFakePortTester : public IComPortTester {
 public:
  explicit TFakePortTester(QSet<int> openable = {1}) : Openable(std::move(openable)) {}
  bool TryOpen(int port) override {
    Tried << port;
    return Openable.contains(port);
  }
  QSet<int> Openable;
  QList<int> Tried;
};
