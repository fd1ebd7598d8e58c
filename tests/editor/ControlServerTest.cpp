// The control library as an in-process server: registration, creation by class identifier, the
// control's interfaces, its window and its event connection.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QWidget>
#include <thread>

#include "AF_TRXEdit_TLB.h"
#include "com/ComRegistry.h"
#include "com/ComRuntime.h"
#include "TempDir.h"

namespace {
// Built at compile time from TELVAR_PROGRAM_DIR; the same path is loaded with dlopen, compared
// against the stored registry entry and handed to nm, so all three checks concern one file.
const QString kLibrary = QStringLiteral(TELVAR_PROGRAM_DIR "/AF_TRXEdit.ocx");

// Filled once by symbol name in SetUpTestSuite; any entry that dlsym cannot find stays null, and
// SetUp then fails each test instead of letting it call through a null pointer.
struct Exports {
  DllGetClassObjectFunction getClassObject = nullptr;
  DllCanUnloadNowFunction canUnloadNow = nullptr;
  DllRegisterServerFunction registerServer = nullptr;
  DllUnregisterServerFunction unregisterServer = nullptr;
  const char* (*fileVersion)() = nullptr;
};

// The library stays loaded, as the runtime keeps it; each test gets a fresh registry file in
// which the library has registered itself.
class ControlServerTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite and never closes the handle, so the library's object and lock
  // counts carry over from one test to the next. A failed ASSERT here only returns from this
  // function, leaving the exports null for SetUp to catch.
  static void SetUpTestSuite() {
    void* handle = dlopen(QFile::encodeName(kLibrary).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    exports_.getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
    exports_.canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
    exports_.registerServer = reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, "DllRegisterServer"));
    exports_.unregisterServer =
        reinterpret_cast<DllUnregisterServerFunction>(dlsym(handle, "DllUnregisterServer"));
    // TelvarFileVersion is not one of the standard server entries, so its pointer type is spelled
    // out in place.
    exports_.fileVersion = reinterpret_cast<const char* (*)()>(dlsym(handle, "TelvarFileVersion"));
  }
  // The variable must name this test's fresh file before registerServer runs, because registration
  // writes into whatever file the variable names; the first test reads that file back to confirm
  // it.
  void SetUp() override {
    ASSERT_TRUE(exports_.getClassObject && exports_.canUnloadNow && exports_.registerServer &&
                exports_.unregisterServer && exports_.fileVersion);
    saved_ = qgetenv("TELVAR_COM_REGISTRY");
    qputenv("TELVAR_COM_REGISTRY", dir_.path(QStringLiteral("com-registry.ini")).toLocal8Bit());
    ASSERT_EQ(exports_.registerServer(), S_OK);
  }
  void TearDown() override {
    qputenv("TELVAR_COM_REGISTRY", saved_);
    // Clears this thread's error information so a description left by one test is never picked up
    // by TakeErrorDescription in the next.
    SetErrorInfo(0, nullptr);
  }

  // Creates the control the way the program does.
  static IUnknown* CreateControl() {
    IUnknown* control = nullptr;
    // EXPECT rather than ASSERT because an ASSERT cannot return a value from this function; each
    // caller checks the result for null itself, and the streamed description appears only on
    // failure.
    EXPECT_EQ(CoCreateInstance(CLSID_ActiveForm_TRXEdit, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&control)),
              S_OK)
        << TakeErrorDescription().toStdString();
    return control;
  }
  template <typename T>
  static T* Query(IUnknown* object, const IID& iid) {
    // On failure this yields null rather than whatever QueryInterface wrote. On success the
    // pointer carries a reference the caller must Release.
    T* result = nullptr;
    return SUCCEEDED(object->QueryInterface(iid, reinterpret_cast<void**>(&result))) ? result : nullptr;
  }

  // static inline gives one copy shared by every test, filled by SetUpTestSuite.
  static inline Exports exports_;
  // A new TempDir for each test, so each test registers into an empty registry file.
  TempDir dir_;
  QByteArray saved_;
};

TEST_F(ControlServerTest, RegistersTheControlClass) {
  TComClassEntry entry;
  ASSERT_EQ(ComLookupClass(CLSID_ActiveForm_TRXEdit, &entry), S_OK);
  // Canonical paths are compared so a symlinked or relative kLibrary still matches; the next check
  // separately requires the stored path to be absolute.
  EXPECT_EQ(QFileInfo(entry.libraryPath).canonicalFilePath(), QFileInfo(kLibrary).canonicalFilePath());
  EXPECT_TRUE(QFileInfo(entry.libraryPath).isAbsolute());
  EXPECT_EQ(entry.progId, QStringLiteral("AF_TRXEdit.ActiveForm_TRXEdit"));
  EXPECT_EQ(entry.threadingModel, QStringLiteral("Apartment"));
  EXPECT_TRUE(entry.control);
  EXPECT_EQ(entry.miscStatus, 0x12000u);
  EXPECT_EQ(entry.version, QStringLiteral("1.0"));
  EXPECT_EQ(entry.typeLib, GuidToString(LIBID_AF_TRXEdit));
  // Registering at every start keeps one entry.
  ASSERT_EQ(exports_.registerServer(), S_OK);
  // Counts the class GUID in the raw file after a second registration; a count of 1 means the
  // entry was rewritten in place rather than appended.
  EXPECT_EQ(dir_.read(QStringLiteral("com-registry.ini")).count(GuidToString(CLSID_ActiveForm_TRXEdit).toUtf8()), 1);
}

TEST_F(ControlServerTest, RegistrationFailureIsReported) {
  // Points the registry under "blocker" and then creates blocker as a plain file, so the folder
  // cannot be made and the write fails. The server must report that as SELFREG_E_CLASS. TearDown
  // restores the variable.
  qputenv("TELVAR_COM_REGISTRY", dir_.path(QStringLiteral("blocker/com-registry.ini")).toLocal8Bit());
  dir_.write(QStringLiteral("blocker"), "a file where the folder should be");
  EXPECT_EQ(exports_.registerServer(), SELFREG_E_CLASS);
}

TEST_F(ControlServerTest, UnregisterRemovesTheClass) {
  // Once the class is gone, creation must fail with class-not-registered and leave the out pointer
  // null. The next test re-registers in SetUp.
  EXPECT_EQ(exports_.unregisterServer(), S_OK);
  IUnknown* control = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_ActiveForm_TRXEdit, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&control)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(control, nullptr);
}

TEST_F(ControlServerTest, CreatedControlAnswersItsInterfaces) {
  IUnknown* control = CreateControl();
  ASSERT_NE(control, nullptr);
  IDispatch* dispatch = Query<IDispatch>(control, IID_IDispatch);
  IQtWidgetHost* host = Query<IQtWidgetHost>(control, IID_IQtWidgetHost);
  IConnectionPointContainer* points = Query<IConnectionPointContainer>(control, IID_IConnectionPointContainer);
  ASSERT_NE(dispatch, nullptr);
  ASSERT_NE(host, nullptr);
  ASSERT_NE(points, nullptr);
  // One identity: IUnknown asked through any interface is the same pointer.
  IUnknown* identity = Query<IUnknown>(host, IID_IUnknown);
  EXPECT_EQ(identity, control);
  identity->Release();
  // The dual interface is the IDispatch of the control.
  IUnknown* dual = Query<IUnknown>(control, IID_IActiveForm_TRXEdit);
  // Both pointers hold a reference; dual is released only if non-null so a failed lookup does not
  // crash the test.
  EXPECT_EQ(dual, static_cast<IUnknown*>(dispatch));
  if (dual) dual->Release();
  // The control itself must not answer the factory interface; Query returns null here, so there is
  // nothing to release.
  EXPECT_EQ(Query<IUnknown>(control, IID_IClassFactory), nullptr);
  // Every reference taken above is released, because the object count survives into later tests,
  // and LibraryStaysInUseWhileObjectsOrLocksLive expects it to start at zero.
  points->Release();
  host->Release();
  dispatch->Release();
  control->Release();
}

TEST_F(ControlServerTest, DispatchFindsMembersByName) {
  IUnknown* control = CreateControl();
  ASSERT_NE(control, nullptr);
  IDispatch* dispatch = Query<IDispatch>(control, IID_IDispatch);
  ASSERT_NE(dispatch, nullptr);
  // Seeded with 7 so the check proves GetTypeInfoCount really wrote 0, that is, no type
  // information is offered.
  UINT count = 7;
  EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
  OLECHAR name[] = u"languageid";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 219);
  OLECHAR unknown[] = u"NoSuchMember";
  names[0] = unknown;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  // Even on failure the id slot is overwritten with DISPID_UNKNOWN.
  EXPECT_EQ(id, DISPID_UNKNOWN);
  // No arguments: null arrays and zero counts.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  EXPECT_EQ(dispatch->Invoke(12345, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  // An unknown dispid must fail without touching result, which stays VT_EMPTY from VariantInit.
  EXPECT_EQ(result.vt, VT_EMPTY);
  dispatch->Release();
  control->Release();
}

TEST_F(ControlServerTest, LibraryStaysInUseWhileObjectsOrLocksLive) {
  // Holds only if earlier tests released everything, since the library and its counts persist
  // across the suite.
  EXPECT_EQ(exports_.canUnloadNow(), S_OK);
  IUnknown* control = CreateControl();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(exports_.canUnloadNow(), S_FALSE);
  control->AddRef();
  // Release returns 1 and then 0, showing exact counting, and the second call destroys the object,
  // after which unloading is allowed again.
  EXPECT_EQ(control->Release(), 1u);
  EXPECT_EQ(control->Release(), 0u);
  EXPECT_EQ(exports_.canUnloadNow(), S_OK);

  IClassFactory* factory = nullptr;
  // Taken through the runtime using the registration from SetUp. After LockServer(0), unloading is
  // allowed while this factory is still referenced, so the lock, not the factory, keeps the
  // library in use.
  ASSERT_EQ(CoGetClassObject(CLSID_ActiveForm_TRXEdit, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  EXPECT_EQ(factory->LockServer(1), S_OK);
  EXPECT_EQ(exports_.canUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(0), S_OK);
  EXPECT_EQ(exports_.canUnloadNow(), S_OK);
  factory->Release();
}

TEST_F(ControlServerTest, FactoryRefusesAggregationAndOtherClasses) {
  IClassFactory* factory = nullptr;
  ASSERT_EQ(exports_.getClassObject(CLSID_ActiveForm_TRXEdit, IID_IClassFactory,
                                    reinterpret_cast<void**>(&factory)),
            S_OK);
  IUnknown* object = nullptr;
  // Any non-null outer object counts as aggregation; the factory pointer only supplies a non-null
  // value and is never used as an outer.
  IUnknown* outer = reinterpret_cast<IUnknown*>(factory);
  EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, reinterpret_cast<void**>(&object)), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  // Requesting an interface the object lacks gives E_NOINTERFACE, and the object made for the
  // request must be destroyed, which the unload check below confirms.
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, reinterpret_cast<void**>(&object)),
            E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(exports_.canUnloadNow(), S_OK);  // the refused object is gone again
  factory->Release();

  // Seeded non-null to prove the out pointer is cleared; IID_IDispatch serves as a class id this
  // server does not provide.
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(exports_.getClassObject(IID_IDispatch, IID_IClassFactory, &other), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(other, nullptr);
}

TEST_F(ControlServerTest, WidgetIsTheFormAndGoesWithTheControl) {
  IUnknown* control = CreateControl();
  ASSERT_NE(control, nullptr);
  IQtWidgetHost* host = Query<IQtWidgetHost>(control, IID_IQtWidgetHost);
  ASSERT_NE(host, nullptr);
  QWidget* form = nullptr;
  ASSERT_EQ(host->GetWidget(&form), S_OK);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->objectName(), QStringLiteral("ActiveForm_TRXEdit"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("ActiveForm_TRXEdit"));
  EXPECT_EQ(form->size(), QSize(1228, 633));
  QWidget* again = nullptr;
  // A second call returns the same widget, so the form is created once and kept.
  ASSERT_EQ(host->GetWidget(&again), S_OK);
  EXPECT_EQ(again, form);

  // The host embeds it; releasing the control takes it out of the host's window.
  QWidget window;
  // Reparenting stands in for the host embedding the form. QPointer turns null when the form is
  // deleted, so both checks show the last Release deleted it and left the window childless.
  form->setParent(&window);
  QPointer<QWidget> watched(form);
  host->Release();
  control->Release();
  EXPECT_TRUE(watched.isNull());
  EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
}

TEST_F(ControlServerTest, HostMayDestroyTheFormFirst) {
  IUnknown* control = CreateControl();
  ASSERT_NE(control, nullptr);
  IQtWidgetHost* host = Query<IQtWidgetHost>(control, IID_IQtWidgetHost);
  ASSERT_NE(host, nullptr);
  {
    QWidget window;
    QWidget* form = nullptr;
    // The form becomes a child of a window that is destroyed at the end of this block, taking the
    // form with it.
    ASSERT_EQ(host->GetWidget(&form), S_OK);
    form->setParent(&window);
  }  // the host's window and the form with it are gone
  QWidget* form = reinterpret_cast<QWidget*>(1);
  // The control must notice the form is gone: E_UNEXPECTED, a null out pointer and an error
  // description. Its final Release must not delete the form a second time.
  EXPECT_EQ(host->GetWidget(&form), E_UNEXPECTED);
  EXPECT_EQ(form, nullptr);
  EXPECT_FALSE(TakeErrorDescription().isEmpty());
  host->Release();
  control->Release();  // no double delete
}

TEST_F(ControlServerTest, WidgetIsNotCreatedOffTheApplicationThread) {
  IUnknown* control = CreateControl();
  ASSERT_NE(control, nullptr);
  IQtWidgetHost* host = Query<IQtWidgetHost>(control, IID_IQtWidgetHost);
  ASSERT_NE(host, nullptr);
  HRESULT result = S_OK;
  QWidget* form = reinterpret_cast<QWidget*>(1);
  QString description;
  // Result, pointer and description are captured by reference and read only after join, so the
  // thread has finished writing them.
  std::thread worker([&] {
    result = host->GetWidget(&form);
    description = TakeErrorDescription();  // error information belongs to the calling thread
  });
  worker.join();
  EXPECT_EQ(result, E_UNEXPECTED);
  EXPECT_EQ(form, nullptr);
  EXPECT_FALSE(description.isEmpty());
  host->Release();
  control->Release();
}

// An event sink of a host: answers IDispatch only and counts its references.
class TestSink final : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      // A successful query adds a reference, as COM requires of callers that receive a pointer.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    // Accepts every event call and ignores it.
    return S_OK;
  }
  ULONG refs = 1;
};

// Answers nothing but IUnknown.
class NoDispatchSink final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = iid == IID_IUnknown ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

TEST_F(ControlServerTest, OneEventSinkConnectsAndDisconnects) {
  IUnknown* control = CreateControl();
  ASSERT_NE(control, nullptr);
  IConnectionPointContainer* points = Query<IConnectionPointContainer>(control, IID_IConnectionPointContainer);
  ASSERT_NE(points, nullptr);
  IConnectionPoint* other = reinterpret_cast<IConnectionPoint*>(1);
  // IID_IDispatch is not an outgoing interface of the control, so no point is found and the seeded
  // pointer must be cleared.
  EXPECT_EQ(points->FindConnectionPoint(IID_IDispatch, &other), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(other, nullptr);
  IConnectionPoint* point = nullptr;
  ASSERT_EQ(points->FindConnectionPoint(DIID_IActiveForm_TRXEditEvents, &point), S_OK);
  IID iid{};
  EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, DIID_IActiveForm_TRXEditEvents);

  TestSink sink;
  NoDispatchSink plain;
  DWORD cookie = 0;
  EXPECT_EQ(point->Advise(&plain, &cookie), CONNECT_E_CANNOTCONNECT);
  ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
  EXPECT_NE(cookie, 0u);
  // refs of 2 means the control holds exactly one reference to the connected sink.
  EXPECT_EQ(sink.refs, 2u);
  DWORD second = 0;
  TestSink another;
  // Only one sink at a time; the refused sink keeps no extra reference, so its count stays 1.
  EXPECT_EQ(point->Advise(&another, &second), CONNECT_E_ADVISELIMIT);
  EXPECT_EQ(another.refs, 1u);
  // A wrong cookie is rejected, the right one drops the reference, and repeating it fails because
  // the connection is already gone.
  EXPECT_EQ(point->Unadvise(cookie + 1), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(point->Unadvise(cookie), S_OK);
  EXPECT_EQ(sink.refs, 1u);
  EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);

  // A sink still connected when the control goes is released with it.
  ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
  point->Release();
  points->Release();
  control->Release();
  EXPECT_EQ(sink.refs, 1u);
  EXPECT_EQ(exports_.canUnloadNow(), S_OK);
}

TEST_F(ControlServerTest, ExportsOnlyTheServerEntriesAndTheVersion) {
  EXPECT_STREQ(exports_.fileVersion(), "2.0.11.0");
  QProcess nm;
  // Lists the dynamic symbols the library defines, waiting at most 30 seconds.
  nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), kLibrary});
  ASSERT_TRUE(nm.waitForFinished(30000));
  QStringList names;
  for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only three-field lines (address, type, name) are kept; absolute symbols of type A are
    // skipped and any "@" suffix is cut, so only bare names remain.
    if (fields.size() == 3 && fields[1] != QLatin1String("A")) names << fields[2].section(QLatin1Char('@'), 0, 0);
  }
  names.sort();
  // After sorting, the list must be exactly these five names, so any further exported symbol fails
  // the test.
  EXPECT_EQ(names, QStringList({"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer",
                                "TelvarFileVersion"}));
}
}  // namespace
