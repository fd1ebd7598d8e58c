// Identifiers, COM strings, variants and error information of the COM runtime.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "com/ComTypes.h"

namespace {
// ---------------------------------------------------------------------------------------------
// Identifiers
struct GuidCase {
  // A case name, an identifier, and its text form in upper case inside braces.
  const char* name;
  GUID guid;
  const char* text;
};
void PrintTo(const GuidCase& c, std::ostream* os) { *os << c.name; }

class GuidTextTest : public ::testing::TestWithParam<GuidCase> {};

// Each identifier must format to its text exactly, parse back to itself, and also parse from the
// lower-case form of the text.
TEST_P(GuidTextTest, FormatsAndParsesBack) {
  const GuidCase& c = GetParam();
  EXPECT_EQ(GuidToString(c.guid), QString::fromLatin1(c.text));
  GUID parsed{};
  ASSERT_TRUE(GuidFromString(QString::fromLatin1(c.text), &parsed));
  EXPECT_EQ(parsed, c.guid);
  GUID lower{};
  ASSERT_TRUE(GuidFromString(QString::fromLatin1(c.text).toLower(), &lower));
  EXPECT_EQ(lower, c.guid);
}

// The byte_order case shows the layout: the first three fields are printed as numbers, Data4[0]
// and Data4[1] form the fourth group, and Data4[2] to Data4[7] form the fifth.
INSTANTIATE_TEST_SUITE_P(
    Values, GuidTextTest,
    ::testing::Values(
        GuidCase{"null", GUID_NULL, "{00000000-0000-0000-0000-000000000000}"},
        GuidCase{"dispatch", IID_IDispatch, "{00020400-0000-0000-C000-000000000046}"},
        GuidCase{"connection_point", IID_IConnectionPoint, "{B196B286-BAB4-101A-B69C-00AA00341D07}"},
        GuidCase{"all_ones",
                 {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                 "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"},
        GuidCase{"byte_order",
                 {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
                 "{01234567-89AB-CDEF-0123-456789ABCDEF}"}),
    [](const auto& info) { return std::string(info.param.name); });

class GuidRejectTest : public ::testing::TestWithParam<const char*> {};

// The target holds a known identifier first, so a failed parse that wrote part of it would show.
TEST_P(GuidRejectTest, LeavesTheTargetAlone) {
  GUID target = IID_IDispatch;
  EXPECT_FALSE(GuidFromString(QString::fromLatin1(GetParam()), &target));
  EXPECT_EQ(target, IID_IDispatch);
}

// The rejected texts are empty, with no digits, without braces or the closing brace, with other
// brackets, with a non-hex digit, with an extra digit, with wrong group lengths, with a blank for
// a dash, with a sign, and with a leading blank.
INSTANTIATE_TEST_SUITE_P(Malformed, GuidRejectTest,
                         ::testing::Values("", "{}", "00020400-0000-0000-C000-000000000046",
                                           "{00020400-0000-0000-C000-000000000046",
                                           "(00020400-0000-0000-C000-000000000046)",
                                           "{00020400-0000-0000-C000-00000000004G}",
                                           "{00020400-0000-0000-C000-0000000000460}",
                                           "{0002040-00000-0000-C000-000000000046}",
                                           "{00020400 0000-0000-C000-000000000046}",
                                           "{+0020400-0000-0000-C000-000000000046}",
                                           " {00020400-0000-0000-C000-000000000046}"));

// Two equal identifiers are neither less than the other. Data1 is compared before Data4, so once
// b.Data1 is 0, b is less than a even though b.Data4[7] is greater.
TEST(Guid, OrdersByFieldsInTurn) {
  const GUID a = {1, 2, 3, {0, 0, 0, 0, 0, 0, 0, 9}};
  GUID b = a;
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  b.Data4[7] = 10;
  EXPECT_TRUE(a < b);
  b.Data1 = 0;
  EXPECT_TRUE(b < a);
  EXPECT_FALSE(a == b);
}

// ---------------------------------------------------------------------------------------------
// COM strings
struct BstrCase {
  const char* name;
  std::u16string text;
};
void PrintTo(const BstrCase& c, std::ostream* os) { *os << c.name; }

class BstrTest : public ::testing::TestWithParam<BstrCase> {};

// The string must keep every UTF-16 unit, including zeros, with a zero unit after the last one.
// For "Tür " and one emoji, that is 4 units plus a surrogate pair, 6 units in all, so the length
// prefix is 12.
TEST_P(BstrTest, KeepsEveryCharacterAndTheLayout) {
  const std::u16string& text = GetParam().text;
  BSTR s = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), text.size());
  EXPECT_EQ(SysStringByteLen(s), text.size() * 2);
  EXPECT_EQ(std::u16string(s, SysStringLen(s)), text);
  EXPECT_EQ(s[text.size()], u'\0');
  // The plain layout other modules rely on: a 4-byte byte length right before the characters.
  std::uint32_t prefix = 0;
  std::memcpy(&prefix, reinterpret_cast<char*>(s) - 4, 4);
  EXPECT_EQ(prefix, text.size() * 2);
  EXPECT_EQ(QStringFromBstr(s), QString::fromStdU16String(text));
  // Converting to QString and back must give the same units.
  BSTR back = BstrFromQString(QStringFromBstr(s));
  EXPECT_EQ(std::u16string(back, SysStringLen(back)), text);
  SysFreeString(back);
  // Freed as another module frees it: free() of the block.
  std::free(reinterpret_cast<char*>(s) - 4);
}

INSTANTIATE_TEST_SUITE_P(Texts, BstrTest,
                         ::testing::Values(BstrCase{"empty", u""}, BstrCase{"one", u"A"},
                                           BstrCase{"embedded_zeros", std::u16string(u"a\0b\0", 4)},
                                           BstrCase{"only_zero", std::u16string(1, u'\0')},
                                           BstrCase{"umlaut_and_surrogates", u"Tür \U0001F600"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A null string counts as empty with length 0, and freeing null must do nothing.
TEST(Bstr, NullIsTheEmptyString) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  EXPECT_TRUE(QStringFromBstr(nullptr).isEmpty());
  SysFreeString(nullptr);
}

// An empty text still gives a real, non-null string of length 0.
TEST(Bstr, AllocStringStopsAtTheFirstZero) {
  BSTR s = SysAllocString(u"abc");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 3u);
  SysFreeString(s);
  BSTR empty = SysAllocString(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

TEST(Bstr, LengthWithoutTextGivesZeros) {
  BSTR s = SysAllocStringLen(nullptr, 3);
  ASSERT_NE(s, nullptr);
  // Reads four units: three zero characters plus the terminating zero.
  EXPECT_EQ(std::u16string(s, 4), std::u16string(4, u'\0'));
  SysFreeString(s);
}

// The byte length is twice the character count and must fit the 32-bit prefix. 0x80000000
// characters need 0x100000000 bytes, one more than fits, so both requests are refused.
TEST(Bstr, LengthBeyondThePrefixIsRefused) {
  EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
  EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Variants
class CountedUnknown final : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  ULONG refs = 1;
};

TEST(Variant, ClearFreesOwnedStringAndReleasesInterfaces) {
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(v.vt, VT_EMPTY);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(u"owned");  // a leak here would fail the sanitized run
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(v.vt, VT_EMPTY);

  CountedUnknown object;
  // Each round adds a reference, bringing refs to 2. Clearing must release it back to 1. Both
  // types use pdispVal, the same pointer storage in the union.
  for (VARTYPE vt : {VARTYPE(VT_DISPATCH), VARTYPE(VT_UNKNOWN)}) {
    object.AddRef();
    v.vt = vt;
    v.pdispVal = &object;
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(object.refs, 1u);
  }
}

// A by-reference variant does not own what it points to, so clearing must leave both the short and
// the string as they were.
TEST(Variant, ClearLeavesReferencedValuesAlone) {
  SHORT key = 65;
  BSTR text = SysAllocString(u"kept");
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BYREF | VT_I2;
  v.piVal = &key;
  EXPECT_EQ(VariantClear(&v), S_OK);
  v.vt = VT_BYREF | VT_BSTR;
  v.pbstrVal = &text;
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(key, 65);
  EXPECT_EQ(QStringFromBstr(text), QStringLiteral("kept"));
  SysFreeString(text);
}

// An unknown type gives DISP_E_BADVARTYPE and leaves the variant unchanged.
TEST(Variant, ClearRefusesUnknownTypes) {
  VARIANT v;
  VariantInit(&v);
  v.vt = 0x7FF;
  v.lVal = 5;
  EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
  EXPECT_EQ(v.vt, 0x7FF);
}

// A copied string must be a new allocation with the same text.
TEST(Variant, CopyDuplicatesStringsAndReferences) {
  VARIANT source, copy;
  VariantInit(&source);
  VariantInit(&copy);
  source.vt = VT_BSTR;
  source.bstrVal = SysAllocString(u"hex");
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  EXPECT_NE(copy.bstrVal, source.bstrVal);
  EXPECT_EQ(QStringFromBstr(copy.bstrVal), QStringLiteral("hex"));

  CountedUnknown object;
  VariantClear(&source);
  source.vt = VT_DISPATCH;
  source.pdispVal = &object;
  object.AddRef();
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);  // also frees the copied string
  // 3 references: the initial one, the AddRef for source, and the one the copy took. Clearing both
  // variants brings it back to 1.
  EXPECT_EQ(object.refs, 3u);
  VariantClear(&copy);
  VariantClear(&source);
  EXPECT_EQ(object.refs, 1u);
}

// ---------------------------------------------------------------------------------------------
// Error information
TEST(ErrorInfo, IsTakenOnceWithItsDescription) {
  // ReportError returns the code it is given and stores the description and interface identifier
  // as this thread's error information.
  EXPECT_EQ(ReportError(E_UNEXPECTED, QStringLiteral("Ungültiges Zeichen"), IID_IDispatch), E_UNEXPECTED);
  IErrorInfo* info = nullptr;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  ASSERT_NE(info, nullptr);
  GUID guid{};
  EXPECT_EQ(info->GetGUID(&guid), S_OK);
  EXPECT_EQ(guid, IID_IDispatch);
  BSTR description = nullptr;
  EXPECT_EQ(info->GetDescription(&description), S_OK);
  EXPECT_EQ(QStringFromBstr(description), QStringLiteral("Ungültiges Zeichen"));
  SysFreeString(description);
  info->Release();

  // GetErrorInfo takes the information away. A second call gives S_FALSE with a null pointer, and
  // the description is empty.
  EXPECT_EQ(GetErrorInfo(0, &info), S_FALSE);
  EXPECT_EQ(info, nullptr);
  EXPECT_TRUE(TakeErrorDescription().isEmpty());
}

TEST(ErrorInfo, ANewErrorReplacesTheOldAndNullClears) {
  ReportError(E_FAIL, QStringLiteral("first"));
  ReportError(E_FAIL, QStringLiteral("second"));
  EXPECT_EQ(TakeErrorDescription(), QStringLiteral("second"));
  ReportError(E_FAIL, QStringLiteral("third"));
  // Setting null clears stored error information without reading it.
  EXPECT_EQ(SetErrorInfo(0, nullptr), S_OK);
  EXPECT_TRUE(TakeErrorDescription().isEmpty());
}

TEST(ErrorInfo, BelongsToTheThreadThatSetIt) {
  ReportError(E_FAIL, QStringLiteral("main"));
  QString seenByWorker = QStringLiteral("unset");
  // The worker starts with no error information of its own and may not see the main thread's. The
  // main thread's description survives the worker's own report.
  std::thread worker([&] {
    seenByWorker = TakeErrorDescription();
    ReportError(E_FAIL, QStringLiteral("worker"));  // released when the thread ends
  });
  worker.join();
  EXPECT_TRUE(seenByWorker.isEmpty());
  EXPECT_EQ(TakeErrorDescription(), QStringLiteral("main"));
}

TEST(ErrorInfo, NullArgumentsAreRefused) {
  // A null out pointer gives E_POINTER.
  EXPECT_EQ(GetErrorInfo(0, nullptr), E_POINTER);
}
}  // namespace
