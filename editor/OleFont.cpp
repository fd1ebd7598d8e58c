// The form's font as an OLE font object.
#include "OleFont.h"

namespace {
struct TFontProperty {
  const char16_t* Name;
  DISPID Id;
};
constexpr TFontProperty kProperties[] = {
    {u"Name", DISPID_FONT_NAME},     {u"Size", DISPID_FONT_SIZE},        {u"Bold", DISPID_FONT_BOLD},
    {u"Italic", DISPID_FONT_ITALIC}, {u"Underline", DISPID_FONT_UNDER},  {u"Strikethrough", DISPID_FONT_STRIKE},
    {u"Weight", DISPID_FONT_WEIGHT}, {u"Charset", DISPID_FONT_CHARSET},
};
constexpr SHORT kDefaultCharset = 1;

// Integral and VT_BOOL variants widen to qint64, so VARIANT_TRUE arrives as -1. Any other type, a
// by-reference one included, returns false and the caller reports DISP_E_TYPEMISMATCH; for example
// a Size given as VT_R8 12.5.
bool ToInt(const VARIANT& v, qint64& out) {
  switch (v.vt) {
    case VT_I1: out = static_cast<signed char>(v.cVal); return true;
    case VT_UI1: out = v.bVal; return true;
    case VT_I2: out = v.iVal; return true;
    case VT_UI2: out = v.uiVal; return true;
    case VT_BOOL: out = v.boolVal; return true;
    case VT_I4: case VT_INT: out = v.lVal; return true;
    case VT_UI4: case VT_UINT: out = v.ulVal; return true;
    default: return false;
  }
}

// Sets one property of a font from a variant; DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW for a value
// that does not fit.
HRESULT SetProperty(QFont& font, DISPID id, const VARIANT& value) {
  // Name accepts only a BSTR and converts nothing, so a number given for Name is a type mismatch.
  if (id == DISPID_FONT_NAME) {
    if (value.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    font.setFamily(QStringFromBstr(value.bstrVal));
    return S_OK;
  }
  qint64 n = 0;
  if (!ToInt(value, n)) return DISP_E_TYPEMISMATCH;
  switch (id) {
    case DISPID_FONT_SIZE:
      // Sizes outside 1 to 1638 points fail before the font is touched. For example, 0 returns
      // DISP_E_OVERFLOW and the caller's copy of the font stays as it was.
      if (n < 1 || n > 1638) return DISP_E_OVERFLOW;
      font.setPointSize(static_cast<int>(n));
      return S_OK;
    // Every nonzero number sets the flag, so both VARIANT_TRUE (-1) and 1 give true.
    case DISPID_FONT_BOLD: font.setBold(n != 0); return S_OK;
    case DISPID_FONT_ITALIC: font.setItalic(n != 0); return S_OK;
    case DISPID_FONT_UNDER: font.setUnderline(n != 0); return S_OK;
    case DISPID_FONT_STRIKE: font.setStrikeOut(n != 0); return S_OK;
    case DISPID_FONT_WEIGHT:
      if (n < 1 || n > 1000) return DISP_E_OVERFLOW;
      font.setWeight(static_cast<QFont::Weight>(n));
      return S_OK;
    case DISPID_FONT_CHARSET: return S_OK;  // the window system's fonts are Unicode
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT GetProperty(const QFont& font, DISPID id, VARIANT& out) {
  // Initialised first, so that `out` is an empty variant on the DISP_E_MEMBERNOTFOUND path and the
  // caller's VariantClear stays harmless.
  VariantInit(&out);
  switch (id) {
    case DISPID_FONT_NAME:
      out.vt = VT_BSTR;
      out.bstrVal = BstrFromQString(font.family());
      return out.bstrVal ? S_OK : E_OUTOFMEMORY;
    // QFont::pointSize() is -1 for a font whose size was given in pixels; such a font reads as
    // Size 0 here.
    case DISPID_FONT_SIZE: out.vt = VT_I4; out.lVal = qMax(0, font.pointSize()); return S_OK;
    case DISPID_FONT_BOLD: out.vt = VT_BOOL; out.boolVal = font.bold() ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    case DISPID_FONT_ITALIC: out.vt = VT_BOOL; out.boolVal = font.italic() ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    case DISPID_FONT_UNDER: out.vt = VT_BOOL; out.boolVal = font.underline() ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    case DISPID_FONT_STRIKE: out.vt = VT_BOOL; out.boolVal = font.strikeOut() ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    case DISPID_FONT_WEIGHT: out.vt = VT_I2; out.iVal = static_cast<SHORT>(font.weight()); return S_OK;
    case DISPID_FONT_CHARSET: out.vt = VT_I2; out.iVal = kDefaultCharset; return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
  }
}
}  // namespace

// `last_` starts as the owner's font and is refreshed only by writes through Invoke. Current()
// uses it once `owner_` has been cleared by the QPointer.
TOleFont::TOleFont(QWidget* owner) : owner_(owner), last_(owner ? owner->font() : QFont()) {}

// All three interface IDs hand out the same IFontDisp pointer, and each success adds a reference
// that the caller must release.
HRESULT TOleFont::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IFontDisp) {
    *object = static_cast<IFontDisp*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG TOleFont::AddRef() { return ++refs_; }

ULONG TOleFont::Release() {
  // The returned count is taken from the decrement itself, because `refs_` must not be read after
  // `delete this`.
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

// There is no type information, so callers find members only through GetIDsOfNames.
HRESULT TOleFont::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT TOleFont::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return DISP_E_BADINDEX;
}

// Only names[0] names a member; the names after it would be parameter names, which none of these
// properties have. For example, {"bold"} gives DISPID_FONT_BOLD and S_OK, while {"Size", "x"}
// gives {DISPID_FONT_SIZE, DISPID_UNKNOWN} and DISP_E_UNKNOWNNAME.
HRESULT TOleFont::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!(iid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  // A zero count succeeds before the pointers are checked.
  if (count == 0) return S_OK;
  if (!names || !ids) return E_POINTER;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    if (i == 0 && names[0])
      for (const TFontProperty& p : kProperties)
        if (QString::fromUtf16(names[0]).compare(QString::fromUtf16(p.Name), Qt::CaseInsensitive) == 0) ids[0] = p.Id;
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT TOleFont::Invoke(DISPID member, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO*, UINT* argumentError) {
  if (!(iid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  DISPPARAMS& args = params ? *params : none;
  // A get, or a method call without arguments, reads the property from Current(), so reads keep
  // working after the widget is gone.
  if ((flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) && args.cArgs == 0) {
    VARIANT value;
    const HRESULT hr = GetProperty(Current(), member, value);
    if (FAILED(hr)) return hr;
    if (result) {
      // Whatever the caller left in `result` is freed, and then ownership of `value` (a BSTR for
      // Name) moves into it.
      VariantClear(result);
      *result = value;
    } else {
      VariantClear(&value);
    }
    return S_OK;
  }
  // Anything else must be a put; a method call with arguments ends here.
  if (!(flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))) return DISP_E_MEMBERNOTFOUND;
  if (args.cArgs != 1 || !args.rgvarg) return DISP_E_BADPARAMCOUNT;
  // Once the widget is destroyed, writes fail while reads still serve `last_`.
  if (!owner_) return E_UNEXPECTED;
  // The edit starts from the owner's current font, so every other property keeps its value.
  QFont font = owner_->font();
  // One level of VT_VARIANT | VT_BYREF is unwrapped; other by-reference types reach ToInt and are
  // refused as a type mismatch.
  const VARIANT& value = args.rgvarg[0].vt == (VT_VARIANT | VT_BYREF) && args.rgvarg[0].pvarVal
                             ? *args.rgvarg[0].pvarVal
                             : args.rgvarg[0];
  const HRESULT hr = SetProperty(font, member, value);
  if (FAILED(hr)) {
    // Position 0 is the single argument.
    if (argumentError) *argumentError = 0;
    return hr;
  }
  // The widget is changed only after SetProperty succeeds, and `last_` is kept in step with it.
  owner_->setFont(font);
  last_ = font;
  return S_OK;
}

// Reads every property of `source` by its fixed DISPID and applies each one to a copy of the
// target's font, then sets that font once. Any failure other than a missing member returns early
// and leaves the target untouched; for example, a source Size of 0 returns DISP_E_OVERFLOW.
HRESULT TOleFont::Apply(IDispatch* source, QWidget* target) {
  if (!source || !target) return E_POINTER;
  QFont font = target->font();
  for (const TFontProperty& p : kProperties) {
    VARIANT value;
    // Initialised so that VariantClear is harmless even when the source's Invoke fails without
    // writing `value`.
    VariantInit(&value);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    HRESULT hr = source->Invoke(p.Id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    if (SUCCEEDED(hr)) hr = SetProperty(font, p.Id, value);
    VariantClear(&value);
    // A property the source does not have keeps the target's value.
    if (FAILED(hr) && hr != DISP_E_MEMBERNOTFOUND) return hr;
  }
  target->setFont(font);
  return S_OK;
}
