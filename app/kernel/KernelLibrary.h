#pragma once
// The program's side of the communication kernel library: the four functions it calls. The main
// window talks to the library only through this interface, so tests can record the calls.
#include <QByteArray>
#include <cstdint>

#include "win/WinTypes.h"

class IKernelLibrary {
 public:
  virtual ~IKernelLibrary() = default;
  // Non-zero when the kernel opened on the port; its messages then go to `window`.
  virtual int32_t OpenKernel(HWND window, int32_t comPort) = 0;
  // The folder (ending in a separator) in which the library finds "lonapb.lfs".
  virtual void SetTmpFilePath(const QByteArray& folder) = 0;
  // The port the next job 38 uses.
  virtual void SetComPort(uint8_t comPort) = 0;
  // Starts a job; returns at once. The library copies the request before it returns.
  virtual void StartTRQJob(int32_t kernelAddress, int32_t job, const QByteArray& request) = 0;
};

// The library libAmbrel.so, which the program is linked with.
IKernelLibrary& AmbrelLibrary();
