#pragma once
// The class factory of the editor control.
#include "com/ComTypes.h"

class TActiveFormFactory final : public IClassFactory {
 public:
  // The library's one factory; it lives as long as the library.
  static TActiveFormFactory& Instance();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  TActiveFormFactory() = default;
};
