// The records of the KOP21, KOP20 and KOP22 editors without any widget: what each codec writes back
// for the bytes it reads, which parameter owns a shared byte, and the soft-switch lists.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include "frames/FrameKOB20.h"
#include "frames/FrameKOB21.h"
#include "frames/FrameKOB22.h"

namespace {
// Every record built by Record in this file has this length unless a shorter one is passed, so the
// expected outputs are whole records of the size the codecs write back.
constexpr int kLength = TKob2xRecord::kLength;

// Builds a zero-filled record of `length` bytes and sets only the listed index/value pairs; for
// example, Record({{5, 0x01}}) is all zeros except byte 5, which is 0x01. Indices must lie below
// `length`. A later pair for the same index overwrites an earlier one.
QByteArray Record(std::initializer_list<std::pair<int, int>> bytes, int length = kLength) {
  QByteArray record(length, '\0');
  for (const auto& [index, value] : bytes) record[index] = static_cast<char>(value);
  return record;
}

// Views the array's bytes as unsigned for the codecs' Decode calls. The pointer stays valid only
// while the QByteArray lives unchanged, so each caller keeps its array in a named local.
const std::uint8_t* Data(const QByteArray& bytes) { return reinterpret_cast<const std::uint8_t*>(bytes.constData()); }

enum TType { KOP21, KOP20, KOP22 };

// Round-trips bytes through one frame's Decode and Encode. The count passed is the array's real
// size, so short or empty inputs show what Decode does with bytes it is not given. The KOP21 and
// KOP20 codecs encode with their table, while KOP22's Encode takes none.
QByteArray Normalised(TType type, const QByteArray& bytes) {
  const int count = static_cast<int>(bytes.size());
  switch (type) {
    case KOP21:
      return TRecordKOB21::Decode(Data(bytes), count).Encode(TRecordKOB21::Table());
    case KOP20:
      return TRecordKOB20::Decode(Data(bytes), count).Encode(TRecordKOB20::Table());
    case KOP22:
      return TRecordKOB22::Decode(Data(bytes), count).Encode();
  }
  // Reached only for a value outside the three enumerators; returning an empty array keeps every
  // path returning a value.
  return {};
}

// Bytes in, the bytes written back.
struct BytesCase {
  const char* name;
  TType type;
  QByteArray input;
  QByteArray written;
};
// gtest calls this overload to print a failing case by its name rather than dumping its byte
// arrays.
void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

class Kob2xRecords : public ::testing::TestWithParam<BytesCase> {};

TEST_P(Kob2xRecords, DecodeThenEncode) {
  const BytesCase& c = GetParam();
  // Both sides are compared as hex strings, so a failure shows the two records byte by byte.
  EXPECT_EQ(Normalised(c.type, c.input).toHex().toStdString(), c.written.toHex().toStdString());
}

// In most expectations byte 5 is 0x01 even when the input had it zero; for example,
// Kop21EmptyRecord decodes an empty array and is written as zeros with byte 5 = 0x01. Values past
// a list are clamped or dropped: Kop21Pin14PastTheList turns byte 8 = 0x17 into 0x10, and
// Kop20OptionBitsDropped keeps only 0x4D of byte 5 = 0xFF.
const BytesCase kCases[] = {
    // KOP21
    {"Kop21Default", KOP21, QByteArray::fromHex("0000000000010000100000"), QByteArray::fromHex("0000000000010000100000")},
    {"Kop21SixBytesReadAsZero", KOP21, QByteArray::fromHex("000000000001"), Record({{5, 0x01}})},
    {"Kop21EmptyRecord", KOP21, QByteArray(), Record({{5, 0x01}})},
    {"Kop21Byte4AndUnusedBitsDropped", KOP21, Record({{4, 0xFF}, {5, 0xFF}}), Record({{5, 0xCF}})},
    {"Kop21IdWithoutItemDropsItsOptions", KOP21, Record({{6, 0x31}, {7, 0x78}}), Record({{5, 0x01}})},
    {"Kop21SecureIsBit5", KOP21, Record({{6, 0x63}}), Record({{5, 0x01}, {6, 0x23}})},
    {"Kop21OnlyPin13HasInverted", KOP21, Record({{6, 0x52}, {7, 0x52}}), Record({{5, 0x01}, {6, 0x12}, {7, 0x52}})},
    {"Kop21Pin14Code1IsItem0", KOP21, Record({{8, 0x21}}), Record({{5, 0x01}})},
    {"Kop21Pin14Code5", KOP21, Record({{8, 0x15}}), Record({{5, 0x01}, {8, 0x15}})},
    {"Kop21Pin14PastTheList", KOP21, Record({{8, 0x17}}), Record({{5, 0x01}, {8, 0x10}})},
    {"Kop21Pin12SoftSwitchInByte9", KOP21, Record({{6, 0x1A}, {9, 20}}), Record({{5, 0x01}, {6, 0x1A}, {9, 20}})},
    {"Kop21SoftSwitchPastTheList", KOP21, Record({{6, 0x0A}, {9, 21}}), Record({{5, 0x01}, {6, 0x0A}})},
    {"Kop21Byte9OnlyForASoftSwitch", KOP21, Record({{6, 0x02}, {9, 7}}), Record({{5, 0x01}, {6, 0x02}})},
    {"Kop21Pin12Letters", KOP21, Record({{6, 0x19}, {10, 0x05}}), Record({{5, 0x01}, {6, 0x19}, {10, 0x05}})},
    {"Kop21Pin13SoftSwitchOwnsByte10", KOP21, Record({{6, 0x09}, {7, 0x0A}, {10, 0x03}}),
     Record({{5, 0x01}, {6, 0x09}, {7, 0x0A}, {10, 0x03}})},
    {"Kop21Pin13LettersOwnByte10", KOP21, Record({{6, 0x09}, {7, 0x09}, {10, 0x81}}),
     Record({{5, 0x01}, {6, 0x09}, {7, 0x09}, {10, 0x81}})},
    {"Kop21Byte10WithoutParameterWritten0", KOP21, Record({{6, 0x03}, {10, 0xFF}}), Record({{5, 0x01}, {6, 0x03}})},
    // KOP20
    {"Kop20Default", KOP20, QByteArray::fromHex("0010000000010000100000"), QByteArray::fromHex("0010000000010000100000")},
    {"Kop20OptionBitsDropped", KOP20, Record({{5, 0xFF}}), Record({{5, 0x4D}})},
    {"Kop20Pin7AndPin14", KOP20, Record({{8, 0x31}}), Record({{5, 0x01}, {8, 0x30}})},
    {"Kop20Pin7PastTheList", KOP20, Record({{8, 0x40}}), Record({{5, 0x01}})},
    {"Kop20Pin19SoftOutput0", KOP20, Record({{9, 0x03}}), Record({{5, 0x01}, {9, 0x03}})},
    {"Kop20Pin19Code1IsItem0", KOP20, Record({{9, 0x01}}), Record({{5, 0x01}})},
    {"Kop20Pin19PastTheList", KOP20, Record({{9, 0x05}}), Record({{5, 0x01}})},
    {"Kop20SideRight", KOP20, Record({{6, 0x35}, {7, 0x66}}), Record({{5, 0x01}, {6, 0x35}, {7, 0x66}})},
    {"Kop20SecureStaysForAussenPrio", KOP20, Record({{7, 0x23}}), Record({{5, 0x01}, {7, 0x23}})},
    {"Kop20Pin12SoftSwitchOwnsByte10", KOP20, Record({{6, 0x0A}, {7, 0x0A}, {10, 0x03}}),
     Record({{5, 0x01}, {6, 0x0A}, {7, 0x0A}, {10, 0x03}})},
    {"Kop20SoftSwitchBeforeLetters", KOP20, Record({{6, 0x09}, {7, 0x0A}, {10, 0x14}}),
     Record({{5, 0x01}, {6, 0x09}, {7, 0x0A}, {10, 0x14}})},
    // KOP22
    {"Kop22Default", KOP22, QByteArray::fromHex("0020000000010000100000"), QByteArray::fromHex("0020000000010000100000")},
    {"Kop22Door3LoadsNone", KOP22, Record({{9, 0xC5}, {10, 0xFF}}), Record({{5, 0x01}, {9, 0x05}, {10, 0x3F}})},
    {"Kop22DisplayCode3LoadsNone", KOP22, Record({{5, 0x31}}), Record({{5, 0x01}})},
    {"Kop22DisplayCodes", KOP22, Record({{5, 0x2D}}), Record({{5, 0x2D}})},
    {"Kop22UnusedBytesDropped", KOP22, Record({{4, 0xFF}, {5, 0xC2}, {6, 0xFF}, {7, 0xFF}, {8, 0x0F}}), Record({{5, 0x01}})},
    {"Kop22Pin7Attika", KOP22, Record({{8, 0x2F}}), Record({{5, 0x01}, {8, 0x20}})},
    {"Kop22Pin7Unknown", KOP22, Record({{8, 0x30}}), Record({{5, 0x01}})},
    {"Kop22Calls", KOP22, Record({{9, 0x7F}, {10, 0x8A}}), Record({{5, 0x01}, {9, 0x7F}, {10, 0x8A}})},
};
// Each test is named after its case, so names must be unique and usable as gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Codec, Kob2xRecords, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter that cannot be stored because another owns its byte is marked so.
TEST(Kob2xOwnership, Kop21Pin12LettersWhilePin13OwnsByte10) {
  // Byte 10 is shared. With these bytes, KOP21 gives it to pin 13 (Inputs[1]) as soft switch 3, so
  // pin 12's letters are marked not held and read as 0.
  const QByteArray bytes = Record({{6, 0x09}, {7, 0x0A}, {10, 0x03}});
  const TKob2xRecord r = TRecordKOB21::Decode(Data(bytes), kLength);
  EXPECT_FALSE(r.Inputs[0].LettersHeld);
  EXPECT_EQ(r.Inputs[0].Letters, 0);
  EXPECT_TRUE(r.Inputs[1].SoftSwitchHeld);
  EXPECT_EQ(r.Inputs[1].SoftSwitch, 3);
  // Pin 12's soft switch has a byte of its own.
  const QByteArray both = Record({{6, 0x0A}, {7, 0x0A}, {9, 0x02}, {10, 0x03}});
  // Here byte 9 = 0x02 gives pin 12 a soft switch of its own, so both pins hold their soft
  // switches at the same time.
  const TKob2xRecord s = TRecordKOB21::Decode(Data(both), kLength);
  EXPECT_TRUE(s.Inputs[0].SoftSwitchHeld);
  EXPECT_TRUE(s.Inputs[1].SoftSwitchHeld);
  EXPECT_EQ(s.Inputs[0].SoftSwitch, 2);
}

TEST(Kob2xOwnership, Kop20Pin13SoftSwitchWhilePin12OwnsByte10) {
  // KOP20 decides the other way: pin 12 (Inputs[0]) takes byte 10, so pin 13's soft switch is not
  // held and reads 0.
  const QByteArray bytes = Record({{6, 0x0A}, {7, 0x0A}, {10, 0x03}});
  const TKob2xRecord r = TRecordKOB20::Decode(Data(bytes), kLength);
  EXPECT_TRUE(r.Inputs[0].SoftSwitchHeld);
  EXPECT_EQ(r.Inputs[0].SoftSwitch, 3);
  EXPECT_FALSE(r.Inputs[1].SoftSwitchHeld);
  EXPECT_EQ(r.Inputs[1].SoftSwitch, 0);
  // Pin 12 free again: pin 13 owns the byte.
  TKob2xRecord edited = r;
  // With pin 12 moved to position 0 and the click applied, pin 12 no longer claims byte 10, and
  // pin 13 is expected to take it.
  edited.Inputs[0].Position = 0;
  KobApplyInputPinClick(edited.Inputs[0], edited.Inputs[1], 0, *TRecordKOB20::Table().InputPins);
  EXPECT_TRUE(edited.Inputs[1].SoftSwitchHeld);
}

// These frames' clicks keep the letters of "Aussen-Prio Selektiv": they have no letter rule.
TEST(Kob2xOwnership, NoLetterRule) {
  // The same check runs against both the KOP21 and KOP20 tables.
  for (const TKob2xTable* table : {&TRecordKOB21::Table(), &TRecordKOB20::Table()}) {
    const QByteArray bytes = Record({{6, 0x09}, {10, 0x05}});
    TKob2xRecord r = TKob2xRecord::Decode(*table, Data(bytes), kLength);
    KobApplyInputPinClick(r.Inputs[0], r.Inputs[1], 0, *table->InputPins);
    // ProgId is streamed so that a failure shows which table it came from.
    EXPECT_EQ(r.Inputs[0].Letters, 0x05) << table->ProgId;
    // The click left the letters in place, so byte 10 = 0x05 is still written, next to byte 5 =
    // 0x01.
    EXPECT_EQ(r.Encode(*table).toHex().toStdString(), Record({{5, 0x01}, {6, 0x09}, {10, 0x05}}).toHex().toStdString());
  }
}

TEST(Kob2xTexts, SoftSwitchListsOfPins12And13) {
  const TKobPinScheme& scheme = *TRecordKOB21::Table().InputPins;
  // Language 0 gives the German texts and 1 the English ones, as the Spezial/Special pair below
  // shows. The pin 12 and pin 13 lists must agree on length and on the shared items checked here
  // in both languages.
  for (int language : {0, 1}) {
    const QStringList pin12 = KobSoftSwitchTexts(language, 0, scheme);
    const QStringList pin13 = KobSoftSwitchTexts(language, 1, scheme);
    // 21 items, so index 20 is the last one checked.
    ASSERT_EQ(pin12.size(), 21);
    ASSERT_EQ(pin13.size(), 21);
    EXPECT_EQ(pin12[4], QStringLiteral("4 = -"));
    EXPECT_EQ(pin13[4], QStringLiteral("4 = Tolvan"));
    EXPECT_EQ(pin13[9], QStringLiteral("9 = Remote Input 4"));
    // From index 20 on, the number takes two digits, and the text has no space before '='.
    EXPECT_EQ(pin13[20], QStringLiteral("20= Remote Input 15"));
  }
  EXPECT_EQ(KobSoftSwitchTexts(1, 0, scheme)[1], QStringLiteral("1 = Landingcalls Off"));
  EXPECT_EQ(KobIOFunctionTexts(0, scheme)[10], QStringLiteral("Spezial (Soft-Switch)"));
  EXPECT_EQ(KobIOFunctionTexts(1, scheme)[10], QStringLiteral("Special (Soft-Switch)"));
  // The KOB30 and KOB31 frames keep the 26 items.
  EXPECT_EQ(KobSoftSwitchTexts(0, 0, kKobPinSchemeKOB31).size(), 26);
}
}  // namespace
