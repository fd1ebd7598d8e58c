// Error information of the calling thread.
//
// The program and the control library each carry their own copy of this runtime. So that an error
// set inside the library reaches the program, every copy finds the slot through the process's
// global symbol table: the program exports TelvarComThreadErrorSlot (see CMakeLists.txt) and every
// later copy uses that one; a process whose executable does not export it keeps one slot per module.
#include <dlfcn.h>

#include <atomic>

#include "com/ComTypes.h"

extern "C" __attribute__((visibility("default"))) IErrorInfo** TelvarComThreadErrorSlot() {
  // Released when the thread ends.
  struct Holder {
    IErrorInfo* info = nullptr;
    ~Holder() {
      if (info) info->Release();
    }
  };
  static thread_local Holder holder;
  return &holder.info;
}

namespace {
IErrorInfo** Slot() {
  using SlotFunction = IErrorInfo** (*)();
  static const SlotFunction function = [] {
    void* found = dlsym(RTLD_DEFAULT, "TelvarComThreadErrorSlot");
    return found ? reinterpret_cast<SlotFunction>(found) : &TelvarComThreadErrorSlot;
  }();
  return function();
}

class TErrorInfo final : public IErrorInfo {
 public:
  TErrorInfo(const QString& description, const IID& iid, const QString& source)
      : description_(description), iid_(iid), source_(source) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IErrorInfo) {
      *object = static_cast<IErrorInfo*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) override {
    if (!guid) return E_POINTER;
    *guid = iid_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(BSTR* source) override { return Copy(source_, source); }
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) override {
    return Copy(description_, description);
  }
  HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* helpFile) override { return Copy({}, helpFile); }
  HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* helpContext) override {
    if (!helpContext) return E_POINTER;
    *helpContext = 0;
    return S_OK;
  }

 private:
  static HRESULT Copy(const QString& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = BstrFromQString(text);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  std::atomic<ULONG> refs_{1};
  QString description_;
  IID iid_;
  QString source_;
};
}  // namespace

HRESULT SetErrorInfo(DWORD /*reserved*/, IErrorInfo* info) {
  IErrorInfo** slot = Slot();
  if (info) info->AddRef();
  IErrorInfo* old = *slot;
  *slot = info;
  if (old) old->Release();
  return S_OK;
}

HRESULT GetErrorInfo(DWORD /*reserved*/, IErrorInfo** info) {
  if (!info) return E_POINTER;
  IErrorInfo** slot = Slot();
  *info = *slot;
  *slot = nullptr;
  return *info ? S_OK : S_FALSE;
}

HRESULT ReportError(HRESULT result, const QString& description, const IID& iid, const QString& source) {
  IErrorInfo* info = new TErrorInfo(description, iid, source);
  SetErrorInfo(0, info);
  info->Release();
  return result;
}

QString TakeErrorDescription() {
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK || !info) return {};
  BSTR text = nullptr;
  QString description;
  if (SUCCEEDED(info->GetDescription(&text))) description = QStringFromBstr(text);
  SysFreeString(text);
  info->Release();
  return description;
}
