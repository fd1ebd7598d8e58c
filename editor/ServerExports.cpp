// The exports of the control library: the four entries of an in-process server and the file
// version shown by the program's about box. Nothing else of the library is visible outside it.
#include <dlfcn.h>

#include <QFileInfo>
#include <QString>
#include <exception>

#include "AF_TRXEdit_TLB.h"
#include "ActiveFormFactory.h"
#include "ServerCount.h"
#include "com/ComRegistry.h"
#include "com/ComTypes.h"

#define TELVAR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// The OLE misc status of the control: "simple frame" and "acts like a label".
constexpr DWORD kOleMiscSimpleFrame = 0x10000;
constexpr DWORD kOleMiscActsLikeLabel = 0x2000;

// Full path of this library, as it was loaded.
QString LibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryPath), &info) == 0 || !info.dli_fname) return {};
  return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}
}  // namespace

TELVAR_EXPORT HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(clsid == CLSID_ActiveForm_TRXEdit)) return CLASS_E_CLASSNOTAVAILABLE;
  return TActiveFormFactory::Instance().QueryInterface(iid, object);
}

TELVAR_EXPORT HRESULT DllCanUnloadNow() { return ServerInUse() ? S_FALSE : S_OK; }

TELVAR_EXPORT HRESULT DllRegisterServer() {
  try {
    TComClassEntry entry;
    entry.libraryPath = LibraryPath();
    if (entry.libraryPath.isEmpty()) return SELFREG_E_CLASS;
    entry.progId = QString::fromUtf16(ProgID_ActiveForm_TRXEdit);
    entry.threadingModel = QStringLiteral("Apartment");
    entry.control = true;
    entry.miscStatus = kOleMiscSimpleFrame | kOleMiscActsLikeLabel;
    entry.version = QStringLiteral("1.0");
    entry.typeLib = GuidToString(LIBID_AF_TRXEdit);
    entry.name = QStringLiteral("ActiveForm_TRXEdit Element");
    return ComRegisterClass(CLSID_ActiveForm_TRXEdit, entry);
  } catch (const std::exception&) {
    return SELFREG_E_CLASS;
  }
}

TELVAR_EXPORT HRESULT DllUnregisterServer() {
  try {
    return ComUnregisterClass(CLSID_ActiveForm_TRXEdit);
  } catch (const std::exception&) {
    return SELFREG_E_CLASS;
  }
}

TELVAR_EXPORT const char* TelvarFileVersion() { return TELVAR_VERSION_STRING; }
