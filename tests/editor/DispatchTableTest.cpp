// Every member of IActiveForm_TRXEdit answers both through its slot of the function table and
// through IDispatch::Invoke by its DISPID, with the same effect.
#include <gtest/gtest.h>

#include <QSpinBox>
#include <QVariant>
#include <cstring>
#include <functional>

#include "TestHost.h"

namespace {
using I = IActiveForm_TRXEdit;

// The slot of a virtual member in the function table (a member pointer of the Itanium C++ ABI holds
// one plus the slot's offset).
template <typename F>
std::size_t SlotOf(F member) {
  // The member pointer's two words: ptr carries the function-table offset plus one for a virtual
  // member, and adj carries the this-adjustment, which is unused here.
  struct {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  } raw;
  // A member pointer laid out other than as two words stops the build here, before memcpy could
  // read the wrong bytes.
  static_assert(sizeof(raw) == sizeof(member));
  std::memcpy(&raw, &member, sizeof(raw));
  // For example, slot 7 with 8-byte pointers gives ptr = 1 + 56 = 57, and (57 - 1) / 8 = 7.
  return (raw.ptr - 1) / sizeof(void*);
}

QVariant FromVariant(const VARIANT& v) {
  switch (v.vt) {
    // VARIANT_TRUE becomes -1 and any other boolVal keeps its own number, so a getter that answers
    // a true other than VARIANT_TRUE will not equal the -1 that Normalised expects.
    case VT_BOOL: return QVariant(v.boolVal == VARIANT_TRUE ? -1 : int(v.boolVal));
    case VT_I4: return QVariant(int(v.lVal));
    case VT_UI4: return QVariant(uint(v.ulVal));
    // Goes through signed char so that a stored 0xFD reads as -3 and not 253, which matches
    // Normalised and the -3 put on LanguageId.
    case VT_I1: return QVariant(int(static_cast<signed char>(v.cVal)));
    case VT_BSTR: return QVariant(QStringFromBstr(v.bstrVal));
    // Any other type gives an invalid QVariant, and that never equals the valid value a test
    // expects.
    default: return QVariant();
  }
}

// A variant of the given type holding the value; the caller clears it.
VARIANT ToVariant(VARTYPE vt, const QVariant& value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  switch (vt) {
    case VT_BOOL: v.boolVal = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_I4: v.lVal = value.toInt(); break;
    case VT_UI4: v.ulVal = value.toUInt(); break;
    case VT_I1: v.cVal = static_cast<CHAR>(value.toInt()); break;
    // Allocates a BSTR, which the caller's VariantClear frees.
    case VT_BSTR: v.bstrVal = BstrFromQString(value.toString()); break;
    default: break;
  }
  return v;
}

// One row per property. Get and Put call the typed member through the function table while moving
// the value in and out of a VARIANT, so both paths are compared through FromVariant.
struct PropertyCase {
  const char* Name;
  DISPID Id;
  VARTYPE Type;
  std::size_t GetSlot;
  std::size_t PutSlot;  // 0: read-only
  std::function<HRESULT(I*, VARIANT&)> Get;
  std::function<HRESULT(I*, const VARIANT&)> Put;
  QVariant First, Second;  // two values to put, one through each path
};

// gtest prints a failing parameter with this, showing the property name instead of the struct's
// bytes.
void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.Name; }

// The getter writes straight into boolVal after tagging the variant, so TableGet's VariantClear
// sees a well-formed VT_BOOL.
#define BOOL_PROPERTY(N, a, b)                                                                                   \
  PropertyCase {                                                                                                 \
    #N, DISPID_##N, VT_BOOL, SlotOf(&I::get_##N), SlotOf(&I::put_##N),                                           \
        [](I* c, VARIANT& v) { v.vt = VT_BOOL; return c->get_##N(&v.boolVal); },                                 \
        [](I* c, const VARIANT& v) { return c->put_##N(v.boolVal); }, QVariant(a), QVariant(b)                   \
  }
// T is the getter's own type, an enum or LONG. The value is read into T and widened into lVal, and
// a put narrows lVal back to T with static_cast.
#define LONG_PROPERTY(N, T, a, b)                                                                                \
  PropertyCase {                                                                                                 \
    #N, DISPID_##N, VT_I4, SlotOf(&I::get_##N), SlotOf(&I::put_##N),                                             \
        [](I* c, VARIANT& v) { T value{}; const HRESULT hr = c->get_##N(&value); v.vt = VT_I4; v.lVal = value; return hr; }, \
        [](I* c, const VARIANT& v) { return c->put_##N(static_cast<T>(v.lVal)); }, QVariant(a), QVariant(b)     \
  }
// The getter's BSTR lands in bstrVal, so TableGet's VariantClear frees it.
#define BSTR_PROPERTY(N, a, b)                                                                                   \
  PropertyCase {                                                                                                 \
    #N, DISPID_##N, VT_BSTR, SlotOf(&I::get_##N), SlotOf(&I::put_##N),                                           \
        [](I* c, VARIANT& v) { v.vt = VT_BSTR; return c->get_##N(&v.bstrVal); },                                \
        [](I* c, const VARIANT& v) { return c->put_##N(v.bstrVal); }, QVariant(QStringLiteral(a)),               \
        QVariant(QStringLiteral(b))                                                                              \
  }
// PutSlot 0 and an empty Put mark the row read-only. The reinterpret_cast points the getter at
// whichever union member field names, so one macro serves every type.
#define READ_ONLY(N, VT, T, field)                                                                               \
  PropertyCase {                                                                                                 \
    #N, DISPID_##N, VT, SlotOf(&I::get_##N), 0,                                                                  \
        [](I* c, VARIANT& v) { v.vt = VT; return c->get_##N(reinterpret_cast<T*>(&v.field)); }, nullptr, {}, {} \
  }

// In every writable row, First and Second differ, so the second put changes the value and a get
// that missed it fails.
std::vector<PropertyCase> Properties() {
  return {
      BOOL_PROPERTY(Visible, false, true),
      BOOL_PROPERTY(AutoScroll, true, false),
      BOOL_PROPERTY(AutoSize, true, false),
      LONG_PROPERTY(AxBorderStyle, TxActiveFormBorderStyle, int(afbSunken), int(afbNone)),
      BSTR_PROPERTY(Caption, "Titel", "ActiveForm_TRXEdit"),
      PropertyCase{"Color", DISPID_Color, VT_UI4, SlotOf(&I::get_Color), SlotOf(&I::put_Color),
                   [](I* c, VARIANT& v) { v.vt = VT_UI4; return c->get_Color(&v.ulVal); },
                   [](I* c, const VARIANT& v) { return c->put_Color(v.ulVal); }, QVariant(0x00112233u),
                   QVariant(0x8000000Fu)},
      BOOL_PROPERTY(KeyPreview, true, false),
      LONG_PROPERTY(PixelsPerInch, LONG, 120, 96),
      LONG_PROPERTY(PrintScale, TxPrintScale, int(poPrintToFit), int(poProportional)),
      BOOL_PROPERTY(Scaled, false, true),
      READ_ONLY(Active, VT_BOOL, VARIANT_BOOL, boolVal),
      BOOL_PROPERTY(DropTarget, true, false),
      BSTR_PROPERTY(HelpFile, "hilfe.hlp", ""),
      BOOL_PROPERTY(ScreenSnap, true, false),
      LONG_PROPERTY(SnapBuffer, LONG, 4, 10),
      BOOL_PROPERTY(DoubleBuffered, true, false),
      READ_ONLY(AlignDisabled, VT_BOOL, VARIANT_BOOL, boolVal),
      READ_ONLY(VisibleDockClientCount, VT_I4, LONG, lVal),
      BOOL_PROPERTY(Enabled, false, true),
      PropertyCase{"LanguageId", DISPID_LanguageId, VT_I1, SlotOf(&I::get_LanguageId), SlotOf(&I::put_LanguageId),
                   [](I* c, VARIANT& v) {
                     v.vt = VT_I1;
                     // cVal is CHAR, a type distinct from the signed char the getter takes, hence
                     // the cast to the same byte.
                     return c->get_LanguageId(reinterpret_cast<signed char*>(&v.cVal));
                   },
                   [](I* c, const VARIANT& v) { return c->put_LanguageId(static_cast<signed char>(v.cVal)); },
                   QVariant(-3), QVariant(1)},
      BOOL_PROPERTY(FloorTextVisible, false, true),
      BSTR_PROPERTY(FloorText, "3", "EG"),
      READ_ONLY(SupportedEditors, VT_BSTR, BSTR, bstrVal),
  };
}

class DispatchTable : public ::testing::TestWithParam<PropertyCase> {
 protected:
  // Each case gets its own host with TST01 current, so properties that act on the current frame,
  // such as FloorText, have one.
  void SetUp() override { ASSERT_EQ(host.Activate(QStringLiteral("TST01")), S_OK); }
  // The value through IDispatch, checked for its type.
  QVariant InvokeGet(DISPID id, VARTYPE type) {
    VARIANT v;
    // v is left uninitialised because GetProperty fills it whole on success.
    EXPECT_EQ(host.GetProperty(id, &v), S_OK);
    // A getter that answers in another VARTYPE fails here even when its number would compare
    // equal.
    EXPECT_EQ(v.vt, type);
    const QVariant value = FromVariant(v);
    VariantClear(&v);
    return value;
  }
  QVariant TableGet(const PropertyCase& c) {
    VARIANT v;
    // The Get lambdas set only vt and one field, so the rest must start clean for VariantClear.
    VariantInit(&v);
    // host.Intf() is the raw interface, so this call runs through the function-table slot and not
    // through Invoke.
    EXPECT_EQ(c.Get(host.Intf(), v), S_OK);
    const QVariant value = FromVariant(v);
    VariantClear(&v);
    return value;
  }
  // Puts the expected value into the form FromVariant yields: true becomes -1 (VARIANT_TRUE) and
  // false 0, and an I1 value wraps into -128..127 the way ToVariant's CHAR store does.
  static QVariant Normalised(const PropertyCase& c, const QVariant& value) {
    if (c.Type == VT_BOOL) return QVariant(value.toBool() ? -1 : 0);
    if (c.Type == VT_I1) return QVariant(static_cast<int>(static_cast<signed char>(value.toInt())));
    return value;
  }
  TTestHost host;
};

TEST_P(DispatchTable, PropertyAnswersThroughBothPaths) {
  const PropertyCase& c = GetParam();
  // The DISPID by name, and the slot after IDispatch's seven.
  OLECHAR name[64] = {};
  const QString text = QString::fromLatin1(c.Name);
  // The buffer is zero-filled, so the copied UTF-16 name stays terminated as long as it is under
  // 64 units.
  std::memcpy(name, text.utf16(), text.size() * sizeof(OLECHAR));
  LPOLESTR names[] = {name};
  DISPID id = 0;
  ASSERT_EQ(host.Intf()->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, c.Id);
  // A put always sits in the slot right after its get.
  if (c.PutSlot) {
    EXPECT_EQ(c.PutSlot, c.GetSlot + 1);
  }

  if (!c.Put) {
    EXPECT_EQ(InvokeGet(c.Id, c.Type), TableGet(c));
    // Read-only through IDispatch too.
    VARIANT v = ToVariant(c.Type, QVariant(1));
    EXPECT_EQ(host.PutProperty(c.Id, v), DISP_E_MEMBERNOTFOUND);
    VariantClear(&v);
    return;
  }
  // Put through the function table, get through IDispatch, and the other way round.
  VARIANT first = ToVariant(c.Type, c.First);
  // First goes in through the function table and comes back out through Invoke.
  ASSERT_EQ(c.Put(host.Intf(), first), S_OK);
  EXPECT_EQ(InvokeGet(c.Id, c.Type), Normalised(c, c.First));
  VariantClear(&first);
  VARIANT second = ToVariant(c.Type, c.Second);
  // Second goes in through Invoke and comes back out through the function table.
  ASSERT_EQ(host.PutProperty(c.Id, second), S_OK);
  EXPECT_EQ(TableGet(c), Normalised(c, c.Second));
  VariantClear(&second);
}

// ValuesIn copies the vector, and the name generator turns each case into a test suffix such as
// /Visible.
INSTANTIATE_TEST_SUITE_P(Members, DispatchTable, ::testing::ValuesIn(Properties()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DispatchTableOrder, SlotsFollowIDispatch) {
  // IUnknown's three slots and IDispatch's four take 0 to 6, so Invoke is at 6 and the interface's
  // own members begin at 7.
  EXPECT_EQ(SlotOf(&I::Invoke), 6u);
  EXPECT_EQ(SlotOf(&I::get_Visible), 7u);
  EXPECT_EQ(SlotOf(&I::get_Font), 7u + 12);
  // putref_Font sits two slots after get_Font, leaving one slot between them.
  EXPECT_EQ(SlotOf(&I::putref_Font), 7u + 14);
  EXPECT_EQ(SlotOf(&I::put_Enabled), 7u + 37);
  EXPECT_EQ(SlotOf(&I::Editor_Activate), 7u + 38);
  EXPECT_EQ(SlotOf(&I::Editor_InitializeData), 7u + 39);
  // put_LanguageId then takes 7 + 41, because the parameterised check puts each put right after
  // its get, and that is why Editor_InitializeDataBin is at 7 + 42.
  EXPECT_EQ(SlotOf(&I::get_LanguageId), 7u + 40);
  EXPECT_EQ(SlotOf(&I::Editor_InitializeDataBin), 7u + 42);
  EXPECT_EQ(SlotOf(&I::get_FloorTextVisible), 7u + 43);
  EXPECT_EQ(SlotOf(&I::get_FloorText), 7u + 45);
  EXPECT_EQ(SlotOf(&I::Editor_Supported), 7u + 47);
  EXPECT_EQ(SlotOf(&I::get_SupportedEditors), 7u + 48);
  EXPECT_EQ(SlotOf(&I::Editor_InitializeDefaultData), 7u + 49);
}

// The methods and the font, through IDispatch; their function-table calls are what the host and
// the other editor tests use.
class DispatchMethods : public ::testing::Test {
 protected:
  HRESULT Call(DISPID id, std::vector<VARIANT> args, EXCEPINFO* exception = nullptr) {
    // DISPPARAMS lists arguments right to left. args is taken by value, so the caller's order
    // stays, but the BSTRs are shared and the caller still clears them.
    std::reverse(args.begin(), args.end());  // the last argument first
    // There are no named arguments, since a method call needs none; only a property put does.
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    return host.Intf()->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, exception, nullptr);
  }
  static VARIANT Text(const char* text) { return ToVariant(VT_BSTR, QString::fromLatin1(text)); }
  static void Clear(std::vector<VARIANT>& args) {
    for (VARIANT& v : args) VariantClear(&v);
  }
  TTestHost host;
};

TEST_F(DispatchMethods, ActivateSupportedAndLoads) {
  std::vector<VARIANT> code = {Text("tst02")};
  ASSERT_EQ(Call(DISPID_Editor_Activate, code), S_OK);
  Clear(code);
  ASSERT_NE(host.ShownFrame(), nullptr);
  EXPECT_EQ(host.ShownFrame()->objectName(), QStringLiteral("FrameTST021"));

  VARIANT_BOOL support = VARIANT_FALSE;
  VARIANT out;
  VariantInit(&out);
  // A by-reference out argument pointing at support, through which Editor_Supported writes its
  // answer.
  out.vt = VT_BOOL | VT_BYREF;
  out.pboolVal = &support;
  // After Call's reversal, out becomes rgvarg[0] and the code becomes rgvarg[1].
  std::vector<VARIANT> supported = {Text("TST01"), out};
  ASSERT_EQ(Call(DISPID_Editor_Supported, supported), S_OK);
  EXPECT_EQ(support, VARIANT_TRUE);
  // Only the BSTR is cleared: out borrows a stack variable and owns nothing.
  VariantClear(&supported[0]);
  // A prefix of a served code is not supported, and the answer overwrites the earlier
  // VARIANT_TRUE.
  std::vector<VARIANT> unsupported = {Text("TST0"), out};
  ASSERT_EQ(Call(DISPID_Editor_Supported, unsupported), S_OK);
  EXPECT_EQ(support, VARIANT_FALSE);
  VariantClear(&unsupported[0]);

  std::vector<VARIANT> hex = {Text("01 02 FF")};
  ASSERT_EQ(Call(DISPID_Editor_InitializeData, hex), S_OK);
  Clear(hex);
  BYTE bytes[] = {0x03, 0x04};
  VARIANT data;
  VariantInit(&data);
  data.vt = VT_UI1 | VT_BYREF;
  data.pbVal = bytes;
  VARIANT length;
  VariantInit(&length);
  length.vt = VT_I4;
  length.lVal = 2;
  // Neither variant is cleared, because the by-reference bytes and the I4 own nothing.
  ASSERT_EQ(Call(DISPID_Editor_InitializeDataBin, {data, length}), S_OK);
  ASSERT_EQ(Call(DISPID_Editor_InitializeDefaultData, {}), S_OK);
  QStringList reported;
  for (const auto& e : host.HexEvents) reported << e.HexStr;
  // Blanks are dropped from the hex text, the two binary bytes read as "0304", and the tests'
  // frame reports "0105" as its default data.
  EXPECT_EQ(reported, QStringList({"0102FF", "0304", "0105"}));
}

TEST_F(DispatchMethods, FailureBecomesExceptionInformation) {
  std::vector<VARIANT> code = {Text("TST01")};
  ASSERT_EQ(Call(DISPID_Editor_Activate, code), S_OK);
  Clear(code);
  std::vector<VARIANT> hex = {Text("0x")};
  EXCEPINFO info{};
  // An HRESULT failure inside a method comes back from Invoke as DISP_E_EXCEPTION, with the
  // details in info.
  EXPECT_EQ(Call(DISPID_Editor_InitializeData, hex, &info), DISP_E_EXCEPTION);
  Clear(hex);
  EXPECT_EQ(info.scode, E_UNEXPECTED);
  EXPECT_EQ(QStringFromBstr(info.bstrDescription), QStringLiteral("'$0x' ist kein gültiger Integerwert"));
  // Invoke allocated these strings and the caller frees them; SysFreeString takes null for any
  // that stayed empty.
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
}

TEST_F(DispatchMethods, ArgumentsAreChecked) {
  EXPECT_EQ(Call(DISPID_Editor_Activate, {}), DISP_E_BADPARAMCOUNT);
  VARIANT number = ToVariant(VT_I4, 5);
  // An I4 where a BSTR is expected is refused rather than coerced.
  EXPECT_EQ(Call(DISPID_Editor_Activate, {number}), DISP_E_TYPEMISMATCH);
  VARIANT tooBig = ToVariant(VT_I4, 300);
  // 300 lies outside the signed-byte range -128..127 of LanguageId.
  EXPECT_EQ(host.PutProperty(DISPID_LanguageId, tooBig), DISP_E_OVERFLOW);
  VARIANT v;
  EXPECT_EQ(host.GetProperty(4711, &v), DISP_E_MEMBERNOTFOUND);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // Invoke requires IID_NULL as its interface id; anything else is refused before the DISPID is
  // looked at.
  EXPECT_EQ(host.Intf()->Invoke(DISPID_LanguageId, IID_IDispatch, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
}

TEST_F(DispatchMethods, FontThroughBothPaths) {
  // The function table hands out the form's font as an OLE font object; writing it changes the form.
  IFontDisp* font = nullptr;
  ASSERT_EQ(host.Intf()->get_Font(&font), S_OK);
  ASSERT_NE(font, nullptr);
  VARIANT bold;
  VariantInit(&bold);
  bold.vt = VT_BOOL;
  bold.boolVal = VARIANT_TRUE;
  DISPID named = DISPID_PROPERTYPUT;
  // A property put needs its one argument named DISPID_PROPERTYPUT.
  DISPPARAMS put{&bold, &named, 1, 1};
  ASSERT_EQ(font->Invoke(DISPID_FONT_BOLD, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  EXPECT_TRUE(host.Form()->font().bold());
  VARIANT size = ToVariant(VT_I4, 14);
  // put is reused, with only the argument swapped.
  put.rgvarg = &size;
  ASSERT_EQ(font->Invoke(DISPID_FONT_SIZE, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(host.Form()->font().pointSize(), 14);

  // Through IDispatch: the property get gives a font object, and a put copies another font's
  // properties onto the form.
  VARIANT result;
  ASSERT_EQ(host.GetProperty(DISPID_Font, &result), S_OK);
  ASSERT_EQ(result.vt, VT_DISPATCH);
  VARIANT name;
  VariantInit(&name);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ASSERT_EQ(result.pdispVal->Invoke(DISPID_FONT_SIZE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &name, nullptr, nullptr),
            S_OK);
  // name holds the size that was read back, 14, set through the function table's font object
  // above.
  EXPECT_EQ(name.lVal, 14);
  // Clearing releases the font object that the get handed out.
  VariantClear(&result);
  bold.boolVal = VARIANT_FALSE;
  put.rgvarg = &bold;
  // The form goes back to not bold, so the later put visibly changes both bold and size.
  ASSERT_EQ(font->Invoke(DISPID_FONT_BOLD, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  QFont changed = host.Form()->font();
  changed.setBold(true);
  changed.setPointSize(9);
  IFontDisp* otherFont = nullptr;
  {
    // A font object of another form stands in for the host's own font.
    TTestHost second;
    ASSERT_EQ(second.Intf()->get_Font(&otherFont), S_OK);
    second.Form()->setFont(changed);
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_DISPATCH;
    arg.pdispVal = otherFont;
    // The put copies the other font's properties: the form keeps bold and size 9 after second and
    // its form are destroyed.
    EXPECT_EQ(host.PutProperty(DISPID_Font, arg), S_OK);
  }
  EXPECT_TRUE(host.Form()->font().bold());
  EXPECT_EQ(host.Form()->font().pointSize(), 9);
  otherFont->Release();  // outlives its form
  // A null font is refused with E_POINTER and leaves an error description behind.
  EXPECT_EQ(host.Intf()->putref_Font(nullptr), E_POINTER);
  EXPECT_FALSE(TakeErrorDescription().isEmpty());
  font->Release();
}
}  // namespace
