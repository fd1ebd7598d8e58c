#pragma once
// The editor control's type library, shared by the program and the control library: identities,
// enumerations, the dual interface IActiveForm_TRXEdit, the event interface and, for the host, the
// wrapper class AF_TRXEdit_TLB::TActiveForm_TRXEdit.
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

#include "com/ComRuntime.h"
#include "com/ComTypes.h"

class QWidget;

// {A8E23EA0-176E-4948-88D8-2EF98E03B8F3}
inline constexpr GUID LIBID_AF_TRXEdit = {
    0xA8E23EA0, 0x176E, 0x4948, {0x88, 0xD8, 0x2E, 0xF9, 0x8E, 0x03, 0xB8, 0xF3}};
// {38A4644A-716C-41CC-9313-34D5A15231FE}
inline constexpr IID IID_IActiveForm_TRXEdit = {
    0x38A4644A, 0x716C, 0x41CC, {0x93, 0x13, 0x34, 0xD5, 0xA1, 0x52, 0x31, 0xFE}};
// {51ABC1C7-2185-4C0D-BF71-62AE69FDCEF4}
inline constexpr IID DIID_IActiveForm_TRXEditEvents = {
    0x51ABC1C7, 0x2185, 0x4C0D, {0xBF, 0x71, 0x62, 0xAE, 0x69, 0xFD, 0xCE, 0xF4}};
// {96A7CE2C-9148-47C8-A15C-0C37E1F3550F}
inline constexpr CLSID CLSID_ActiveForm_TRXEdit = {
    0x96A7CE2C, 0x9148, 0x47C8, {0xA1, 0x5C, 0x0C, 0x37, 0xE1, 0xF3, 0x55, 0x0F}};

// The program identifier the control registers under.
inline constexpr char16_t ProgID_ActiveForm_TRXEdit[] = u"AF_TRXEdit.ActiveForm_TRXEdit";

// {D1AB07DE-25C5-485C-ACF9-1EA9964BF0EB}
inline constexpr IID IID_IQtWidgetHost = {
    0xD1AB07DE, 0x25C5, 0x485C, {0xAC, 0xF9, 0x1E, 0xA9, 0x96, 0x4B, 0xF0, 0xEB}};

// Hands a control's window to its host, which embeds it (sets its parent) in its own window.
// The control creates the window on the first call, which must come from the thread of the
// running QApplication (E_UNEXPECTED otherwise). The window stays the control's: it is deleted
// when the control's last reference is released, unless its host has deleted it before.
struct IQtWidgetHost : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetWidget(QWidget** widget) = 0;

 protected:
  ~IQtWidgetHost() = default;
};

// ---------------------------------------------------------------------------------------------
// Types of the type library

using OLE_COLOR = DWORD;  // 0x00BBGGRR, or 0x80000000 | a system colour index

enum TxActiveFormBorderStyle : LONG { afbNone = 0, afbSingle = 1, afbSunken = 2, afbRaised = 3 };
enum TxPrintScale : LONG { poNone = 0, poProportional = 1, poPrintToFit = 2 };
enum TxMouseButton : LONG { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// The standard OLE font interface (a dispatch interface).
// {BEF6E003-A874-101A-8BBA-00AA00300CAB}
inline constexpr IID IID_IFontDisp = {0xBEF6E003, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
struct IFontDisp : IDispatch {
 protected:
  ~IFontDisp() = default;
};
// Dispatch identifiers of the OLE font's properties.
inline constexpr DISPID DISPID_FONT_NAME = 0;
inline constexpr DISPID DISPID_FONT_SIZE = 2;
inline constexpr DISPID DISPID_FONT_BOLD = 3;
inline constexpr DISPID DISPID_FONT_ITALIC = 4;
inline constexpr DISPID DISPID_FONT_UNDER = 5;
inline constexpr DISPID DISPID_FONT_STRIKE = 6;
inline constexpr DISPID DISPID_FONT_WEIGHT = 7;

// ---------------------------------------------------------------------------------------------
// Dispatch identifiers of IActiveForm_TRXEdit
inline constexpr DISPID DISPID_Visible = 201;
inline constexpr DISPID DISPID_AutoScroll = 202;
inline constexpr DISPID DISPID_AutoSize = 203;
inline constexpr DISPID DISPID_AxBorderStyle = 204;
inline constexpr DISPID DISPID_Caption = -518;
inline constexpr DISPID DISPID_Color = -501;
inline constexpr DISPID DISPID_Font = -512;
inline constexpr DISPID DISPID_KeyPreview = 205;
inline constexpr DISPID DISPID_PixelsPerInch = 206;
inline constexpr DISPID DISPID_PrintScale = 207;
inline constexpr DISPID DISPID_Scaled = 208;
inline constexpr DISPID DISPID_Active = 209;
inline constexpr DISPID DISPID_DropTarget = 210;
inline constexpr DISPID DISPID_HelpFile = 211;
inline constexpr DISPID DISPID_ScreenSnap = 212;
inline constexpr DISPID DISPID_SnapBuffer = 213;
inline constexpr DISPID DISPID_DoubleBuffered = 214;
inline constexpr DISPID DISPID_AlignDisabled = 215;
inline constexpr DISPID DISPID_VisibleDockClientCount = 216;
inline constexpr DISPID DISPID_Enabled = -514;
inline constexpr DISPID DISPID_Editor_Activate = 217;
inline constexpr DISPID DISPID_Editor_InitializeData = 218;
inline constexpr DISPID DISPID_LanguageId = 219;
inline constexpr DISPID DISPID_Editor_InitializeDataBin = 220;
inline constexpr DISPID DISPID_FloorTextVisible = 221;
inline constexpr DISPID DISPID_FloorText = 222;
inline constexpr DISPID DISPID_Editor_Supported = 223;
inline constexpr DISPID DISPID_SupportedEditors = 224;
inline constexpr DISPID DISPID_Editor_InitializeDefaultData = 225;

// Dispatch identifiers of IActiveForm_TRXEditEvents
inline constexpr DISPID DISPID_OnActivate = 201;
inline constexpr DISPID DISPID_OnClick = 202;
inline constexpr DISPID DISPID_OnCreate = 203;
inline constexpr DISPID DISPID_OnDblClick = 204;
inline constexpr DISPID DISPID_OnDestroy = 205;
inline constexpr DISPID DISPID_OnDeactivate = 206;
inline constexpr DISPID DISPID_OnKeyPress = 207;
inline constexpr DISPID DISPID_OnPaint = 208;
inline constexpr DISPID DISPID_OnHexData = 209;

// ---------------------------------------------------------------------------------------------
// The control's dual interface. Its function table continues after the seven entries of IDispatch;
// a property's get precedes its put. Every member returns a result code and never throws.
struct IActiveForm_TRXEdit : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AutoScroll(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AutoScroll(VARIANT_BOOL Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AutoSize(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AutoSize(VARIANT_BOOL Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AxBorderStyle(TxActiveFormBorderStyle* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AxBorderStyle(TxActiveFormBorderStyle Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Caption(BSTR Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Color(OLE_COLOR* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Color(OLE_COLOR Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Font(IFontDisp* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_KeyPreview(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_KeyPreview(VARIANT_BOOL Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PixelsPerInch(LONG* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PixelsPerInch(LONG Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PrintScale(TxPrintScale* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PrintScale(TxPrintScale Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Scaled(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Scaled(VARIANT_BOOL Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Active(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DropTarget(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DropTarget(VARIANT_BOOL Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HelpFile(BSTR* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HelpFile(BSTR Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ScreenSnap(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ScreenSnap(VARIANT_BOOL Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SnapBuffer(LONG* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SnapBuffer(LONG Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DoubleBuffered(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DoubleBuffered(VARIANT_BOOL Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AlignDisabled(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VisibleDockClientCount(LONG* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Editor_Activate(BSTR id) = 0;
  virtual HRESULT STDMETHODCALLTYPE Editor_InitializeData(BSTR HexStr) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LanguageId(signed char* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LanguageId(signed char Value) = 0;
  // The bytes are used as given, zero bytes included; the control never keeps the pointer.
  virtual HRESULT STDMETHODCALLTYPE Editor_InitializeDataBin(char* Data, LONG DataLen) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FloorTextVisible(VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FloorTextVisible(VARIANT_BOOL Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FloorText(BSTR* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FloorText(BSTR Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Editor_Supported(BSTR id, VARIANT_BOOL* support) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SupportedEditors(BSTR* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Editor_InitializeDefaultData() = 0;

 protected:
  ~IActiveForm_TRXEdit() = default;
};

// The control's event interface: a dispatch interface, called through IDispatch::Invoke only
// (DISPIDs above; OnKeyPress passes its key as VT_I2 | VT_BYREF, OnHexData its text as VT_BSTR).
struct IActiveForm_TRXEditEvents : IDispatch {
 protected:
  ~IActiveForm_TRXEditEvents() = default;
};

// ---------------------------------------------------------------------------------------------
// The host's wrapper of the control (the unit named after the type library).
namespace AF_TRXEdit_TLB {

// A failed call of the control, as an exception of the host: the control's error description
// and its result code.
class EOleException : public std::runtime_error {
 public:
  EOleException(const QString& message, HRESULT errorCode)
      : std::runtime_error(message.toStdString()), Message(message), ErrorCode(errorCode) {}
  QString Message;
  HRESULT ErrorCode;
};

// Throws EOleException for a failure result, with the calling thread's error description (or
// the code when the callee left none).
inline void OleCheck(HRESULT result) {
  if (SUCCEEDED(result)) return;
  QString description = TakeErrorDescription();
  if (description.isEmpty())
    description = QStringLiteral("OLE-Fehler %1").arg(static_cast<std::uint32_t>(result), 8, 16, QLatin1Char('0')).toUpper();
  throw EOleException(description, result);
}

// Holds the control object. The methods go through the dual interface's function table
// (early-bound); the properties through IDispatch by their DISPIDs (late-bound); OnHexData is
// delivered to the handler through an event sink that the wrapper connects while a handler is set.
class TActiveForm_TRXEdit {
 public:
  using THexDataEvent = std::function<void(TActiveForm_TRXEdit* Sender, const QString& HexStr)>;

  // Takes a reference to an existing control object.
  explicit TActiveForm_TRXEdit(IUnknown* control) : control_(control) {
    if (!control_) throw EOleException(QStringLiteral("Kein Steuerelement"), E_POINTER);
    control_->AddRef();
  }
  // Creates the control by its class identifier through the class registry.
  static std::unique_ptr<TActiveForm_TRXEdit> Create() {
    IUnknown* control = nullptr;
    OleCheck(CoCreateInstance(CLSID_ActiveForm_TRXEdit, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(&control)));
    auto wrapper = std::make_unique<TActiveForm_TRXEdit>(control);
    control->Release();
    return wrapper;
  }
  TActiveForm_TRXEdit(const TActiveForm_TRXEdit&) = delete;
  TActiveForm_TRXEdit& operator=(const TActiveForm_TRXEdit&) = delete;
  ~TActiveForm_TRXEdit() {
    Disconnect();
    if (sink_) sink_->Detach();
    if (sink_) sink_->Release();
    if (intf_) intf_->Release();
    control_->Release();
  }

  IUnknown* ControlInterface() const { return control_; }
  // The dual interface, asked for on first use and kept.
  IActiveForm_TRXEdit* GetDefaultInterface() {
    if (!intf_) OleCheck(control_->QueryInterface(IID_IActiveForm_TRXEdit, reinterpret_cast<void**>(&intf_)));
    return intf_;
  }
  // The control's window, for the host to embed.
  QWidget* Widget() {
    IQtWidgetHost* host = nullptr;
    OleCheck(control_->QueryInterface(IID_IQtWidgetHost, reinterpret_cast<void**>(&host)));
    QWidget* widget = nullptr;
    const HRESULT hr = host->GetWidget(&widget);
    host->Release();
    OleCheck(hr);
    return widget;
  }

  // Early-bound methods.
  void Editor_Activate(const QString& id) { WithBstr(id, [&](BSTR s) { return GetDefaultInterface()->Editor_Activate(s); }); }
  void Editor_InitializeData(const QString& hexStr) {
    WithBstr(hexStr, [&](BSTR s) { return GetDefaultInterface()->Editor_InitializeData(s); });
  }
  void Editor_InitializeDataBin(char* data, LONG dataLen) {
    OleCheck(GetDefaultInterface()->Editor_InitializeDataBin(data, dataLen));
  }
  VARIANT_BOOL Editor_Supported(const QString& id) {
    VARIANT_BOOL support = VARIANT_FALSE;
    WithBstr(id, [&](BSTR s) { return GetDefaultInterface()->Editor_Supported(s, &support); });
    return support;
  }
  void Editor_InitializeDefaultData() { OleCheck(GetDefaultInterface()->Editor_InitializeDefaultData()); }
  QString get_SupportedEditors() {
    BSTR value = nullptr;
    OleCheck(GetDefaultInterface()->get_SupportedEditors(&value));
    const QString text = QStringFromBstr(value);
    SysFreeString(value);
    return text;
  }

  // Late-bound properties.
  signed char get_LanguageId() { return static_cast<signed char>(GetProperty(DISPID_LanguageId, VT_I1).cVal); }
  void set_LanguageId(signed char value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I1;
    v.cVal = value;
    SetProperty(DISPID_LanguageId, v);
  }
  OLE_COLOR get_Color() { return GetProperty(DISPID_Color, VT_UI4).ulVal; }
  void set_Color(OLE_COLOR value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UI4;
    v.ulVal = value;
    SetProperty(DISPID_Color, v);
  }
  VARIANT_BOOL get_FloorTextVisible() { return GetProperty(DISPID_FloorTextVisible, VT_BOOL).boolVal; }
  void set_FloorTextVisible(VARIANT_BOOL value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value;
    SetProperty(DISPID_FloorTextVisible, v);
  }
  QString get_FloorText() {
    VARIANT v = GetProperty(DISPID_FloorText, VT_BSTR);
    const QString text = QStringFromBstr(v.bstrVal);
    VariantClear(&v);
    return text;
  }
  void set_FloorText(const QString& value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = BstrFromQString(value);
    try {
      SetProperty(DISPID_FloorText, v);
    } catch (...) {
      VariantClear(&v);
      throw;
    }
    VariantClear(&v);
  }

  // The OnHexData event. Setting a handler connects the wrapper's event sink to the control (once);
  // an empty handler disconnects it. A handler that throws is stopped at the sink: the control
  // learns only that the event failed.
  void SetOnHexData(THexDataEvent handler) {
    onHexData_ = std::move(handler);
    if (onHexData_)
      Connect();
    else
      Disconnect();
  }

 private:
  // The wrapper's event sink: IDispatch for IActiveForm_TRXEditEvents.
  class TEventSink final : public IActiveForm_TRXEditEvents {
   public:
    explicit TEventSink(TActiveForm_TRXEdit* owner) : owner_(owner) {}
    void Detach() { owner_ = nullptr; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      if (!object) return E_POINTER;
      if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_IActiveForm_TRXEditEvents) {
        *object = static_cast<IActiveForm_TRXEditEvents*>(this);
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
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
      if (!count) return E_POINTER;
      *count = 0;
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
      if (info) *info = nullptr;
      return DISP_E_BADINDEX;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
      if (member != DISPID_OnHexData || !owner_ || !owner_->onHexData_) return S_OK;
      if (!params || params->cArgs != 1 || !params->rgvarg) return DISP_E_BADPARAMCOUNT;
      const VARIANT& arg = params->rgvarg[0];
      QString text;
      if (arg.vt == VT_BSTR)
        text = QStringFromBstr(arg.bstrVal);
      else if (arg.vt == (VT_BSTR | VT_BYREF) && arg.pbstrVal)
        text = QStringFromBstr(*arg.pbstrVal);
      else
        return DISP_E_TYPEMISMATCH;
      try {
        const THexDataEvent handler = owner_->onHexData_;  // the handler may replace itself
        handler(owner_, text);
      } catch (...) {
        return E_FAIL;
      }
      return S_OK;
    }

   private:
    std::atomic<ULONG> refs_{1};
    TActiveForm_TRXEdit* owner_;
  };

  void Connect() {
    if (cookie_) return;
    IConnectionPointContainer* container = nullptr;
    OleCheck(control_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)));
    IConnectionPoint* point = nullptr;
    const HRESULT found = container->FindConnectionPoint(DIID_IActiveForm_TRXEditEvents, &point);
    container->Release();
    OleCheck(found);
    if (!sink_) sink_ = new TEventSink(this);
    DWORD cookie = 0;
    const HRESULT advised = point->Advise(sink_, &cookie);
    point->Release();
    OleCheck(advised);
    cookie_ = cookie;
  }
  void Disconnect() noexcept {
    if (!cookie_) return;
    IConnectionPointContainer* container = nullptr;
    if (SUCCEEDED(control_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)))) {
      IConnectionPoint* point = nullptr;
      if (SUCCEEDED(container->FindConnectionPoint(DIID_IActiveForm_TRXEditEvents, &point))) {
        point->Unadvise(cookie_);
        point->Release();
      }
      container->Release();
    }
    cookie_ = 0;
  }

  template <typename Call>
  static void WithBstr(const QString& text, Call call) {
    BSTR s = BstrFromQString(text);
    const HRESULT hr = call(s);
    SysFreeString(s);
    OleCheck(hr);
  }
  // Turns a failed IDispatch::Invoke into EOleException with the control's description.
  static void InvokeCheck(HRESULT hr, EXCEPINFO& info) {
    if (hr == DISP_E_EXCEPTION) {
      const QString description = QStringFromBstr(info.bstrDescription);
      const HRESULT code = info.scode ? info.scode : E_FAIL;
      SysFreeString(info.bstrSource);
      SysFreeString(info.bstrDescription);
      SysFreeString(info.bstrHelpFile);
      SetErrorInfo(0, nullptr);
      throw EOleException(description.isEmpty() ? QStringLiteral("OLE-Fehler") : description, code);
    }
    OleCheck(hr);
  }
  VARIANT GetProperty(DISPID id, VARTYPE expected) {
    IDispatch* dispatch = GetDefaultInterface();
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO info{};
    InvokeCheck(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, &info, nullptr), info);
    if (result.vt != expected) {
      VariantClear(&result);
      throw EOleException(QStringLiteral("Typkonflikt"), DISP_E_TYPEMISMATCH);
    }
    return result;
  }
  void SetProperty(DISPID id, VARIANT& value) {
    IDispatch* dispatch = GetDefaultInterface();
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    EXCEPINFO info{};
    InvokeCheck(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, &info, nullptr), info);
  }

  IUnknown* control_;
  IActiveForm_TRXEdit* intf_ = nullptr;
  TEventSink* sink_ = nullptr;
  DWORD cookie_ = 0;
  THexDataEvent onHexData_;
};

}  // namespace AF_TRXEdit_TLB
