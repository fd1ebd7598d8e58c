// The tables of the KOB frames with display options, input pins and multi-purpose pins, without
// any widget: the option rows, the KOB30 record with its directional gong, the KOB31 record, and
// the input-pin texts a frame words in its own way.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include "frames/FrameKOB30.h"
#include "frames/FrameKOB31.h"
#include "kob/KobOptionItems.h"

namespace {
// Works like the KOP2x helper, but by default a record has the KOB30 length; Record31 passes the
// KOB31 length instead.
QByteArray Record(std::initializer_list<std::pair<int, int>> bytes, int length = TRecordKOB30::kLength) {
  QByteArray record(length, '\0');
  for (const auto& [index, value] : bytes) record[index] = static_cast<char>(value);
  return record;
}

// The pointer is valid only while the QByteArray it views lives unchanged.
const std::uint8_t* Data(const QByteArray& bytes) { return reinterpret_cast<const std::uint8_t*>(bytes.constData()); }

// Bytes in, the bytes written back.
struct BytesCase {
  const char* name;
  QByteArray input;
  QByteArray written;
};
// gtest calls this overload to print a failing case by its name instead of its bytes.
void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

// The record a frame's codec writes for the bytes: decoded, its encoding rules applied, encoded.
QByteArray Normalised(const TKob3xTable& table, const QByteArray& bytes) {
  // Decode sees only the array's real size, so an empty input exercises the all-missing path.
  // ApplyEncodeRules runs between Decode and Encode, so the record written is the one a frame's
  // codec would produce.
  TKob3xRecord record = TKob3xRecord::Decode(table, Data(bytes), static_cast<int>(bytes.size()));
  record.ApplyEncodeRules();
  return record.Encode(table);
}

// ---------------------------------------------------------------------------------------------
// Option rows
constexpr TKobOptionItem kRows[] = {
    {1, 0x01, 0x01, nullptr, 0},   // always set
    {1, 0x80, 0x80, "flag", 0},    // a flag
    {1, 0x04, 0x00, "pair", 0},    // an item and its opposite
    {1, 0x04, 0x04, "pair", 1},
    {2, 0x30, 0x00, "code", 0},    // a field of several values
    {2, 0x30, 0x10, "code", 1},
    {2, 0x30, 0x20, "code", 2},
    {3, 0xFF, 0x01, "beyond", 0},  // past a 3-byte record
};

// These cases run the option helpers against kRows directly, without any frame table.
class KobOptionRows : public ::testing::TestWithParam<BytesCase> {};

TEST_P(KobOptionRows, DecodeThenEncode) {
  const BytesCase& c = GetParam();
  const TKobOptionChecks checks = KobDecodeOptions(kRows, Data(c.input), static_cast<int>(c.input.size()));
  // The output is always 3 bytes, so the "beyond" row at byte 3 falls outside it and writes
  // nothing.
  QByteArray out(3, '\0');
  KobEncodeOptions(kRows, checks, reinterpret_cast<std::uint8_t*>(out.data()), static_cast<int>(out.size()));
  EXPECT_EQ(out.toHex(), c.written.toHex());
}

// Worked traces follow. For AllSet, byte 1 = 0xFF gives 0x01 (always set), 0x80 (flag) and 0x04
// (pair item 1), written as 0x85. Byte 2 = 0xFF masks to 0x30, which matches no "code" row, so
// byte 2 is written as 0. For ShortRecordReadsZero, a 1-byte input leaves byte 1 unread, and only
// the always-set 0x01 comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, KobOptionRows,
    ::testing::Values(BytesCase{"Zero", Record({}, 3), Record({{1, 0x01}}, 3)},
                      BytesCase{"AllSet", Record({{1, 0xFF}, {2, 0xFF}}, 3), Record({{1, 0x85}}, 3)},
                      BytesCase{"FlagAndPair", Record({{1, 0x84}}, 3), Record({{1, 0x85}}, 3)},
                      BytesCase{"EachValueOfAField", Record({{2, 0x20}}, 3), Record({{1, 0x01}, {2, 0x20}}, 3)},
                      BytesCase{"AValueWithoutAnItem", Record({{2, 0x30}}, 3), Record({{1, 0x01}}, 3)},
                      BytesCase{"ShortRecordReadsZero", Record({{0, 0xFF}}, 1), Record({{1, 0x01}}, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KobOptionRows, WhichItemsAreChecked) {
  // Byte 1 = 0x04 selects pair item 1, and byte 2 = 0x10 selects code item 1.
  const QByteArray bytes = Record({{1, 0x04}, {2, 0x10}}, 3);
  const TKobOptionChecks checks = KobDecodeOptions(kRows, Data(bytes), 3);
  EXPECT_FALSE(KobOptionChecked(kRows, checks, "flag", 0));
  EXPECT_FALSE(KobOptionChecked(kRows, checks, "pair", 0));
  EXPECT_TRUE(KobOptionChecked(kRows, checks, "pair", 1));
  EXPECT_TRUE(KobOptionChecked(kRows, checks, "code", 1));
  EXPECT_FALSE(KobOptionChecked(kRows, checks, "code", 0));
  EXPECT_FALSE(KobOptionChecked(kRows, checks, "beyond", 0));  // a row past the record is never read
  // A list name that no row has is never checked, even when every check bit is set.
  EXPECT_FALSE(KobOptionChecked(kRows, ~TKobOptionChecks(0), "none", 0));
  // A checked value never spills out of its field, and a row past the record writes nothing.
  QByteArray out(3, '\0');
  // With every check set, byte 1 becomes 0x85. Byte 2 combines code values 0x10 and 0x20 into
  // 0x30, which stays inside the 0x30 mask. The row at byte 3 writes nothing into a 3-byte buffer.
  KobEncodeOptions(kRows, ~TKobOptionChecks(0), reinterpret_cast<std::uint8_t*>(out.data()), 3);
  EXPECT_EQ(out.toHex(), Record({{1, 0x85}, {2, 0x30}}, 3).toHex());
}

// ---------------------------------------------------------------------------------------------
// The KOB30 record
class KobRecord30 : public ::testing::TestWithParam<BytesCase> {};

TEST_P(KobRecord30, DecodesAndNormalises) {
  // Both sides are compared as uppercase hex, so any letter case in the hex default data does not
  // matter.
  EXPECT_EQ(Normalised(TRecordKOB30::Table(), GetParam().input).toHex().toUpper(), GetParam().written.toHex().toUpper());
}

// Worked traces: Byte4Bit1Alone turns byte 4 = 0xFF into 0x02. With that bit set
// (GongHoldsPins7And11), byte 11 = 0x35 is written as 0x30, and bytes 16, 18 and 19 as 0. Without
// it, those bytes survive, except that byte 18 = 0xF4 keeps only 0x04. In OutputsBeyondTheList,
// byte 14 = 55 is dropped while byte 15 = 54 is kept.
INSTANTIATE_TEST_SUITE_P(
    Bytes, KobRecord30,
    ::testing::Values(
        BytesCase{"Default", QByteArray::fromHex(TRecordKOB30::kDefaultData), Record({{5, 0x01}, {11, 0x01}})},
        BytesCase{"Empty", QByteArray(), Record({{5, 0x01}})},
        BytesCase{"DisplayAllOptions", Record({{4, 0x02}, {5, 0x8F}}), Record({{4, 0x02}, {5, 0x8F}})},
        BytesCase{"Byte5Bit4HasNoMeaning", Record({{5, 0x10}}), Record({{5, 0x01}})},
        BytesCase{"Byte4Bit1Alone", Record({{4, 0xFF}}), Record({{4, 0x02}, {5, 0x01}})},
        BytesCase{"Byte4WithoutBit1", Record({{4, 0xFD}}), Record({{5, 0x01}})},
        BytesCase{"GongHoldsPins7And11", Record({{4, 0x02}, {11, 0x35}, {16, 0x40}, {18, 0x04}, {19, 0x1F}}),
                   Record({{4, 0x02}, {5, 0x01}, {11, 0x30}})},
        BytesCase{"WithoutTheGongPins7And11AreRead", Record({{11, 0x35}, {16, 0xC0}, {18, 0xF4}, {19, 0x1F}}),
                   Record({{5, 0x01}, {11, 0x35}, {16, 0xC0}, {18, 0x04}, {19, 0x1F}})},
        BytesCase{"OutputsBeyondTheList", Record({{8, 0x44}, {14, 55}, {15, 54}}), Record({{5, 0x01}, {8, 0x44}, {15, 54}})},
        BytesCase{"InputPinsAtTheirBytes", Record({{6, 0x03}, {9, 0x05}, {7, 0x5A}, {10, 0x04}}),
                   Record({{5, 0x01}, {6, 0x03}, {9, 0x05}, {7, 0x5A}, {10, 0x04}})},
        BytesCase{"UnusedBytesWrittenZero", Record({{12, 0xFF}, {13, 0xFF}}), Record({{5, 0x01}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KobRecord30, GongDecodesThePinsAsCode0Locked) {
  const QByteArray bytes = Record({{4, 0x02}, {11, 0x35}, {18, 0x0E}, {19, 0xC4}});
  const TKob3xRecord r = TRecordKOB30::Decode(Data(bytes), static_cast<int>(bytes.size()));
  const TKob3xTable& table = TRecordKOB30::Table();
  // Multi has five entries, one for each of pins 5, 6, 7, 11 and 12 in that order, so Multi[2] is
  // pin 7 and Multi[4] is pin 12.
  ASSERT_EQ(r.Multi.size(), 5u);  // pins 5, 6, 7, 11, 12
  EXPECT_TRUE(r.TakeoverChecked(table));
  // The expected held pin is whatever zero bytes decode to, with only Locked set. Its Output is
  // therefore 0 even though byte 19 is 0xC4.
  TKobMultiPin held = KobDecodeMultiPin(0, 0, mpfKOB30);
  held.Locked = true;
  EXPECT_EQ(r.Multi[2], held);  // pin 7: nothing of byte 19 read
  EXPECT_EQ(r.Multi[3], held);  // pin 11
  // Pin 12 is not held by the gong and still decodes its own code, 3, unlocked.
  EXPECT_EQ(r.Multi[4].Code, 3);
  EXPECT_FALSE(r.Multi[4].Locked);
}

TEST(KobRecord30, TakeoverOfAClickKeepsTheHiddenControls) {
  const TKob3xTable& table = TRecordKOB30::Table();
  const QByteArray bytes = Record({{11, 0x05}, {16, 0x40}, {18, 0x04}, {19, 0x0A}});
  // The record is decoded with the gong off, so pins 7 and 11 first take their values from bytes
  // 11, 16, 18 and 19.
  TKob3xRecord r = TRecordKOB30::Decode(Data(bytes), static_cast<int>(bytes.size()));
  // The options alone are switched to the gong (byte 4 = 0x02), leaving the decoded pins as they
  // are until ApplyTakeover runs.
  r.Options = KobDecodeOptions(table.Options, Data(Record({{4, 0x02}})), TRecordKOB30::kLength);
  r.ApplyTakeover(table);
  EXPECT_EQ(r.Multi[2].Code, 0);
  EXPECT_TRUE(r.Multi[2].Locked);
  // Takeover resets only the code and lock. Pin 7 keeps Output 10 from byte 19 = 0x0A, and pin 11
  // keeps Inverted.
  EXPECT_EQ(r.Multi[2].Output, 10);
  EXPECT_EQ(r.Multi[3].Code, 0);
  EXPECT_TRUE(r.Multi[3].Inverted);
  EXPECT_FALSE(r.Multi[0].Locked);
  // The gong off: free again, still at code 0.
  r.Options = KobDecodeOptions(table.Options, nullptr, 0);
  r.ApplyTakeover(table);
  EXPECT_FALSE(r.Multi[2].Locked);
  EXPECT_EQ(r.Multi[2].Code, 0);
}

TEST(KobRecord30, HeldPinsAreWrittenAsZeroWhateverTheyHold) {
  const TKob3xTable& table = TRecordKOB30::Table();
  const QByteArray bytes = Record({{11, 0x05}, {16, 0x40}, {18, 0x04}, {19, 0x0A}});
  TKob3xRecord r = TRecordKOB30::Decode(Data(bytes), static_cast<int>(bytes.size()));
  r.Options = KobDecodeOptions(table.Options, Data(Record({{4, 0x02}})), TRecordKOB30::kLength);
  // Without ApplyTakeover or ApplyEncodeRules, Encode still writes the held pins 7 and 11 as zero,
  // so only bytes 4 and 5 come out set.
  EXPECT_EQ(r.Encode(table).toHex(), Record({{4, 0x02}, {5, 0x01}}).toHex());
}

TEST(KobRecord30, LoadNeverReadsPastTheGivenBytes) {
  const TKob3xTable& table = TRecordKOB30::Table();
  const QByteArray full = Record({{4, 0x02}, {5, 0x80}});
  // Byte 4 (the gong) is read only when count > 4, and byte 5's clbModi item 0 only when count >
  // 5.
  for (int count : {0, 4, 5, 6}) {
    const TKob3xRecord r = TRecordKOB30::Decode(Data(full), count);
    EXPECT_EQ(r.TakeoverChecked(table), count > 4) << count;
    EXPECT_EQ(KobOptionChecked(table.Options, r.Options, "clbModi", 0), count > 5) << count;
  }
  const QByteArray pin7 = Record({{18, 0x04}, {19, 0x03}});
  // Pin 7's code comes from byte 18 and its output from byte 19. With count 18, neither is read,
  // so code is 0. With count 19, byte 19 is still missing, so output is 0. With count 20, output
  // reads 3.
  EXPECT_EQ(TRecordKOB30::Decode(Data(pin7), 18).Multi[2].Code, 0);
  EXPECT_EQ(TRecordKOB30::Decode(Data(pin7), 19).Multi[2].Output, 0);
  EXPECT_EQ(TRecordKOB30::Decode(Data(pin7), 20).Multi[2].Output, 3);
}

// ---------------------------------------------------------------------------------------------
// The KOB31 record
QByteArray Record31(std::initializer_list<std::pair<int, int>> bytes, int length = TRecordKOB31::kLength) {
  // Builds records of the KOB31 length by default.
  return Record(bytes, length);
}

class KobRecord31 : public ::testing::TestWithParam<BytesCase> {};

TEST_P(KobRecord31, DecodesAndNormalises) {
  EXPECT_EQ(Normalised(TRecordKOB31::Table(), GetParam().input).toHex().toUpper(), GetParam().written.toHex().toUpper());
}

// Worked traces: CodesAndParameters writes byte 15 = 0xD0 as 0x50 and byte 16 = 0x05 as 0x01.
// InputPinRettungWins keeps only 0x10 of byte 9 = 0x90. DisplayUnusedBits drops byte 5 = 0x60 back
// to 0x01. ShortReadsZero keeps byte 0 of a 3-byte input and reads the rest as zero.
INSTANTIATE_TEST_SUITE_P(
    Bytes, KobRecord31,
    ::testing::Values(
        BytesCase{"DefaultSetsBit0", Record31({}), Record31({{5, 0x01}})},
        BytesCase{"Empty", QByteArray(), Record31({{5, 0x01}})},
        BytesCase{"ShortReadsZero", Record31({{0, 7}}, 3), Record31({{0, 7}, {5, 0x01}})},
        BytesCase{"DisplayAllOptions", Record31({{5, 0x9F}}), Record31({{5, 0x9F}})},
        BytesCase{"DisplayUnusedBits", Record31({{5, 0x60}}), Record31({{5, 0x01}})},
        BytesCase{"UnusedBytesWrittenZero", Record31({{4, 0xFF}, {12, 0xFF}, {13, 0xFF}}), Record31({{5, 0x01}})},
        BytesCase{"CodesAndParameters",
                   Record31({{8, 0x64}, {11, 0xEC}, {14, 0x1F}, {15, 0xD0}, {16, 0x05}, {17, 0xC4}}),
                   Record31({{5, 0x01}, {8, 0x64}, {11, 0xEC}, {14, 0x1F}, {15, 0x50}, {16, 0x01}, {17, 0xC4}})},
        BytesCase{"InputPinsAtTheirBytes", Record31({{6, 0x03}, {9, 0x05}, {7, 0x5A}, {10, 0x04}}),
                   Record31({{5, 0x01}, {6, 0x03}, {9, 0x05}, {7, 0x5A}, {10, 0x04}})},
        BytesCase{"InputPinRettungWins", Record31({{6, 0x02}, {9, 0x90}}), Record31({{5, 0x01}, {6, 0x02}, {9, 0x10}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KobRecord31, DisplayBits) {
  const auto& options = TRecordKOB31::Table().Options;
  // Byte 5 = 0x60 checks no clbModi item, yet both arrow lists report item 0 checked.
  const QByteArray unused = Record31({{5, 0x60}});
  const TKob3xRecord none = TRecordKOB31::Decode(Data(unused), TRecordKOB31::kLength);
  for (int item = 0; item < 3; ++item) EXPECT_FALSE(KobOptionChecked(options, none.Options, "clbModi", item)) << item;
  EXPECT_TRUE(KobOptionChecked(options, none.Options, "clbPfeile", 0));
  EXPECT_TRUE(KobOptionChecked(options, none.Options, "clbPfeilePYR", 0));
  // Each option alone: the item it checks and the byte it is written back as.
  struct {
    const char* list;
    int item;
    int bits;
  } single[] = {{"clbModi", 0, 0x81}, {"clbModi", 1, 0x03}, {"clbModi", 2, 0x11}, {"clbPfeile", 1, 0x05},
                {"clbPfeilePYR", 1, 0x09}};
  // Each byte 5 value checks exactly the listed item and encodes back unchanged. For example, 0x81
  // checks clbModi item 0 and is written as 0x81.
  for (const auto& s : single) {
    const QByteArray bytes = Record31({{5, s.bits}});
    const TKob3xRecord r = TRecordKOB31::Decode(Data(bytes), TRecordKOB31::kLength);
    EXPECT_TRUE(KobOptionChecked(options, r.Options, s.list, s.item)) << s.list << " " << s.item;
    EXPECT_EQ(r.Encode(TRecordKOB31::Table()).toHex(), bytes.toHex()) << s.list << " " << s.item;
  }
}

TEST(KobRecord31, LoadNeverReadsPastTheGivenBytes) {
  // Bytes past `count` would set options; a short record reads them as 0.
  const QByteArray full = Record31({{5, 0x9F}, {8, 0x44}, {14, 0x03}});
  // For counts 0 to 5, byte 5 and the bytes after it are unread. The options therefore equal those
  // of an empty decode, and pin 5's code stays 0.
  for (int count = 0; count <= 5; ++count) {
    const TKob3xRecord record = TRecordKOB31::Decode(Data(full), count);
    EXPECT_EQ(record.Options, TRecordKOB31::Decode(nullptr, 0).Options) << count;
    EXPECT_EQ(record.Multi[0].Code, 0) << count;
  }
  // The test expects a null pointer with a count of 18 to decode to the default record, written as
  // zeros with byte 5 = 0x01.
  EXPECT_EQ(TRecordKOB31::Decode(nullptr, 18).Encode(TRecordKOB31::Table()), Record31({{5, 0x01}}));
}
// ---------------------------------------------------------------------------------------------
// The input pins' texts by frame
struct TextCase {
  const char* frame;
  int language;
  int position;
  const char* text;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.frame << " " << c.language << " " << c.position; }
const TKobPinScheme& Scheme(const char* frame) {
  // "KOB30" selects the KOB30 table's input-pin scheme, and any other name selects KOB31.
  return *(QByteArray(frame) == "KOB30" ? TRecordKOB30::Table() : TRecordKOB31::Table()).InputPins;
}
class KobFunctionTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(KobFunctionTexts, ItemOfTheFramesList) {
  const TextCase& c = GetParam();
  const QStringList items = KobIOFunctionTexts(c.language, Scheme(c.frame));
  // Each frame's list must have exactly kKobIOFunctionCount items before an item is read by
  // position.
  ASSERT_EQ(items.size(), kKobIOFunctionCount);
  EXPECT_EQ(items[c.position], QString::fromUtf8(c.text));
}

// The frames word items 8 and 10 differently in the same language, while items 0 and 7 are checked
// only for KOB30.
INSTANTIATE_TEST_SUITE_P(
    Items, KobFunctionTexts,
    ::testing::Values(TextCase{"KOB30", 0, 8, "Fernausschaltung Sel."}, TextCase{"KOB31", 0, 8, "Fernausschaltung Selektiv"},
                      TextCase{"KOB30", 1, 8, "Lift Off Selective"}, TextCase{"KOB30", 0, 10, "Soft-Switch"},
                      TextCase{"KOB30", 1, 10, "Soft-Switch)"}, TextCase{"KOB31", 1, 10, "Special (Soft-Switch)"},
                      TextCase{"KOB30", 0, 7, "Fernausschaltung"}, TextCase{"KOB30", 1, 0, "No Function"}));

TEST(KobPinCaptions, ByFramePinAndLanguage) {
  const TKobPinScheme& kob30 = Scheme("KOB30");
  const TKobPinScheme& kob31 = Scheme("KOB31");
  EXPECT_EQ(KobPinCaption(ptInverted, 0, 0, kob30), QStringLiteral("Invertiert"));
  // Only the second argument differs from the line above, and for KOB30 it switches to the
  // "(Öffner)" wording. KOB31 uses that wording even with 0.
  EXPECT_EQ(KobPinCaption(ptInverted, 1, 0, kob30), QStringLiteral("Invertiert (Öffner)"));
  EXPECT_EQ(KobPinCaption(ptInverted, 0, 1, kob30), QStringLiteral("Inverted (normally closed)"));
  EXPECT_EQ(KobPinCaption(ptInverted, 0, 0, kob31), QStringLiteral("Invertiert (Öffner)"));
  EXPECT_EQ(KobPinCaption(ptSoftSwitchLabel, 1, 1, kob30), QStringLiteral("Soft-Switch"));
  EXPECT_EQ(KobPinCaption(ptSoftSwitchLabel, 1, 1, kob31), QStringLiteral("Soft-Switch:"));
  EXPECT_EQ(KobPinCaption(ptAutoRepeat, 0, 1, kob30), QStringLiteral("Auto Repeating"));
  EXPECT_EQ(KobPinCaption(ptSecure, 1, 0, kob30), QStringLiteral("Sicherheitsoption"));
  EXPECT_EQ(KobPinCaption(ptPhase1, 0, 1, kob31), QStringLiteral("Brandfall-Phase 1"));
  // Language 2 has no texts: KobPinCaption returns an empty string, and the function list is
  // empty.
  EXPECT_TRUE(KobPinCaption(ptAutoRepeat, 0, 2, kob30).isEmpty());
  EXPECT_TRUE(KobPinCaption(ptFunction, 0, 0, kob30).isEmpty());
  EXPECT_TRUE(KobIOFunctionTexts(2, kob30).isEmpty());
}
}  // namespace
