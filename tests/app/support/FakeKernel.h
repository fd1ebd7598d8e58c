#pragma once
// Stand-ins for the outside world of the main window: a kernel library that records every call and
// a COM port test with a chosen set of ports that open.
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include "ComPort.h"
#include "KernelLibrary.h"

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
  }

  int32_t OpenResult = 1;
  HWND Window = nullptr;
  QStringList Calls;
  QList<Job> Jobs;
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
