// A host of the editor control for the tests.
#include "TestHost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QVBoxLayout>

// The record starts as zero bytes and only the given indices are set; each value is cast to one
// byte. For example, RecordHex(3, {{1, 0xAB}}, "A1") gives "00AB00A1", with the hex in upper case.
QString RecordHex(int length, std::initializer_list<std::pair<int, int>> bytes, const char* tail) {
  QByteArray record(length, '\0');
  for (const auto& [index, value] : bytes) record[index] = static_cast<char>(value);
  return QString::fromLatin1(record.toHex().toUpper()) + QString::fromLatin1(tail);
}

// Both paths come from compile-time macros.
QString TTestHost::ProductionLibrary() { return QStringLiteral(TELVAR_PROGRAM_DIR "/AF_TRXEdit.ocx"); }
QString TTestHost::TestPagesLibrary() { return QStringLiteral(TELVAR_TEST_PAGES_LIBRARY); }

TTestHost::TTestHost(const QString& library, bool connectSink) {
  // A registry file of its own: tests running side by side register different libraries.
  savedRegistry_ = qgetenv("TELVAR_COM_REGISTRY");
  qputenv("TELVAR_COM_REGISTRY", dir_.path(QStringLiteral("com-registry.ini")).toLocal8Bit());
  // RTLD_NOW resolves every symbol at load time, so an incomplete library fails here; RTLD_LOCAL
  // keeps its symbols out of libraries loaded later.
  void* handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw std::runtime_error(std::string("cannot load the control library: ") + dlerror());
  // The registration writes into the registry file set above; any result other than S_OK throws.
  auto registerServer = reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, "DllRegisterServer"));
  if (!registerServer || registerServer() != S_OK) throw std::runtime_error("cannot register the control library");

  // As the program: by class identifier, then its window embedded in the host's window.
  try {
    control_ = AF_TRXEdit_TLB::TActiveForm_TRXEdit::Create();
    form_ = control_->Widget();
  } catch (...) {
    // The control could not be created: the test sees the failure, the next one a clean registry.
    control_.reset();
    qputenv("TELVAR_COM_REGISTRY", savedRegistry_);
    throw;
  }
  auto* layout = new QVBoxLayout(&window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(form_);
  window_.resize(1228, 633);
  if (connectSink) {
    control_->SetOnHexData([this](AF_TRXEdit_TLB::TActiveForm_TRXEdit*, const QString& hexStr) {
      // running_ names the host call in progress, or is empty outside any call, which lets a test
      // tell a report caused by a load from one caused by a click.
      HexEvents.push_back({hexStr, running_});
      Log << QStringLiteral("OnHexData ") + hexStr;
      // The callback runs after the event is recorded and logged, so it already sees it in
      // HexEvents.
      if (OnHexData) OnHexData(hexStr);
    });
  }
}

TTestHost::~TTestHost() {
  // The control deletes its window; take it out of the host's window first, as the program does.
  control_.reset();
  qputenv("TELVAR_COM_REGISTRY", savedRegistry_);
  // Clears any COM error object that the control's calls left on this thread, so it does not reach
  // the next test.
  SetErrorInfo(0, nullptr);
}

// The outer name is saved and restored, so a call made from inside another (e.g. from an OnHexData
// callback) gives the outer call back its name when it ends; the log gets a matching begin and end
// for each call.
HRESULT TTestHost::Call(const QString& name, const std::function<HRESULT()>& call) {
  const QString outer = running_;
  running_ = name;
  Log << QStringLiteral("begin ") + name;
  const HRESULT hr = call();
  Log << QStringLiteral("end ") + name;
  running_ = outer;
  return hr;
}

HRESULT TTestHost::Activate(const QString& id) {
  return Call(QStringLiteral("Editor_Activate"), [&] {
    // The BSTR is made for this one call and freed afterwards, whatever the result.
    BSTR s = BstrFromQString(id);
    const HRESULT hr = Intf()->Editor_Activate(s);
    SysFreeString(s);
    return hr;
  });
}

HRESULT TTestHost::InitializeDataBin(char* data, LONG count) {
  return Call(QStringLiteral("Editor_InitializeDataBin"), [&] { return Intf()->Editor_InitializeDataBin(data, count); });
}

// The array is taken by value, so data() is a buffer owned here that lives until the call returns.
HRESULT TTestHost::InitializeDataBin(QByteArray bytes) {
  return InitializeDataBin(bytes.data(), static_cast<LONG>(bytes.size()));
}

HRESULT TTestHost::InitializeData(const QString& hexStr) {
  return Call(QStringLiteral("Editor_InitializeData"), [&] {
    BSTR s = BstrFromQString(hexStr);
    const HRESULT hr = Intf()->Editor_InitializeData(s);
    SysFreeString(s);
    return hr;
  });
}

HRESULT TTestHost::InitializeDefaultData() {
  return Call(QStringLiteral("Editor_InitializeDefaultData"), [&] { return Intf()->Editor_InitializeDefaultData(); });
}

bool TTestHost::Supported(const QString& id) { return control_->Editor_Supported(id) == VARIANT_TRUE; }

QString TTestHost::SupportedEditors() { return control_->get_SupportedEditors(); }

HRESULT TTestHost::GetProperty(DISPID id, VARIANT* value) {
  // VariantInit leaves the value VT_EMPTY when Invoke fails.
  VariantInit(value);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  return Intf()->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value, nullptr, nullptr);
}

HRESULT TTestHost::PutProperty(DISPID id, const VARIANT& value) {
  VARIANT arg = value;
  // IDispatch property puts take their argument as the named DISPID_PROPERTYPUT.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&arg, &named, 1, 1};
  return Intf()->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

QWidget* TTestHost::ShownFrame() const {
  if (!form_) return nullptr;
  // The shown frame is the first direct child of the form whose objectName is not "pgc".
  for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->objectName() != QLatin1String("pgc")) return child;
  return nullptr;
}
