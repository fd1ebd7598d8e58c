#pragma once
// The editor control: the one COM object of this library. Its window (the form) is a QWidget that
// the host embeds through IQtWidgetHost; the host connects its event sink through the connection
// point for IActiveForm_TRXEditEvents.
#include <QPointer>
#include <atomic>

#include "AF_TRXEdit_TLB.h"
#include "ComTypes.h"

class QWidget;

class TActiveForm_TRXEdit final : public IDispatch, public IConnectionPointContainer, public IQtWidgetHost {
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

  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  // IQtWidgetHost
  HRESULT STDMETHODCALLTYPE GetWidget(QWidget** widget) override;

  // The host's event sink, or null when none is connected.
  IDispatch* EventSink() const { return eventSink_; }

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

  ~TActiveForm_TRXEdit();
  // Keeps the new event sink (null after a disconnect).
  void EventSinkChanged(IDispatch* sink);

  static constexpr DWORD kSinkCookie = 1;

  std::atomic<ULONG> refs_{1};
  QPointer<QWidget> form_;
  bool formCreated_ = false;  // the form existed once (a host may have deleted it since)
  TEventConnectionPoint connectionPoint_{*this};
  IDispatch* eventSink_ = nullptr;
};
