#pragma once
// The per-user class registry: which library serves a class identifier.
//
// One UTF-8 text file with one section per class, named by the class identifier in braces:
//   [{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}]
//   InprocServer32=/absolute/path/of/the/library
//   ProgID=Library.Class
//   ThreadingModel=Apartment
//   ...
// Its place is the environment variable TELVAR_COM_REGISTRY when set, else
// ~/.config/TelvarCenter/com-registry.ini. The file belongs to the user; what is read from it is
// still checked (well-formed class identifier, absolute library path) before it is used.
#include <QString>
#include <utility>
#include <vector>

#include "com/ComTypes.h"

struct TComClassEntry {
  QString libraryPath;     // InprocServer32: absolute path of the shared library
  QString progId;          // ProgID
  QString threadingModel;  // ThreadingModel, e.g. "Apartment"
  bool control = false;    // Control: the class is a control
  DWORD miscStatus = 0;    // MiscStatus (written in decimal)
  QString version;         // Version, e.g. "1.0"
  QString typeLib;         // TypeLib: the library identifier in braces, or empty
  QString name;            // the class's description, or empty
};

QString ComRegistryPath();

// Writes the class's section, replacing an older one. The file is rewritten whole through a
// temporary file; every line outside the class's sections stays byte for byte as it stood. S_OK,
// or SELFREG_E_CLASS when the entry is invalid or the file cannot be read or written; for the
// file, the calling thread's error information then names it and says why (GetErrorInfo).
HRESULT ComRegisterClass(const CLSID& clsid, const TComClassEntry& entry);
// Removes the class's sections, keeping every other line. S_OK also when it was not registered;
// SELFREG_E_CLASS when the file cannot be read or written (with error information as above).
HRESULT ComUnregisterClass(const CLSID& clsid);
// S_OK with the entry; REGDB_E_CLASSNOTREG when the file or the section is missing;
// REGDB_E_INVALIDVALUE when the section has no usable absolute library path.
HRESULT ComLookupClass(const CLSID& clsid, TComClassEntry* entry);

// The parsed file: sections in file order, each with its key/value pairs in file order.
// Lines that are neither a section header nor "key=value" are kept out; keys compare without case.
using TComRegistrySection = std::pair<QString, std::vector<std::pair<QString, QString>>>;
std::vector<TComRegistrySection> ParseComRegistry(const QByteArray& text);
