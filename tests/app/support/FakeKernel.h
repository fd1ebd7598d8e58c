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

#include "kernel/ComPort.h"
#include "kernel/KernelLibrary.h"

class TFakeKernel : public IKernelLibrary {
 public:
  struct Job {
    int32_t Address;
    int32_t Code;
    QByteArray Request;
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

  // A kernel event block as the library hands it over: at least 32 bytes, zero where unused.
  static QByteArray EventBlock(uint16_t code, const QByteArray& neuronId, int size = 32) {
    QByteArray block(std::max(size, 32), '\0');
    block[8] = char(code & 0xFF);
    block[9] = char(code >> 8);
    for (int i = 0; i < 6 && i < neuronId.size(); ++i) block[14 + i] = neuronId[i];
    return block;
  }
  // A read answer (16D hex) carrying these bytes from that address.
  static QByteArray ReadAnswer(const QByteArray& neuronId, uint16_t address, const QByteArray& data) {
    QByteArray block = EventBlock(0x16D, neuronId, 23 + int(data.size()));
    block[12] = char(address & 0xFF);
    block[13] = char(address >> 8);
    block[22] = char(data.size());
    for (int i = 0; i < data.size(); ++i) block[23 + i] = data[i];
    return block;
  }
  // An identity report (157 hex for a service pin, 15F hex for a query).
  static QByteArray IdentityReport(uint16_t code, const QByteArray& neuronId, const QByteArray& programId) {
    QByteArray block = EventBlock(code, neuronId);
    for (int i = 0; i < 8 && i < programId.size(); ++i) block[20 + i] = programId[i];
    return block;
  }

 private:
  void Serve(int32_t job, const QByteArray& request) {
    if (request.size() < 25 || uint8_t(request[0]) != 0x6C || uint8_t(request[1]) != 0x01) return;
    const QByteArray neuronId = request.mid(6, 6);
    auto it = Modules.find(neuronId);
    if (it == Modules.end()) return;
    const uint8_t sub = uint8_t(request[12]);
    const uint16_t address = uint16_t(uint8_t(request[13]) | (uint8_t(request[14]) << 8));
    const int count = std::min<int>(uint8_t(request[15]), 8);
    if (job == 40 && sub == 1) {
      for (int i = 0; i < count; ++i) (*it)[(address + i) & 0xFFFF] = request[17 + i];
    } else if (job == 41 && sub == 0) {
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
