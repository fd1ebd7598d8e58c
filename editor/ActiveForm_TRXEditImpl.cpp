// The editor control object.
#include "ActiveForm_TRXEditImpl.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <exception>
#include <new>

#include "ActiveFormFactory.h"

TActiveForm_TRXEdit::TActiveForm_TRXEdit() { ServerObjectCreated(); }

TActiveForm_TRXEdit::~TActiveForm_TRXEdit() {
  EventSinkChanged(nullptr);
  if (QWidget* form = form_.data()) {
    // The form belongs to the user-interface thread; from any other thread it is deleted there.
    if (form->thread() == QThread::currentThread())
      delete form;
    else
      form->deleteLater();
  }
  ServerObjectDestroyed();
}

// ---------------------------------------------------------------------------------------------
// IUnknown
HRESULT TActiveForm_TRXEdit::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch)
    *object = static_cast<IDispatch*>(this);
  else if (iid == IID_IConnectionPointContainer)
    *object = static_cast<IConnectionPointContainer*>(this);
  else if (iid == IID_IQtWidgetHost)
    *object = static_cast<IQtWidgetHost*>(this);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG TActiveForm_TRXEdit::AddRef() { return ++refs_; }

ULONG TActiveForm_TRXEdit::Release() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

// ---------------------------------------------------------------------------------------------
// IDispatch: the control has no type information to hand out.
HRESULT TActiveForm_TRXEdit::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT TActiveForm_TRXEdit::GetIDsOfNames(REFIID /*iid*/, LPOLESTR* names, UINT count, LCID /*locale*/,
                                           DISPID* ids) {
  if (count > 0 && (!names || !ids)) return E_POINTER;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return count > 0 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT TActiveForm_TRXEdit::Invoke(DISPID /*member*/, REFIID iid, LCID /*locale*/, WORD /*flags*/,
                                    DISPPARAMS* /*params*/, VARIANT* /*result*/, EXCEPINFO* /*exception*/,
                                    UINT* /*argumentError*/) {
  if (!(iid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  return DISP_E_MEMBERNOTFOUND;
}

// ---------------------------------------------------------------------------------------------
// IConnectionPointContainer
HRESULT TActiveForm_TRXEdit::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  *points = nullptr;
  return E_NOTIMPL;
}

HRESULT TActiveForm_TRXEdit::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  if (!(iid == DIID_IActiveForm_TRXEditEvents)) {
    *point = nullptr;
    return CONNECT_E_NOCONNECTION;
  }
  *point = &connectionPoint_;
  connectionPoint_.AddRef();
  return S_OK;
}

void TActiveForm_TRXEdit::EventSinkChanged(IDispatch* sink) {
  if (sink) sink->AddRef();
  IDispatch* old = eventSink_;
  eventSink_ = sink;
  if (old) old->Release();
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = DIID_IActiveForm_TRXEditEvents;
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::GetConnectionPointContainer(
    IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = &owner_;
  owner_.AddRef();
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  *cookie = 0;
  if (owner_.eventSink_) return CONNECT_E_ADVISELIMIT;
  // The sink answers the events interface, or at least IDispatch (a dispatch interface is called
  // through IDispatch only).
  IDispatch* dispatch = nullptr;
  if (FAILED(sink->QueryInterface(DIID_IActiveForm_TRXEditEvents, reinterpret_cast<void**>(&dispatch))) &&
      FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
    return CONNECT_E_CANNOTCONNECT;
  if (!dispatch) return CONNECT_E_CANNOTCONNECT;
  owner_.EventSinkChanged(dispatch);
  dispatch->Release();
  *cookie = kSinkCookie;
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::Unadvise(DWORD cookie) {
  if (cookie != kSinkCookie || !owner_.eventSink_) return CONNECT_E_NOCONNECTION;
  owner_.EventSinkChanged(nullptr);
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (!connections) return E_POINTER;
  *connections = nullptr;
  return E_NOTIMPL;
}

// ---------------------------------------------------------------------------------------------
// IQtWidgetHost
HRESULT TActiveForm_TRXEdit::GetWidget(QWidget** widget) {
  if (!widget) return E_POINTER;
  *widget = nullptr;
  if (form_) {
    *widget = form_.data();
    return S_OK;
  }
  // A form that the host deleted is not created again: the control's window is gone for good.
  if (formCreated_)
    return ReportError(E_UNEXPECTED, QStringLiteral("The control's window has been destroyed"), IID_IQtWidgetHost);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      QThread::currentThread() != QCoreApplication::instance()->thread())
    return ReportError(E_UNEXPECTED,
                       QStringLiteral("The control's window can only be created on the thread of the application"),
                       IID_IQtWidgetHost);
  try {
    auto* form = new QWidget();
    form->setObjectName(QStringLiteral("ActiveForm_TRXEdit"));
    form->setWindowTitle(QStringLiteral("ActiveForm_TRXEdit"));
    form->resize(kDesignWidth, kDesignHeight);
    form_ = form;
    formCreated_ = true;
  } catch (const std::bad_alloc&) {
    return ReportError(E_OUTOFMEMORY, QStringLiteral("Out of memory"), IID_IQtWidgetHost);
  } catch (const std::exception& e) {
    return ReportError(E_UNEXPECTED, QString::fromLocal8Bit(e.what()), IID_IQtWidgetHost);
  }
  *widget = form_.data();
  return S_OK;
}
