#pragma once
// Creating objects by class identifier.
//
// The class identifier is looked up in the class registry (ComRegistry.h); its library is loaded
// with dlopen and stays loaded for the life of the process; its export DllGetClassObject hands out
// the class factory. Only in-process servers exist.
#include "com/ComRegistry.h"
#include "com/ComTypes.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_ALL =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// The exports of an in-process server.
using DllGetClassObjectFunction = HRESULT (*)(const CLSID& clsid, const IID& iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

// Results besides those of the library's DllGetClassObject:
//   E_POINTER                     `object` is null
//   REGDB_E_CLASSNOTREG           no registry file, no entry for the class, or no in-process
//                                 server asked for in `context`
//   REGDB_E_INVALIDVALUE          the entry's library path is not absolute
//   REGDB_E_READREGDB             the registry file cannot be read
//   ERROR_MOD_NOT_FOUND_HRESULT   the library cannot be loaded (the error information holds why)
//   ERROR_PROC_NOT_FOUND_HRESULT  the library has no DllGetClassObject
// On failure *object is null and the error information describes the failure.
HRESULT CoGetClassObject(const CLSID& clsid, DWORD context, void* reserved, const IID& iid, void** object);
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid, void** object);
