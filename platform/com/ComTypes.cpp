// Identifiers, COM strings and variants.
#include "com/ComTypes.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "win/HexConversions.h"

// ---------------------------------------------------------------------------------------------
// Identifiers
QString GuidToString(const GUID& guid) {
  // Qt's arg writes lower-case hexadecimal, so toUpper at the end gives the documented form. For
  // example, IID_IDispatch becomes "{00020400-0000-0000-C000-000000000046}".
  QString text = QStringLiteral("{%1-%2-%3-")
                     .arg(guid.Data1, 8, 16, QLatin1Char('0'))
                     .arg(guid.Data2, 4, 16, QLatin1Char('0'))
                     .arg(guid.Data3, 4, 16, QLatin1Char('0'));
  for (int i = 0; i < 8; ++i) {
    // The first two Data4 bytes form the fourth group, so a hyphen goes before byte 2.
    if (i == 2) text += QLatin1Char('-');
    text += QStringLiteral("%1").arg(guid.Data4[i], 2, 16, QLatin1Char('0'));
  }
  text += QLatin1Char('}');
  return text.toUpper();
}

namespace {
// Reads `digits` hexadecimal digits at `pos`; false when any is missing.
bool ReadHex(QStringView text, qsizetype pos, int digits, std::uint32_t& value) {
  value = 0;
  for (int i = 0; i < digits; ++i) {
    // A negative digit value counts as missing. The caller must make sure pos+digits lies inside
    // text; GuidFromString checks the size first.
    const int v = HexDigitValue(text[pos + i]);
    if (v < 0) return false;
    // Each digit adds 4 bits, so 8 digits fill all 32 bits of value.
    value = (value << 4) | static_cast<std::uint32_t>(v);
  }
  return true;
}
}  // namespace

bool GuidFromString(QStringView text, GUID* guid) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  if (!guid || text.size() != 38 || text[0] != u'{' || text[37] != u'}' || text[9] != u'-' ||
      text[14] != u'-' || text[19] != u'-' || text[24] != u'-')
    return false;
  // The GUID is built in a local, so *guid stays untouched when a later digit fails.
  GUID g{};
  std::uint32_t v = 0;
  if (!ReadHex(text, 1, 8, v)) return false;
  g.Data1 = v;
  if (!ReadHex(text, 10, 4, v)) return false;
  g.Data2 = static_cast<std::uint16_t>(v);
  if (!ReadHex(text, 15, 4, v)) return false;
  g.Data3 = static_cast<std::uint16_t>(v);
  // Two byte pairs follow the hyphen at 19 and six follow the hyphen at 24, each pair 2 characters
  // apart.
  static constexpr int kPos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, kPos[i], 2, v)) return false;
    g.Data4[i] = static_cast<std::uint8_t>(v);
  }
  *guid = g;
  return true;
}

// ---------------------------------------------------------------------------------------------
// COM strings
namespace {
constexpr std::size_t kPrefix = sizeof(std::uint32_t);

// Steps back over the 4-byte length prefix to the start of the malloc'd block.
std::uint32_t* Header(BSTR text) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(text) - kPrefix);
}
}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  if (length > std::numeric_limits<UINT>::max()) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(length));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // The byte length must fit the 4-byte prefix.
  if (length > (std::numeric_limits<std::uint32_t>::max() - kPrefix - sizeof(OLECHAR)) / sizeof(OLECHAR))
    return nullptr;
  const std::size_t bytes = std::size_t(length) * sizeof(OLECHAR);
  // The block holds prefix, characters and terminator. For length 3 that is 4+6+2 = 12 bytes.
  char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  // The stored length leaves out the terminator, so SysStringLen gives 6/2 = 3.
  const std::uint32_t byteLength = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &byteLength, kPrefix);
  BSTR result = reinterpret_cast<BSTR>(block + kPrefix);
  if (text)
    std::memcpy(result, text, bytes);
  else
    std::memset(result, 0, bytes);
  // The terminator is set after the characters even when the text itself holds zeros.
  result[length] = 0;
  return result;
}

void SysFreeString(BSTR text) {
  // The block is freed from its start, not from the BSTR pointer.
  if (text) std::free(Header(text));
}

UINT SysStringByteLen(BSTR text) {
  if (!text) return 0;
  std::uint32_t bytes;
  std::memcpy(&bytes, Header(text), kPrefix);
  return bytes;
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

BSTR BstrFromQString(const QString& text) {
  // size() counts UTF-16 code units, which matches the OLECHAR count, and embedded zeros are kept.
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.size()));
}

QString QStringFromBstr(BSTR text) {
  if (!text) return {};
  // Uses the stored length rather than the terminator, so embedded zeros survive.
  return QString::fromUtf16(text, static_cast<qsizetype>(SysStringLen(text)));
}

// ---------------------------------------------------------------------------------------------
// Variants
void VariantInit(VARIANT* value) {
  if (!value) return;
  std::memset(static_cast<void*>(value), 0, sizeof(VARIANT));
  value->vt = VT_EMPTY;
}

namespace {
bool KnownType(VARTYPE vt) {
  // Strips the by-reference flag so the base type can be classified.
  const VARTYPE base = vt & ~VARTYPE(VT_BYREF);
  switch (base) {
    case VT_EMPTY:
    case VT_NULL:
      return (vt & VT_BYREF) == 0;
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_INT:
    case VT_UINT: case VT_BOOL: case VT_ERROR: case VT_BSTR: case VT_DISPATCH: case VT_UNKNOWN:
      return true;
    case VT_VARIANT:
      // VT_VARIANT is accepted only by reference.
      return (vt & VT_BYREF) != 0;
    default:
      return false;
  }
}
}  // namespace

HRESULT VariantClear(VARIANT* value) {
  if (!value) return E_INVALIDARG;
  // Checked before anything is freed, so a variant of unknown type is left as it was.
  if (!KnownType(value->vt)) return DISP_E_BADVARTYPE;
  // The switch uses the full vt, so by-reference types fall to default and nothing they point to
  // is freed.
  switch (value->vt) {
    case VT_BSTR:
      SysFreeString(value->bstrVal);
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (value->punkVal) value->punkVal->Release();
      break;
    default:
      break;
  }
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* destination, const VARIANT* source) {
  if (!destination || !source) return E_INVALIDARG;
  // Without this return, clearing the destination would free the source's BSTR or reference before
  // the copy.
  if (destination == source) return S_OK;
  // Checked before clearing, so the destination survives an unknown source type.
  if (!KnownType(source->vt)) return DISP_E_BADVARTYPE;
  const HRESULT hr = VariantClear(destination);
  if (FAILED(hr)) return hr;
  // A bitwise copy carries plain values and by-reference pointers over as they are; only owned
  // BSTRs and interfaces need more work.
  VARIANT copy = *source;
  if (source->vt == VT_BSTR && source->bstrVal) {
    copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
    // The destination is already cleared, so on out of memory it stays VT_EMPTY.
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) && source->punkVal) {
    // Both variants now hold the same interface pointer, each with its own reference.
    source->punkVal->AddRef();
  }
  *destination = copy;
  return S_OK;
}
