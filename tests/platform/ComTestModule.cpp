// A library for the runtime tests: it carries its own copy of the COM runtime, as the control
// library does, and is no in-process server (it has no DllGetClassObject).
#include "com/ComTypes.h"

extern "C" __attribute__((visibility("default"))) HRESULT TelvarTestReportError(const char16_t* text) {
  return ReportError(E_UNEXPECTED, QString::fromUtf16(text));
}
