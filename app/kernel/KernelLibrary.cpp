/*
 * Forwards the four interface calls to the library's knl_ functions, passing 0 for the leading
 * argument of each call and for StartTRQJob's fourth. AmbrelLibrary returns one function-local
 * static instance, which is created on its first call.
 */
#include "kernel/KernelLibrary.h"

#include "ambrel/Ambrel.h"

namespace {
class TAmbrelLibrary final : public IKernelLibrary {
 public:
  int32_t OpenKernel(HWND window, int32_t comPort) override { return knl_OpenKernel(0, window, comPort); }
  void SetTmpFilePath(const QByteArray& folder) override { knl_SetTmpFilePath(folder.constData()); }
  // knl_SetComPort takes the port by pointer, which points at this call's own copy of the
  // parameter.
  void SetComPort(uint8_t comPort) override { knl_SetComPort(&comPort); }
  void StartTRQJob(int32_t kernelAddress, int32_t job, const QByteArray& request) override {
    // An empty request goes to the library as a null pointer with length 0.
    knl_StartTRQJob(0, kernelAddress, job, 0, request.isEmpty() ? nullptr : request.constData(),
                    int32_t(request.size()));
  }
};
}  // namespace

IKernelLibrary& AmbrelLibrary() {
  static TAmbrelLibrary library;
  return library;
}
