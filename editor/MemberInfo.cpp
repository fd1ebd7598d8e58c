// The control's type information.
#include "MemberInfo.h"

#include <QString>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "AF_TRXEdit_TLB.h"

namespace {
using I = IActiveForm_TRXEdit;

// ---------------------------------------------------------------------------------------------
// Arguments
const VARIANT& Deref(const VARIANT& v) {
  // One level of a variant held by reference is followed. A null pointer leaves the outer variant,
  // which then fails the type checks.
  if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal) return *v.pvarVal;
  return v;
}

// Integral values of every integral type, by value or by reference.
bool ToInt64(const VARIANT& arg, qint64& out) {
  const VARIANT& v = Deref(arg);
  const bool byRef = (v.vt & VT_BYREF) != 0;
  // A reference variant whose pointer is null converts to nothing.
  if (byRef && !v.byref) return false;
  // VT_BYREF is masked off so that each case reads either through the pointer or from the value.
  // Floating-point, 64-bit, string and object variants are type mismatches.
  switch (v.vt & ~VARTYPE(VT_BYREF)) {
    // Read as signed char, so a VT_I1 of -1 stays -1 rather than 255.
    case VT_I1: out = byRef ? *static_cast<signed char*>(v.byref) : static_cast<signed char>(v.cVal); return true;
    case VT_UI1: out = byRef ? *v.pbVal : v.bVal; return true;
    case VT_I2: out = byRef ? *v.piVal : v.iVal; return true;
    case VT_UI2: out = byRef ? *v.puiVal : v.uiVal; return true;
    // VARIANT_TRUE is -1, so a true boolean gives -1 here.
    case VT_BOOL: out = byRef ? *v.pboolVal : v.boolVal; return true;
    case VT_I4: case VT_INT: out = byRef ? *v.plVal : v.lVal; return true;
    // Read as unsigned, so 0xFFFFFFFF becomes 4294967295, not -1.
    case VT_UI4: case VT_UINT: out = byRef ? *static_cast<ULONG*>(v.byref) : v.ulVal; return true;
    default: return false;
  }
}

// The type check comes before the range check. A 200 for the range -128 to 127 gives
// DISP_E_OVERFLOW, with `out` still holding 200.
HRESULT ArgLong(const VARIANT& arg, qint64 min, qint64 max, qint64& out) {
  if (!ToInt64(arg, out)) return DISP_E_TYPEMISMATCH;
  return out < min || out > max ? DISP_E_OVERFLOW : S_OK;
}

// An argument converted to the type of a member's parameter: From converts, Value is what the
// member gets.
template <typename T>
struct TArgument;

template <>
struct TArgument<VARIANT_BOOL> {
  VARIANT_BOOL Value = VARIANT_FALSE;
  HRESULT From(const VARIANT& arg) {
    qint64 value = 0;
    if (!ToInt64(arg, value)) return DISP_E_TYPEMISMATCH;
    // Any non-zero integer is true, so 2 and -1 both give VARIANT_TRUE.
    Value = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
};

// An integer of a range; the enumerations of the type library are LONG.
template <typename T, qint64 Min, qint64 Max>
struct TRangeArgument {
  T Value{};
  HRESULT From(const VARIANT& arg) {
    qint64 value = 0;
    const HRESULT hr = ArgLong(arg, Min, Max, value);
    // On a failed conversion, Value keeps its zero value.
    if (SUCCEEDED(hr)) Value = static_cast<T>(value);
    return hr;
  }
};
template <>
struct TArgument<LONG> : TRangeArgument<LONG, INT32_MIN, INT32_MAX> {};
// Any LONG value passes for an enumeration, not only its named values.
template <typename T>
  requires std::is_enum_v<T>
struct TArgument<T> : TRangeArgument<T, INT32_MIN, INT32_MAX> {};
// The range of a VT_I1, the type LanguageId is listed with.
template <>
struct TArgument<signed char> : TRangeArgument<signed char, -128, 127> {};
// OLE_COLOR: a colour or a system colour index, also written as a negative LONG.
template <>
struct TArgument<OLE_COLOR> : TRangeArgument<OLE_COLOR, INT32_MIN, UINT32_MAX> {};

// A borrowed BSTR; empty and null variants stand for the empty string.
template <>
struct TArgument<BSTR> {
  // The string is borrowed: it is neither copied nor freed, and the member gets the caller's BSTR.
  BSTR Value = nullptr;
  HRESULT From(const VARIANT& arg) {
    const VARIANT& v = Deref(arg);
    // A string by reference with a null pointer matches none of these cases and is a type
    // mismatch.
    if (v.vt == VT_BSTR) Value = v.bstrVal;
    else if (v.vt == (VT_BSTR | VT_BYREF) && v.pbstrVal) Value = *v.pbstrVal;
    else if (v.vt == VT_EMPTY || v.vt == VT_NULL) Value = nullptr;
    else return DISP_E_TYPEMISMATCH;
    return S_OK;
  }
};

// A font: a dispatch interface (its properties are read through IDispatch), or an interface that
// answers IDispatch; empty for none. Held until the member is done.
template <>
struct TArgument<IFontDisp*> {
  // Holds one reference, released when the argument dies after the member has run. Copying is
  // deleted so the reference is released only once.
  IFontDisp* Value = nullptr;
  TArgument() = default;
  TArgument(const TArgument&) = delete;
  TArgument& operator=(const TArgument&) = delete;
  ~TArgument() {
    if (Value) Value->Release();
  }
  HRESULT From(const VARIANT& arg) {
    const VARIANT& v = Deref(arg);
    IDispatch* dispatch = nullptr;
    // A dispatch pointer gets its own AddRef. An unknown gains a reference only when its
    // QueryInterface for IDispatch succeeds.
    if (v.vt == VT_DISPATCH && v.pdispVal) {
      dispatch = v.pdispVal;
      dispatch->AddRef();
    } else if (v.vt == VT_UNKNOWN && v.punkVal) {
      v.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    }
    // The IDispatch pointer is passed on as IFontDisp* without a query for a font interface.
    Value = reinterpret_cast<IFontDisp*>(dispatch);
    // A null dispatch or unknown, an unknown without IDispatch, and VT_EMPTY all give no font with
    // S_OK. Other types, VT_NULL among them, are mismatches.
    if (!dispatch && v.vt != VT_EMPTY && v.vt != VT_DISPATCH && v.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    return S_OK;
  }
};

// Bytes by reference (a narrow string pointer or a byte pointer); empty and null for none.
template <>
struct TArgument<char*> {
  char* Value = nullptr;
  HRESULT From(const VARIANT& arg) {
    const VARIANT& v = Deref(arg);
    // Only a byte or signed-byte reference carries bytes, and its pointer is passed on as it is.
    if (v.vt == (VT_I1 | VT_BYREF) || v.vt == (VT_UI1 | VT_BYREF))
      Value = static_cast<char*>(v.byref);
    else if (v.vt != VT_EMPTY && v.vt != VT_NULL)
      return DISP_E_TYPEMISMATCH;
    return S_OK;
  }
};

// An out parameter: a boolean by reference.
template <>
struct TArgument<VARIANT_BOOL*> {
  VARIANT_BOOL* Value = nullptr;
  HRESULT From(const VARIANT& arg) {
    const VARIANT& v = Deref(arg);
    // Value points into the caller's storage, so the member writes the caller's variable.
    if (v.vt != (VT_BOOL | VT_BYREF) || !v.pboolVal) return DISP_E_TYPEMISMATCH;
    Value = v.pboolVal;
    return S_OK;
  }
};

// Converts the arguments in order and calls the member; the first argument that cannot be
// converted stops the call.
template <typename... Params>
HRESULT CallMember(I& control, HRESULT (STDMETHODCALLTYPE I::*member)(Params...), const VARIANT* const* arguments,
                   int& failed) {
  // The index sequence pairs parameter N with arguments[N], so `arguments` must hold at least one
  // entry per parameter. The tuple outlives the member call, so held fonts are released after it.
  return [&]<std::size_t... N>(std::index_sequence<N...>) {
    std::tuple<TArgument<Params>...> converted;
    HRESULT hr = S_OK;
    // The && fold stops at the first failure. The comma expression records N in `failed` and
    // yields false. For two parameters where the second, a string, comes as a double: `failed` is
    // 1 and the result is DISP_E_TYPEMISMATCH.
    const bool all = ((SUCCEEDED(hr = std::get<N>(converted).From(*arguments[N])) || (failed = int(N), false)) && ...);
    if (!all) return hr;
    return (control.*member)(std::get<N>(converted).Value...);
  }(std::index_sequence_for<Params...>{});
}

// The member pointer becomes a template argument, so each table entry is a plain function of
// control, arguments and failure index.
template <auto Member>
HRESULT Call(I& control, const VARIANT* const* arguments, int& failed) {
  return CallMember(control, Member, arguments, failed);
}

// ---------------------------------------------------------------------------------------------
// Values
void Store(VARIANT& v, VARIANT_BOOL value) {
  v.vt = VT_BOOL;
  v.boolVal = value;
}
void Store(VARIANT& v, LONG value) {
  v.vt = VT_I4;
  v.lVal = value;
}
// Enumerations are stored as VT_I4, matching the type the table lists for them.
template <typename T>
  requires std::is_enum_v<T>
void Store(VARIANT& v, T value) {
  Store(v, static_cast<LONG>(value));
}
void Store(VARIANT& v, OLE_COLOR value) {
  v.vt = VT_UI4;
  v.ulVal = value;
}
void Store(VARIANT& v, signed char value) {
  v.vt = VT_I1;
  v.cVal = static_cast<CHAR>(value);
}
// The variant takes over the string, so a VariantClear of it frees the string.
void Store(VARIANT& v, BSTR value) {
  v.vt = VT_BSTR;
  v.bstrVal = value;
}
// A VariantClear of the variant releases the font.
void Store(VARIANT& v, IFontDisp* value) {
  v.vt = VT_DISPATCH;
  v.pdispVal = value;
}

template <typename T>
HRESULT GetMember(I& control, HRESULT (STDMETHODCALLTYPE I::*getter)(T*), VARIANT* result) {
  // Zero-initialised, so a getter that fails without writing leaves a null string or font that
  // clears to nothing.
  T value{};
  const HRESULT hr = (control.*getter)(&value);
  VARIANT v{};
  Store(v, value);
  if (SUCCEEDED(hr) && result) {
    // Frees what `result` held before it takes over the new value and its ownership.
    VariantClear(result);
    *result = v;
  } else {
    // On failure, or with no `result`, anything the getter returned is freed here.
    VariantClear(&v);
  }
  return hr;
}

template <auto Getter>
HRESULT Get(I& control, VARIANT* result) {
  return GetMember(control, Getter, result);
}

// ---------------------------------------------------------------------------------------------
// The table
constexpr bool kHidden = true;
// The hidden flag of a Property entry: kShown for the members listed as visible.
constexpr bool kShown = false;

// VT_I4 stands for the enumerations and OLE_COLOR's VT_UI4 for the colour.
constexpr TMemberInfo Property(const char16_t* name, DISPID id, VARTYPE type, bool hidden, TMemberGet get,
                               TMemberCall put = nullptr, TMemberCall putRef = nullptr) {
  // Properties carry an empty help string, no parameter names and no method call.
  return {name, id, TMemberKind::Property, type, hidden, u"", {}, get, put, putRef, nullptr};
}
constexpr TMemberInfo Method(const char16_t* name, DISPID id, TMemberCall call, const char16_t* first = nullptr,
                             const char16_t* second = nullptr) {
  // At most two parameter names. Methods are never marked hidden.
  return {name, id, TMemberKind::Method, VT_EMPTY, false, u"", {first, second}, nullptr, nullptr, nullptr, call};
}
constexpr TMemberInfo Event(const char16_t* name, DISPID id, const char16_t* parameter = nullptr) {
  // Events use the Method kind with no getter, setter or call. The fields not listed are
  // value-initialised.
  return {name, id, TMemberKind::Method, VT_EMPTY, false, u"", {parameter, nullptr}};
}

// Active, AlignDisabled, VisibleDockClientCount and SupportedEditors have no setter and are
// read-only. Font alone has a putref entry.
constexpr TMemberInfo kMembers[] = {
    Property(u"Visible", DISPID_Visible, VT_BOOL, kHidden, Get<&I::get_Visible>, Call<&I::put_Visible>),
    Property(u"AutoScroll", DISPID_AutoScroll, VT_BOOL, kShown, Get<&I::get_AutoScroll>, Call<&I::put_AutoScroll>),
    Property(u"AutoSize", DISPID_AutoSize, VT_BOOL, kShown, Get<&I::get_AutoSize>, Call<&I::put_AutoSize>),
    Property(u"AxBorderStyle", DISPID_AxBorderStyle, VT_I4, kShown, Get<&I::get_AxBorderStyle>,
             Call<&I::put_AxBorderStyle>),
    Property(u"Caption", DISPID_Caption, VT_BSTR, kShown, Get<&I::get_Caption>, Call<&I::put_Caption>),
    Property(u"Color", DISPID_Color, VT_UI4, kShown, Get<&I::get_Color>, Call<&I::put_Color>),
    Property(u"Font", DISPID_Font, VT_DISPATCH, kShown, Get<&I::get_Font>, Call<&I::put_Font>, Call<&I::putref_Font>),
    Property(u"KeyPreview", DISPID_KeyPreview, VT_BOOL, kShown, Get<&I::get_KeyPreview>, Call<&I::put_KeyPreview>),
    Property(u"PixelsPerInch", DISPID_PixelsPerInch, VT_I4, kShown, Get<&I::get_PixelsPerInch>,
             Call<&I::put_PixelsPerInch>),
    Property(u"PrintScale", DISPID_PrintScale, VT_I4, kShown, Get<&I::get_PrintScale>, Call<&I::put_PrintScale>),
    Property(u"Scaled", DISPID_Scaled, VT_BOOL, kShown, Get<&I::get_Scaled>, Call<&I::put_Scaled>),
    Property(u"Active", DISPID_Active, VT_BOOL, kHidden, Get<&I::get_Active>),
    Property(u"DropTarget", DISPID_DropTarget, VT_BOOL, kHidden, Get<&I::get_DropTarget>, Call<&I::put_DropTarget>),
    Property(u"HelpFile", DISPID_HelpFile, VT_BSTR, kHidden, Get<&I::get_HelpFile>, Call<&I::put_HelpFile>),
    Property(u"ScreenSnap", DISPID_ScreenSnap, VT_BOOL, kHidden, Get<&I::get_ScreenSnap>, Call<&I::put_ScreenSnap>),
    Property(u"SnapBuffer", DISPID_SnapBuffer, VT_I4, kHidden, Get<&I::get_SnapBuffer>, Call<&I::put_SnapBuffer>),
    Property(u"DoubleBuffered", DISPID_DoubleBuffered, VT_BOOL, kHidden, Get<&I::get_DoubleBuffered>,
             Call<&I::put_DoubleBuffered>),
    Property(u"AlignDisabled", DISPID_AlignDisabled, VT_BOOL, kHidden, Get<&I::get_AlignDisabled>),
    Property(u"VisibleDockClientCount", DISPID_VisibleDockClientCount, VT_I4, kHidden,
             Get<&I::get_VisibleDockClientCount>),
    Property(u"Enabled", DISPID_Enabled, VT_BOOL, kHidden, Get<&I::get_Enabled>, Call<&I::put_Enabled>),
    Method(u"Editor_Activate", DISPID_Editor_Activate, Call<&I::Editor_Activate>, u"id"),
    Method(u"Editor_InitializeData", DISPID_Editor_InitializeData, Call<&I::Editor_InitializeData>, u"HexStr"),
    Property(u"LanguageId", DISPID_LanguageId, VT_I1, kShown, Get<&I::get_LanguageId>, Call<&I::put_LanguageId>),
    Method(u"Editor_InitializeDataBin", DISPID_Editor_InitializeDataBin, Call<&I::Editor_InitializeDataBin>, u"Data",
           u"DataLen"),
    Property(u"FloorTextVisible", DISPID_FloorTextVisible, VT_BOOL, kShown, Get<&I::get_FloorTextVisible>,
             Call<&I::put_FloorTextVisible>),
    Property(u"FloorText", DISPID_FloorText, VT_BSTR, kShown, Get<&I::get_FloorText>, Call<&I::put_FloorText>),
    Method(u"Editor_Supported", DISPID_Editor_Supported, Call<&I::Editor_Supported>, u"id", u"support"),
    Property(u"SupportedEditors", DISPID_SupportedEditors, VT_BSTR, kShown, Get<&I::get_SupportedEditors>),
    Method(u"Editor_InitializeDefaultData", DISPID_Editor_InitializeDefaultData,
           Call<&I::Editor_InitializeDefaultData>),
};

// OnKeyPress and OnHexData are the only events that name a parameter.
constexpr TMemberInfo kEvents[] = {
    Event(u"OnActivate", DISPID_OnActivate),
    Event(u"OnClick", DISPID_OnClick),
    Event(u"OnCreate", DISPID_OnCreate),
    Event(u"OnDblClick", DISPID_OnDblClick),
    Event(u"OnDestroy", DISPID_OnDestroy),
    Event(u"OnDeactivate", DISPID_OnDeactivate),
    Event(u"OnKeyPress", DISPID_OnKeyPress, u"Key"),
    Event(u"OnPaint", DISPID_OnPaint),
    Event(u"OnHexData", DISPID_OnHexData, u"HexStr"),
};

constexpr TTypeLibraryInfo kLibrary = {
    u"AF_TRXEdit",
    u"AF_TRXEdit Bibliothek",
    u"Dispatch-Schnittstelle für ActiveForm_TRXEdit-Element",
    u"Ereignis-Schnittstelle für ActiveForm_TRXEdit-Element",
    u"ActiveForm_TRXEdit Element",
    1,
    0,
    0x409,
};
}  // namespace

// The spans and the reference point at static tables and stay valid for the program's life.
const TTypeLibraryInfo& TypeLibraryInfo() { return kLibrary; }
std::span<const TMemberInfo> InterfaceMembers() { return kMembers; }
std::span<const TMemberInfo> EventMembers() { return kEvents; }

// Searches the interface members only, never the events. The first entry with the identifier wins,
// and an unknown identifier gives null.
const TMemberInfo* FindMember(DISPID id) {
  for (const TMemberInfo& member : kMembers)
    if (member.Id == id) return &member;
  return nullptr;
}

const TMemberInfo* FindMemberByName(const char16_t* name) {
  if (!name) return nullptr;
  // The comparison ignores case, so "visible" finds Visible. A null name gives null, and events
  // are not searched.
  const QString wanted = QString::fromUtf16(name);
  for (const TMemberInfo& member : kMembers)
    if (wanted.compare(QString::fromUtf16(member.Name), Qt::CaseInsensitive) == 0) return &member;
  return nullptr;
}
