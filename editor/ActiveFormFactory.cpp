// The class factory of the editor control.
#include "ActiveFormFactory.h"

#include <exception>
#include <new>

#include "AF_TRXEdit_TLB.h"
#include "ActiveForm_TRXEditImpl.h"
#include "ServerCount.h"

// The function-local static is built on the first call and lives until the library unloads, which
// is why AddRef and Release below never free it.
TActiveFormFactory& TActiveFormFactory::Instance() {
  static TActiveFormFactory factory;
  return factory;
}

// Only IUnknown and IClassFactory are answered, both with the same IClassFactory pointer; no
// AddRef is taken because the counts are fixed.
HRESULT TActiveFormFactory::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IClassFactory) {
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// The factory is not freed; references to it do not keep the library in use, locks do.
ULONG TActiveFormFactory::AddRef() { return 2; }
ULONG TActiveFormFactory::Release() { return 1; }

// Aggregation is refused. On success QueryInterface adds the caller's reference, and the Release
// that follows drops the creation's own, so a failed QueryInterface leaves nothing behind.
HRESULT TActiveFormFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  try {
    TActiveForm_TRXEdit* control = new TActiveForm_TRXEdit();
    const HRESULT hr = control->QueryInterface(iid, object);
    control->Release();
    return hr;
  } catch (const std::bad_alloc&) {
    return ReportError(E_OUTOFMEMORY, QStringLiteral("Out of memory"), IID_IClassFactory);
  } catch (const std::exception& e) {
    return ReportError(E_UNEXPECTED, QString::fromLocal8Bit(e.what()), IID_IClassFactory);
  }
}

// Forwards the host's lock or unlock to the server count, which decides whether the library may
// unload; the answer is always S_OK.
HRESULT TActiveFormFactory::LockServer(BOOL lock) {
  ServerLocked(lock != 0);
  return S_OK;
}
