// Creating objects by class identifier.
#include "com/ComRuntime.h"

#include <dlfcn.h>

#include <QFile>
#include <map>
#include <mutex>

namespace {
// Libraries once loaded stay loaded: objects and class factories of theirs may be alive anywhere.
std::mutex& CacheMutex() {
  // A function-local static is built on first call, so the mutex exists before any caller can lock
  // it.
  static std::mutex mutex;
  return mutex;
}
std::map<QString, void*>& LoadedLibraries() {
  // Maps each library path to its dlopen handle. Entries are never erased, so a handle taken from
  // here stays valid for the rest of the process.
  static std::map<QString, void*> libraries;
  return libraries;
}

HRESULT LoadLibrary(const QString& path, void** handle) {
  // The lock covers the lookup, dlopen and insert together, so two threads asking for the same
  // path leave only one entry.
  std::lock_guard lock(CacheMutex());
  auto& libraries = LoadedLibraries();
  if (const auto it = libraries.find(path); it != libraries.end()) {
    *handle = it->second;
    return S_OK;
  }
  // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at a
  // later call. RTLD_LOCAL keeps the library's symbols out of reach of libraries loaded
  // afterwards.
  void* loaded = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!loaded) {
    // dlerror may return null; the fallback gives arg an empty text instead.
    const char* why = dlerror();
    return ReportError(ERROR_MOD_NOT_FOUND_HRESULT,
                       QStringLiteral("Cannot load %1: %2").arg(path, QString::fromLocal8Bit(why ? why : "")));
  }
  libraries.emplace(path, loaded);
  *handle = loaded;
  return S_OK;
}
}  // namespace

HRESULT CoGetClassObject(const CLSID& clsid, DWORD context, void* /*reserved*/, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  const QString clsidText = GuidToString(clsid);
  // Only in-process servers exist. CLSCTX_LOCAL_SERVER (0x4) alone is refused, while CLSCTX_ALL
  // passes because it includes 0x1.
  if ((context & CLSCTX_INPROC_SERVER) == 0)
    return ReportError(REGDB_E_CLASSNOTREG, QStringLiteral("Class %1 has no server of the requested kind").arg(clsidText));

  TComClassEntry entry;
  const HRESULT found = ComLookupClass(clsid, &entry);
  if (found == REGDB_E_CLASSNOTREG)
    return ReportError(found, QStringLiteral("Class %1 is not registered in %2").arg(clsidText, ComRegistryPath()));
  if (found == REGDB_E_INVALIDVALUE)
    return ReportError(found, QStringLiteral("The registration of class %1 names no absolute library path").arg(clsidText));
  // Any other lookup failure is reported as an unreadable registry.
  if (FAILED(found))
    return ReportError(found, QStringLiteral("Cannot read the class registry %1").arg(ComRegistryPath()));

  void* library = nullptr;
  if (const HRESULT hr = LoadLibrary(entry.libraryPath, &library); FAILED(hr)) return hr;
  auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(library, "DllGetClassObject"));
  if (!getClassObject)
    return ReportError(ERROR_PROC_NOT_FOUND_HRESULT,
                       QStringLiteral("%1 does not export DllGetClassObject").arg(entry.libraryPath));
  // The library's own result is returned unchanged.
  const HRESULT hr = getClassObject(clsid, iid, object);
  // Keeps the promise that *object is null on failure, even when the export left a value there.
  if (FAILED(hr)) *object = nullptr;
  return hr;
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  // Guards against a library that reports success but gives no factory.
  if (!factory) return E_UNEXPECTED;
  hr = factory->CreateInstance(outer, iid, object);
  // The factory reference is dropped whatever CreateInstance returned. The library stays loaded
  // through the cache, so the new object's code remains.
  factory->Release();
  if (FAILED(hr)) *object = nullptr;
  return hr;
}
