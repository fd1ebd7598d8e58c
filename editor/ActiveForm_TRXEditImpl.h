#pragma once
// The editor control: the one COM object of this library. Its window (the form) is a QWidget that
// the host embeds through IQtWidgetHost; the host connects its event sink through the connection
// point for IActiveForm_TRXEditEvents. The form holds one editor frame per served type code on
// the hidden page control `pgc`; Editor_Activate moves the chosen one onto the form.
//
// Every member of IActiveForm_TRXEdit returns a result code: a failure inside it becomes a failure
// result with error information, never an exception across the interface.
#include <QPointer>
#include <atomic>
#include <cstdint>
#include <vector>

#include "AF_TRXEdit_TLB.h"
#include "com/ComTypes.h"

class QStackedWidget;
class QWidget;
class TActiveForm;
class TFrameTelvar;
struct TMemberInfo;

class TActiveForm_TRXEdit final : public IActiveForm_TRXEdit, public IConnectionPointContainer, public IQtWidgetHost {
 public:
  // Design size of the form.
  static constexpr int kDesignWidth = 1228;
  static constexpr int kDesignHeight = 633;

  TActiveForm_TRXEdit();  // one reference, held by the creator

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

  // IActiveForm_TRXEdit: the form's members
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL Value) override;
  HRESULT STDMETHODCALLTYPE get_AutoScroll(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE put_AutoScroll(VARIANT_BOOL Value) override;
  HRESULT STDMETHODCALLTYPE get_AutoSize(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE put_AutoSize(VARIANT_BOOL Value) override;
  HRESULT STDMETHODCALLTYPE get_AxBorderStyle(TxActiveFormBorderStyle* Value) override;
  HRESULT STDMETHODCALLTYPE put_AxBorderStyle(TxActiveFormBorderStyle Value) override;
  HRESULT STDMETHODCALLTYPE get_Caption(BSTR* Value) override;
  HRESULT STDMETHODCALLTYPE put_Caption(BSTR Value) override;
  HRESULT STDMETHODCALLTYPE get_Color(OLE_COLOR* Value) override;
  HRESULT STDMETHODCALLTYPE put_Color(OLE_COLOR Value) override;
  HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** Value) override;
  HRESULT STDMETHODCALLTYPE put_Font(IFontDisp* Value) override;
  HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* Value) override;
  HRESULT STDMETHODCALLTYPE get_KeyPreview(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE put_KeyPreview(VARIANT_BOOL Value) override;
  HRESULT STDMETHODCALLTYPE get_PixelsPerInch(LONG* Value) override;
  HRESULT STDMETHODCALLTYPE put_PixelsPerInch(LONG Value) override;
  HRESULT STDMETHODCALLTYPE get_PrintScale(TxPrintScale* Value) override;
  HRESULT STDMETHODCALLTYPE put_PrintScale(TxPrintScale Value) override;
  HRESULT STDMETHODCALLTYPE get_Scaled(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE put_Scaled(VARIANT_BOOL Value) override;
  HRESULT STDMETHODCALLTYPE get_Active(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE get_DropTarget(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE put_DropTarget(VARIANT_BOOL Value) override;
  HRESULT STDMETHODCALLTYPE get_HelpFile(BSTR* Value) override;
  HRESULT STDMETHODCALLTYPE put_HelpFile(BSTR Value) override;
  HRESULT STDMETHODCALLTYPE get_ScreenSnap(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE put_ScreenSnap(VARIANT_BOOL Value) override;
  HRESULT STDMETHODCALLTYPE get_SnapBuffer(LONG* Value) override;
  HRESULT STDMETHODCALLTYPE put_SnapBuffer(LONG Value) override;
  HRESULT STDMETHODCALLTYPE get_DoubleBuffered(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE put_DoubleBuffered(VARIANT_BOOL Value) override;
  HRESULT STDMETHODCALLTYPE get_AlignDisabled(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE get_VisibleDockClientCount(LONG* Value) override;
  HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL Value) override;
  // IActiveForm_TRXEdit: the editor's own members
  HRESULT STDMETHODCALLTYPE Editor_Activate(BSTR id) override;
  HRESULT STDMETHODCALLTYPE Editor_InitializeData(BSTR HexStr) override;
  HRESULT STDMETHODCALLTYPE get_LanguageId(signed char* Value) override;
  HRESULT STDMETHODCALLTYPE put_LanguageId(signed char Value) override;
  HRESULT STDMETHODCALLTYPE Editor_InitializeDataBin(char* Data, LONG DataLen) override;
  HRESULT STDMETHODCALLTYPE get_FloorTextVisible(VARIANT_BOOL* Value) override;
  HRESULT STDMETHODCALLTYPE put_FloorTextVisible(VARIANT_BOOL Value) override;
  HRESULT STDMETHODCALLTYPE get_FloorText(BSTR* Value) override;
  HRESULT STDMETHODCALLTYPE put_FloorText(BSTR Value) override;
  HRESULT STDMETHODCALLTYPE Editor_Supported(BSTR id, VARIANT_BOOL* support) override;
  HRESULT STDMETHODCALLTYPE get_SupportedEditors(BSTR* Value) override;
  HRESULT STDMETHODCALLTYPE Editor_InitializeDefaultData() override;

  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  // IQtWidgetHost
  HRESULT STDMETHODCALLTYPE GetWidget(QWidget** widget) override;

 private:
  // The connection point for IActiveForm_TRXEditEvents; one sink at a time. It lives inside the
  // control and shares its reference count.
  class TEventConnectionPoint final : public IConnectionPoint {
   public:
    explicit TEventConnectionPoint(TActiveForm_TRXEdit& owner) : owner_(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_.Release(); }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

   private:
    TActiveForm_TRXEdit& owner_;
  };

  // A page of the form: its tab sheet and, as the sheet's tag, its frame; null until the page is
  // first activated.
  struct TPage {
    QWidget* Sheet;
    TFrameTelvar* Frame;
  };

  ~TActiveForm_TRXEdit();
  // Keeps the new event sink (null after a disconnect).
  void EventSinkChanged(IDispatch* sink);
  // Raises an event through the sink; dropped without one; the sink's result is ignored.
  void RaiseEvent(DISPID id, VARIANT* args = nullptr, UINT count = 0);
  // The data-change handler bound to the current frame: passes the hex string on as OnHexData.
  void FrameDataChange(const QString& hexString);

  // The form, built on first use on the application's thread; throws EFrameError when it cannot be.
  TActiveForm& Form();
  void BuildForm();
  // The frame of a page; builds it first when the page has none yet.
  TFrameTelvar* PageFrame(int index);
  // Builds a page's frame the way the form's loading does (standard constructor, LanguageId 0) and
  // then hands it what the control has handed every frame since the form was built: each language
  // identifier put, and the floor-text visibility once it has been changed. Throws when the frame
  // cannot be built; the page then stays without a frame.
  void BuildFrame(int index);
  // The page whose sheet is named "ts" + the upper-case code; -1 when none.
  static int PageIndexOf(const QString& id);
  // Runs a member: catches every failure and turns it into a result with error information.
  template <typename Body>
  HRESULT Member(Body body) noexcept;
  // The work of Invoke once the member is known: the access and the number of arguments checked,
  // then the member's call from the table (TMemberInfo), which converts the arguments.
  HRESULT Dispatch(const TMemberInfo& info, WORD flags, DISPPARAMS& params, VARIANT* result, bool& called,
                   UINT* argumentError);

  static constexpr DWORD kSinkCookie = 1;

  std::atomic<ULONG> refs_{1};
  QPointer<TActiveForm> form_;
  bool formCreated_ = false;  // the form existed once (a host may have deleted it since)
  QPointer<QStackedWidget> pgc_;
  std::vector<TPage> pages_;
  QPointer<TFrameTelvar> CurrentFrame;
  signed char languageId_ = 0;
  bool floorTextVisible_ = true;
  // The frames not built yet get these when they are built: the language identifiers put so far
  // (a value equal to the one before is not kept again; emptied once every frame is built), and
  // whether the floor-text visibility was ever changed.
  std::vector<std::uint8_t> languagePuts_;
  bool floorTextVisibilityChanged_ = false;
  int framesBuilt_ = 0;
  TEventConnectionPoint connectionPoint_{*this};
  IDispatch* eventSink_ = nullptr;
};
