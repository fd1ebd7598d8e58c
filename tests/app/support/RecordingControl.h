#pragma once
// A stand-in in front of a real editor control: it forwards every member of the dual interface to
// the control and records the calls the host makes, in order, e.g. "Editor_Supported TST01",
// "Editor_Activate TST01", "Editor_InitializeDataBin 2", "put 221" (a property put by DISPID).
// A member named in FailOn fails with E_FAIL instead of reaching the control.
// Editor_Supported answers true for the codes in AlsoServes too.
#include <QStringList>
#include <atomic>

#include "AF_TRXEdit_TLB.h"

class TRecordingControl final : public IActiveForm_TRXEdit {
 public:
  explicit TRecordingControl(IUnknown* control) {
    control->QueryInterface(IID_IActiveForm_TRXEdit, reinterpret_cast<void**>(&real_));
  }

  // Entries come in call order. Dispatch calls appear as "get N" or "put N", the macro members
  // under their bare name, and the Editor_ members with their argument.
  QStringList Calls;
  // For Invoke this is compared with the whole entry, such as "put 221". For the other members it
  // is compared with the bare member name, so "Editor_Activate" fails for every type code.
  QString FailOn;
  // Type codes that Editor_Supported answers true for, besides those the control serves.
  QStringList AlsoServes;
  // Matches by prefix. With Calls {"Editor_Supported TST01", "Editor_Activate TST01",
  // "Editor_Supported TST02"}, Count("Editor_Supported") is 2.
  int Count(const QString& prefix) const {
    int n = 0;
    for (const QString& c : Calls) n += c.startsWith(prefix) ? 1 : 0;
    return n;
  }

  // IUnknown: the control's other interfaces (its window, its events) come from the control.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IActiveForm_TRXEdit) {
      *object = static_cast<IActiveForm_TRXEdit*>(this);
      AddRef();
      return S_OK;
    }
    // A pointer got here is the control's own, so calls through it are not recorded.
    return real_->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) {
      real_->Release();
      delete this;
    }
    // left is a local copy, so returning it after delete this touches no member.
    return left;
  }
  // IDispatch: properties are recorded as "get <dispid>" and "put <dispid>".
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* c) override { return real_->GetTypeInfoCount(c); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override { return real_->GetTypeInfo(i, l, t); }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l, DISPID* d) override {
    return real_->GetIDsOfNames(r, n, c, l, d);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID r, LCID l, WORD flags, DISPPARAMS* p, VARIANT* v, EXCEPINFO* e,
                                   UINT* a) override {
    // Any flags without DISPATCH_PROPERTYPUT, method calls included, are logged as "get".
    const QString name = QStringLiteral("%1 %2").arg(flags & DISPATCH_PROPERTYPUT ? "put" : "get").arg(id);
    Calls << name;
    // The call is logged before it fails, so a failed call still shows in Calls.
    if (name == FailOn) return E_FAIL;
    return real_->Invoke(id, r, l, flags, p, v, e, a);
  }

// Each one-argument member logs its name and then either fails or forwards.
#define TELVAR_FORWARD(name, T)                                  \
  HRESULT STDMETHODCALLTYPE name(T value) override {             \
    Calls << QStringLiteral(#name);                              \
    return FailOn == QStringLiteral(#name) ? E_FAIL : real_->name(value); \
  }
  TELVAR_FORWARD(get_Visible, VARIANT_BOOL*)
  TELVAR_FORWARD(put_Visible, VARIANT_BOOL)
  TELVAR_FORWARD(get_AutoScroll, VARIANT_BOOL*)
  TELVAR_FORWARD(put_AutoScroll, VARIANT_BOOL)
  TELVAR_FORWARD(get_AutoSize, VARIANT_BOOL*)
  TELVAR_FORWARD(put_AutoSize, VARIANT_BOOL)
  TELVAR_FORWARD(get_AxBorderStyle, TxActiveFormBorderStyle*)
  TELVAR_FORWARD(put_AxBorderStyle, TxActiveFormBorderStyle)
  TELVAR_FORWARD(get_Caption, BSTR*)
  TELVAR_FORWARD(put_Caption, BSTR)
  TELVAR_FORWARD(get_Color, OLE_COLOR*)
  TELVAR_FORWARD(put_Color, OLE_COLOR)
  TELVAR_FORWARD(get_Font, IFontDisp**)
  TELVAR_FORWARD(put_Font, IFontDisp*)
  TELVAR_FORWARD(putref_Font, IFontDisp*)
  TELVAR_FORWARD(get_KeyPreview, VARIANT_BOOL*)
  TELVAR_FORWARD(put_KeyPreview, VARIANT_BOOL)
  TELVAR_FORWARD(get_PixelsPerInch, LONG*)
  TELVAR_FORWARD(put_PixelsPerInch, LONG)
  TELVAR_FORWARD(get_PrintScale, TxPrintScale*)
  TELVAR_FORWARD(put_PrintScale, TxPrintScale)
  TELVAR_FORWARD(get_Scaled, VARIANT_BOOL*)
  TELVAR_FORWARD(put_Scaled, VARIANT_BOOL)
  TELVAR_FORWARD(get_Active, VARIANT_BOOL*)
  TELVAR_FORWARD(get_DropTarget, VARIANT_BOOL*)
  TELVAR_FORWARD(put_DropTarget, VARIANT_BOOL)
  TELVAR_FORWARD(get_HelpFile, BSTR*)
  TELVAR_FORWARD(put_HelpFile, BSTR)
  TELVAR_FORWARD(get_ScreenSnap, VARIANT_BOOL*)
  TELVAR_FORWARD(put_ScreenSnap, VARIANT_BOOL)
  TELVAR_FORWARD(get_SnapBuffer, LONG*)
  TELVAR_FORWARD(put_SnapBuffer, LONG)
  TELVAR_FORWARD(get_DoubleBuffered, VARIANT_BOOL*)
  TELVAR_FORWARD(put_DoubleBuffered, VARIANT_BOOL)
  TELVAR_FORWARD(get_AlignDisabled, VARIANT_BOOL*)
  TELVAR_FORWARD(get_VisibleDockClientCount, LONG*)
  TELVAR_FORWARD(get_Enabled, VARIANT_BOOL*)
  TELVAR_FORWARD(put_Enabled, VARIANT_BOOL)
  TELVAR_FORWARD(Editor_InitializeData, BSTR)
  TELVAR_FORWARD(get_LanguageId, signed char*)
  TELVAR_FORWARD(put_LanguageId, signed char)
  TELVAR_FORWARD(get_FloorTextVisible, VARIANT_BOOL*)
  TELVAR_FORWARD(put_FloorTextVisible, VARIANT_BOOL)
  TELVAR_FORWARD(get_FloorText, BSTR*)
  TELVAR_FORWARD(put_FloorText, BSTR)
  TELVAR_FORWARD(get_SupportedEditors, BSTR*)
#undef TELVAR_FORWARD

  HRESULT STDMETHODCALLTYPE Editor_Activate(BSTR id) override {
    Calls << "Editor_Activate " + QStringFromBstr(id);
    return FailOn == "Editor_Activate" ? E_FAIL : real_->Editor_Activate(id);
  }
  HRESULT STDMETHODCALLTYPE Editor_InitializeDataBin(char* data, LONG count) override {
    // Only the byte count is logged, not the bytes.
    Calls << QStringLiteral("Editor_InitializeDataBin %1").arg(count);
    return FailOn == "Editor_InitializeDataBin" ? E_FAIL : real_->Editor_InitializeDataBin(data, count);
  }
  HRESULT STDMETHODCALLTYPE Editor_Supported(BSTR id, VARIANT_BOOL* support) override {
    Calls << "Editor_Supported " + QStringFromBstr(id);
    // FailOn is checked first, so it wins over AlsoServes.
    if (FailOn == "Editor_Supported") return E_FAIL;
    // A null support pointer skips AlsoServes and goes straight to the control.
    if (support && AlsoServes.contains(QStringFromBstr(id))) {
      *support = VARIANT_TRUE;
      return S_OK;
    }
    return real_->Editor_Supported(id, support);
  }
  HRESULT STDMETHODCALLTYPE Editor_InitializeDefaultData() override {
    Calls << QStringLiteral("Editor_InitializeDefaultData");
    return real_->Editor_InitializeDefaultData();
  }

 private:
  // With a private destructor the object can only be ended through Release, and no instance can
  // live on the stack.
  ~TRecordingControl() = default;
  IActiveForm_TRXEdit* real_ = nullptr;
  // The count starts at 1, so the creator owns the first reference and must Release it once.
  std::atomic<ULONG> refs_{1};
};
