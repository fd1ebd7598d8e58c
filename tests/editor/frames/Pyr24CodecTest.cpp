// The PYR24 record apart from the widgets: the codec walks the table of functions, the lists of
// both languages, the EN81-76 rule, the hex panel's fields and the bus file; last, the frame made
// by its own constructor outside the control.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <memory>
#include <set>

#include "HostFolder.h"
#include "TempDir.h"
#include "frames/FramePYR24.h"
#include "frames/Pyr24BusFile.h"
#include "frames/Pyr24Codec.h"

namespace {
// A 26-byte record as hex: zero bytes but those given.
QString Rec(std::initializer_list<std::pair<int, int>> bytes) {
  // Builds a zero-filled record of kPyr24RecordLength bytes, 26 as the tests below also check.
  QByteArray record(kPyr24RecordLength, '\0');
  // Each index must lie within the record. Later pairs overwrite earlier ones at the same index.
  for (const auto& [index, value] : bytes) record[index] = static_cast<char>(value);
  // Upper-case hex, matching RoundTrip's output.
  return QString::fromLatin1(record.toHex().toUpper());
}

// Decodes the hex bytes and encodes them again, so the result is the record as a load normalises
// it.
QString RoundTrip(const QString& hex) {
  // Decode gets as many bytes as the hex holds. Fewer than 26 bytes read as zero, as
  // ShortDataReadsZero shows.
  const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
  return QString::fromLatin1(
      TRecordPYR24::Decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()))
          .Encode()
          .toHex()
          .toUpper());
}

// ---------------------------------------------------------------------------------------------
// What a load writes back: the normalised record.
struct RoundTripCase {
  // Name of the case, used in test names and by PrintTo.
  const char* name;
  // The hex handed to RoundTrip.
  QString input;
  // The hex expected back after decoding and encoding.
  QString expected;
};
// Prints only the name, so gtest's failure output names the case.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class Pyr24RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// A decode followed by an encode must give the normalised record.
TEST_P(Pyr24RoundTrip, WritesTheNormalisedRecord) { EXPECT_EQ(RoundTrip(GetParam().input), GetParam().expected); }

// A default record that round-trips unchanged. The hex panel test and the frame test below also
// use it.
const QString kGuw = QStringLiteral("3F00000001000800080108020803080408050A000C0009000B00");

// Each pair traces a normalisation. For example, floor 0x40 = 64 loads as 0, while 63 stays;
// BankCallDropsBit5 clears 0x20, turning 0x34 into 0x14; LandingCallDropsBits6And7 turns P 0xFF
// into 0x3F. In Codes21To31KeepTheirCodeAndLoseP, the code byte 0xFF keeps only bits 0 to 4 (0x1F)
// and its P byte is written as zero. ShortDataReadsZero pads the single byte 05 to 26 bytes.
const RoundTripCase kRoundTrips[] = {
    {"GuwDefault", kGuw, kGuw},
    {"AllZero", Rec({}), Rec({})},
    {"ShortDataReadsZero", QStringLiteral("05"), Rec({{0, 0x05}})},
    {"NoData", QString(), Rec({})},
    {"FloorAbove63LoadsAs0", Rec({{0, 0x40}}), Rec({})},
    {"Floor63", Rec({{0, 0x3F}}), Rec({{0, 0x3F}})},
    {"Door3LoadsAsAWithBothFlags", Rec({{1, 0x33}}), Rec({{1, 0x30}})},
    {"UnusedBitsOfByte1", Rec({{1, 0xCE}}), Rec({{1, 0x02}})},
    {"Byte2And5WrittenZero", Rec({{2, 0xFF}, {5, 0xFF}}), Rec({})},
    {"LettersBeyondHLoadAsA", Rec({{3, 0x9A}}), Rec({})},
    {"LettersHAndB", Rec({{3, 0x71}}), Rec({{3, 0x71}})},
    {"LocationAndLamp", Rec({{4, 0xFF}}), Rec({{4, 0x03}})},
    // Slot 0: code byte 6, P byte 7.
    {"PrioWithSelektiv", Rec({{6, 0x26}}), Rec({{6, 0x26}})},
    {"PrioAllOptionsAndLetters", Rec({{6, 0xE6}, {7, 0xA5}}), Rec({{6, 0xE6}, {7, 0xA5}})},
    {"BankCallDropsBit5", Rec({{6, 0x34}}), Rec({{6, 0x14}})},
    {"BankCallEverything", Rec({{6, 0xD4}, {7, 0xFF}}), Rec({{6, 0xD4}, {7, 0xFF}})},
    {"LandingCallDropsBits6And7", Rec({{6, 0x01}, {7, 0xFF}}), Rec({{6, 0x01}, {7, 0x3F}})},
    {"LandingReleaseBus7", Rec({{6, 0x02}, {7, 0x07}}), Rec({{6, 0x02}, {7, 0x07}})},
    {"LandingRelease8LoadsAs0", Rec({{6, 0x02}, {7, 0x08}}), Rec({{6, 0x02}})},
    {"LandingRelease15LoadsAs0", Rec({{6, 0x02}, {7, 0x0F}}), Rec({{6, 0x02}})},
    {"DirectionArrowOutOfRangeLoadsAsAb", Rec({{6, 0x03}, {7, 0x05}}), Rec({{6, 0x03}})},
    {"ForwardArrowOutOfRangeLoadsAsAuf", Rec({{6, 0x04}, {7, 0x05}}), Rec({{6, 0x04}, {7, 0x01}})},
    {"FirePhase1FromBit5", Rec({{6, 0x05}, {7, 0x20}}), Rec({{6, 0x05}, {7, 0x80}})},
    {"FireEverything", Rec({{6, 0x05}, {7, 0x9F}}), Rec({{6, 0x05}, {7, 0x9F}})},
    {"FireBit7DropsBits5And6", Rec({{6, 0x05}, {7, 0xE1}}), Rec({{6, 0x05}, {7, 0x81}})},
    {"FireRescueAndPhase1StayOnLoad", Rec({{6, 0x05}, {7, 0x90}}), Rec({{6, 0x05}, {7, 0x90}})},
    {"LiftOffSelektiv", Rec({{6, 0x07}, {7, 0x01}}), Rec({{6, 0x07}, {7, 0x01}})},
    {"LiftOffAbove1LoadsAs0", Rec({{6, 0x07}, {7, 0x03}}), Rec({{6, 0x07}})},
    {"CarCallDoor3LoadsAsA", Rec({{6, 0x08}, {7, 0xC5}}), Rec({{6, 0x08}, {7, 0x05}})},
    {"CarCallDoorC", Rec({{6, 0x08}, {7, 0x85}}), Rec({{6, 0x08}, {7, 0x85}})},
    {"DoorOpenC", Rec({{6, 0x0A}, {7, 0x02}}), Rec({{6, 0x0A}, {7, 0x02}})},
    {"DoorCloseAbove2LoadsAsA", Rec({{6, 0x0B}, {7, 0x03}}), Rec({{6, 0x0B}})},
    {"LoadingButtonAbove2LoadsAsA", Rec({{6, 0x0D}, {7, 0x80}}), Rec({{6, 0x0D}})},
    {"FireServiceInverted", Rec({{6, 0x0E}, {7, 0x08}}), Rec({{6, 0x0E}, {7, 0x08}})},
    {"FireServiceOnlyBit3IsInverted", Rec({{6, 0x0E}, {7, 0x01}}), Rec({{6, 0x0E}})},
    {"FireServiceMoreBitsAreNotInverted", Rec({{6, 0x0E}, {7, 0x18}}), Rec({{6, 0x0E}})},
    {"TavPort69", Rec({{6, 0x10}, {7, 0x45}}), Rec({{6, 0x10}, {7, 0x45}})},
    {"TavPort70LoadsAs62", Rec({{6, 0x10}, {7, 0x46}}), Rec({{6, 0x10}, {7, 0x3E}})},
    {"TavPort0LoadsAs62", Rec({{6, 0x10}}), Rec({{6, 0x10}, {7, 0x3E}})},
    {"ProgrammableOutput66", Rec({{6, 0x11}, {7, 0x42}}), Rec({{6, 0x11}, {7, 0x42}})},
    {"ProgrammableOutputBeyondTheListKeepsItsByte", Rec({{6, 0x11}, {7, 0x50}}), Rec({{6, 0x11}, {7, 0x50}})},
    {"SoftSwitch", Rec({{6, 0x12}, {7, 0xD9}}), Rec({{6, 0x12}, {7, 0xD9}})},
    {"SoftSwitchBeyondTheListKeepsItsBits", Rec({{6, 0x12}, {7, 0x7F}}), Rec({{6, 0x12}, {7, 0x7F}})},
    {"AttikaPickUpDoorBFloor5", Rec({{6, 0x13}, {7, 0x45}}), Rec({{6, 0x13}, {7, 0x45}})},
    {"CodesWithoutFieldsWriteP0", Rec({{6, 0x09}, {7, 0xFF}, {8, 0x0C}, {9, 0x12}, {10, 0x0F}, {11, 0x01}}),
     Rec({{6, 0x09}, {8, 0x0C}, {10, 0x0F}})},
    {"Codes21To31KeepTheirCodeAndLoseP", Rec({{6, 0x15}, {7, 0x01}, {8, 0x17}, {9, 0x02}, {10, 0xFF}, {11, 0x03}}),
     Rec({{6, 0x15}, {8, 0x17}, {10, 0x1F}})},
    {"OptionBitsOfOtherCodesDropped", Rec({{6, 0xE0}, {8, 0xA8}, {9, 0x05}}), Rec({{8, 0x08}, {9, 0x05}})},
    // Slots 6 and 7 (bytes 18 to 21) offer only the input list.
    {"InputSlotLandingCallLoadsAsNoFunction", Rec({{18, 0x01}, {19, 0x08}}), Rec({})},
    {"InputSlotPrio", Rec({{18, 0x26}, {19, 0x03}}), Rec({{18, 0x26}, {19, 0x03}})},
    {"InputSlotSoftSwitch", Rec({{20, 0x12}, {21, 0x44}}), Rec({{20, 0x12}, {21, 0x44}})},
    {"InputSlotCarCallLoadsAsNoFunction", Rec({{20, 0x08}, {21, 0x05}}), Rec({})},
    {"LastSlot", Rec({{24, 0x0B}, {25, 0x02}}), Rec({{24, 0x0B}, {25, 0x02}})},
    {"KobPreset", QStringLiteral("00000000000001080100020004010400000007000508111F06FF"),
     QStringLiteral("00000000000001080100020004010400000007000508111F06FF")},
};

// Each test is named after its round-trip case.
INSTANTIATE_TEST_SUITE_P(Cases, Pyr24RoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Tries every count from 0 to 26, so every short length is decoded at least once.
TEST(Pyr24Codec, DecodesNeverReadPastTheBytes) {
  // The bytes sit at the end of their own buffer, so reading one byte more is caught.
  for (int count = 0; count <= kPyr24RecordLength; ++count) {
    // The buffer holds exactly count bytes, so its last byte is the end of the allocation.
    auto bytes = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(count));
    // Every byte is non-zero, so any byte that Decode reads takes part in the result.
    std::fill_n(bytes.get(), count, std::uint8_t{0x05});
    const TRecordPYR24 record = TRecordPYR24::Decode(bytes.get(), count);
    // Encode always writes 26 bytes, whatever count was decoded.
    EXPECT_EQ(record.Encode().size(), kPyr24RecordLength);
  }
  // A null pointer with a count of 26 decodes as no bytes and encodes as 26 zero bytes.
  EXPECT_EQ(TRecordPYR24::Decode(nullptr, 26).Encode(), QByteArray(26, '\0'));
}

// ---------------------------------------------------------------------------------------------
// The fields as the panels show them.
TEST(Pyr24Codec, FieldValuesOfALoad) {
  // A pin slot, its code and P bytes, the function number Decode should give, and the field values
  // expected in order.
  struct Case {
    int slot;
    int code;
    int p;
    int function;
    std::vector<int> values;
  };
  // The function is the code byte's low five bits. For example, 0xA6 & 0x1F = 6 and 0x14 gives 20.
  // Slot 7's landing call becomes 0, because input slots do not offer it.
  const Case cases[] = {
      {0, 0x01, 0x3B, 1, {3, 1, 3}},         // bus 3, "Auf", both options
      {0, 0x05, 0x90, 5, {0x30}},            // "EN81-76 Rettung" and "Brandfall Phase 1"
      {0, 0x05, 0x20, 5, {0x20}},            // bit 5 without bit 7: "Brandfall Phase 1"
      {0, 0xA6, 0x81, 6, {5, 0x81}},         // "Selektiv" and "Super Prio"; letters A and H
      {0, 0x13, 0x45, 19, {1, 5}},           // pick-up door B, floor 5
      {0, 0x14, 0xFA, 20, {2, 1, 15, 0}},    // bus 2, "Auf", user group 15
      {0, 0x10, 0x41, 16, {3}},              // port 65
      {0, 0x11, 0x50, 17, {-1}},             // beyond the list: no chosen item
      {0, 0x12, 0xBF, 18, {2, -1}},          // "Automat. Wiederholung"; 63 beyond the list
      {6, 0x06, 0x00, 6, {0, 0}},
      {7, 0x01, 0xFF, 0, {}},                // not on an input pin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " code " << c.code << " P " << c.p);
    // Decode needs the slot index because slots 6 and 7 accept only the input list.
    const TPyr24Slot slot = TPyr24Slot::Decode(c.slot, static_cast<std::uint8_t>(c.code), static_cast<std::uint8_t>(c.p));
    EXPECT_EQ(slot.Code, c.function);
    // Only the listed fields are checked. An empty list checks nothing beyond the function number.
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(slot.Values[i], c.values[i]) << "field " << i;
  }
}

// Choosing a function in a pin combo: every field at 0.
TEST(Pyr24Codec, ChosenFunctions) {
  // Each pair is a function number and the two bytes it encodes to, read as code byte then P byte.
  // Only function 16 starts with a non-zero P (0x3E = 62, the first TAV port). Choosing -1 writes
  // zeros.
  const std::pair<int, int> cases[] = {{0, 0x0000}, {1, 0x0100}, {2, 0x0200}, {3, 0x0300}, {4, 0x0400},
                                       {5, 0x0500}, {6, 0x0600}, {8, 0x0800}, {14, 0x0E00}, {16, 0x103E},
                                       {17, 0x1100}, {18, 0x1200}, {20, 0x1400}, {23, 0x1700}, {31, 0x1F00},
                                       {-1, 0x0000}};
  for (const auto& [code, expected] : cases) {
    const auto bytes = TPyr24Slot::Chosen(code).Encode();
    // Joins the two bytes into one number for comparison, code byte high.
    EXPECT_EQ(bytes[0] << 8 | bytes[1], expected) << "code " << code;
  }
}

// A single-choice list with nothing checked, or any value beyond a field, stays in its bits.
TEST(Pyr24Codec, ValuesOutOfRangeStayInTheirField) {
  TPyr24Slot slot = TPyr24Slot::Chosen(20);
  slot.Values = {8, 2, 99, 0xFF};  // none checked (the item count), beyond, beyond, all bits
  // Out-of-range values are masked into their own bits and do not spill into other fields or into
  // the code bits.
  EXPECT_EQ(slot.Encode(), (std::array<std::uint8_t, 2>{0xD4, 0x78}));
  slot = TPyr24Slot::Chosen(16);
  slot.Values[0] = 8;
  // The value 8 is one past the eight port entries (62 to 69) and writes the same P, 0x3E, as a
  // fresh choice of function 16.
  EXPECT_EQ(slot.Encode(), (std::array<std::uint8_t, 2>{0x10, 0x3E}));
  slot = TPyr24Slot::Chosen(8);
  slot.Values = {3, 64};
  // The values 3 and 64 fall back to P 0x3F.
  EXPECT_EQ(slot.Encode(), (std::array<std::uint8_t, 2>{0x08, 0x3F}));
  // A record whose header fields all lie outside their ranges.
  TRecordPYR24 record;
  record.Floor = 64;
  record.Door = 3;
  record.QpxLeft = 8;
  record.QpxRight = -1;
  record.Location = 2;
  record.Confirmation = 2;
  // Every out-of-range header field encodes as zero.
  EXPECT_EQ(record.Encode(), QByteArray(26, '\0'));
}

TEST(Pyr24Codec, InputListItems) {
  // Pyr24ComboIndex takes a slot and a code. On input slots 6 and 7, code 6 is item 11 and code 18
  // is item 9.
  EXPECT_EQ(Pyr24ComboIndex(6, 6), 11);
  EXPECT_EQ(Pyr24ComboIndex(7, 18), 9);
  // Code 1 is not in the input list, so slot 6 returns -1. On slot 0 the item equals the code.
  EXPECT_EQ(Pyr24ComboIndex(6, 1), -1);
  EXPECT_EQ(Pyr24ComboIndex(0, 1), 1);
  EXPECT_EQ(Pyr24CodeOfItem(7, 11), 6);
  // The input list has 12 items, so item 12 on slot 6 is past its end.
  EXPECT_EQ(Pyr24CodeOfItem(6, 12), -1);
  // Slot 9 is not an input slot, so item 31 maps to code 31, and -1 stays -1.
  EXPECT_EQ(Pyr24CodeOfItem(9, 31), 31);
  EXPECT_EQ(Pyr24CodeOfItem(9, -1), -1);
}

// Every function's fields have their own control names, their own bits and room on the panel.
TEST(Pyr24Codec, TableIsConsistent) {
  // Walks every function in the table.
  for (int code = 0; code < kPyr24FunctionCount; ++code) {
    SCOPED_TRACE(code);
    const TPyr24Function& f = Pyr24Function(code);
    std::set<std::pair<int, int>> names;
    // Bits 0 to 4 of the code byte are taken before any field, so a field that overlaps the code
    // fails below.
    std::uint8_t used[2] = {0x1F, 0};  // the code byte's bits 0-4 hold the code
    for (const TPyr24Field& field : f.Fields) {
      // insert(...).second is false for a duplicate (FieldDigit, ByteDigit) pair.
      EXPECT_TRUE(names.insert({field.FieldDigit, field.ByteDigit}).second);
      // A Fire field claims the fixed bits 0x9F; any other field claims its Mask shifted by Shift.
      const auto bits = static_cast<std::uint8_t>(field.Kind == TPyr24FieldKind::Fire ? 0x9F : field.Mask << field.Shift);
      // Fields of one function must not share bits in the same byte.
      EXPECT_EQ(used[field.ByteDigit] & bits, 0) << "field " << int(field.FieldDigit);
      used[field.ByteDigit] |= bits;
      // Every field must end within 150 units of the panel's left edge.
      EXPECT_LE(field.Left + field.Width, 150);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The lists
TEST(Pyr24Lists, BothLanguages) {
  // Language 0 builds the German lists, and 1 the English ones.
  const TPyr24Lists de = TPyr24Lists::Build(0);
  const TPyr24Lists en = TPyr24Lists::Build(1);
  // The sizes and the texts checked in this loop are the same in both languages.
  for (const TPyr24Lists* l : {&de, &en}) {
    EXPECT_EQ(l->PortFunctionNames.size(), 32);
    EXPECT_EQ(l->StatusOutputNames.size(), 67);
    EXPECT_EQ(l->RemoteInputNames.size(), 26);
    EXPECT_EQ(l->ParamLabels.size(), 8);
    // The combo of an input slot has 12 items, against 32 for slot 5.
    EXPECT_EQ(l->ComboItems(6).size(), 12);
    EXPECT_EQ(l->ComboItems(5).size(), 32);
    EXPECT_EQ(l->StatusOutputNames[31], QStringLiteral("akust. Rufquittierung"));
    EXPECT_EQ(l->StatusOutputNames[50], QStringLiteral("Funktion 1"));
    EXPECT_EQ(l->StatusOutputNames[66], QStringLiteral("Funktion 17"));
    EXPECT_EQ(l->RemoteInputNames[5], QStringLiteral("5 = Remote Input 0"));
    EXPECT_EQ(l->RemoteInputNames[20], QStringLiteral("20 = Remote Input 15"));
    EXPECT_EQ(l->RemoteInputNames[25], QStringLiteral("25 = Reserve 3"));
    EXPECT_EQ(l->TavPortNumbers.first(), QStringLiteral("62"));
    EXPECT_EQ(l->TavPortNumbers.last(), QStringLiteral("69"));
  }
  EXPECT_EQ(de.PortFunctionNames[1], QStringLiteral("KOB Außen-Drücker"));
  EXPECT_EQ(en.PortFunctionNames[1], QStringLiteral("KOB Landing-Call"));
  // The English list keeps some German entries, and this test pins them as they are.
  EXPECT_EQ(en.PortFunctionNames[21], QStringLiteral("Außensteuerung AUS"));
  EXPECT_EQ(de.ComboItems(7).last(), QStringLiteral("KOB Prio"));
  EXPECT_EQ(de.ComboItems(7)[9], QStringLiteral("KOB Soft Switch"));
  EXPECT_EQ(de.StatusOutputNames[48], QStringLiteral("Brandfall Phase-1"));
  EXPECT_EQ(en.StatusOutputNames[48], QStringLiteral("Fireman Phase-1"));
  EXPECT_EQ(en.StatusOutputNames[49], QStringLiteral("Liftboy mode active"));
  EXPECT_EQ(en.StatusOutputNames[0], QStringLiteral("Brandfall"));
  EXPECT_EQ(de.FireOptionNames[4], QStringLiteral("EN81-76 Rettung"));
  EXPECT_EQ(en.FireOptionNames[4], QStringLiteral("EN81-76 Rescue"));
  EXPECT_EQ(en.ParamLabels[7], QStringLiteral("UserGr.:"));
  EXPECT_EQ(en.ParamLabels[5], QStringLiteral("Abhol-Tür:"));
  EXPECT_TRUE(de.TavPortNote.startsWith(QStringLiteral("Verwendung:  ")));
  EXPECT_TRUE(en.TavPortNote.endsWith(QStringLiteral("no HEV with Port[57..67]")));
  // A field caption can come from ParamLabels. Here function 19's first field shows
  // ParamLabels[5].
  EXPECT_EQ(Pyr24FieldCaption(Pyr24Function(19).Fields[0], en), QStringLiteral("Abhol-Tür:"));
  EXPECT_EQ(Pyr24FieldCaption(Pyr24Function(14).Fields[0], en), QStringLiteral("Feuerwehr"));
}

// ---------------------------------------------------------------------------------------------
// The EN81-76 rule
TEST(Pyr24Rules, RescueUnchecksTheNextPhaseItem) {
  // These are the German and English fire option lists used by the first two cases.
  const QStringList fire = TPyr24Lists::Build(0).FireOptionNames;
  const QStringList fireEn = TPyr24Lists::Build(1).FireOptionNames;
  struct Case {
    QStringList texts;
    std::uint32_t checks;
    std::uint32_t expected;
    bool unchecked;
  };
  // Taking 0x30, bit 4 is the EN81-76 item and bit 5 the Phase item after it, so bit 5 is cleared
  // to give 0x10. Bit 0 is left alone, so 0x31 gives 0x11. Per the cases, no change happens when
  // only the item before is affected, when the next item is not a Phase item, when the case
  // differs, when there is no next item, or when the list is empty.
  const Case cases[] = {
      {fire, 0x30, 0x10, true},
      {fireEn, 0x31, 0x11, true},
      {fire, 0x20, 0x20, false},  // Phase 1 alone
      {fire, 0x10, 0x10, false},  // nothing to uncheck
      {{QStringLiteral("Phase"), QStringLiteral("EN81-76")}, 0x03, 0x03, false},  // the item before is free
      {{QStringLiteral("EN81-76"), QStringLiteral("Reset")}, 0x03, 0x03, false},
      {{QStringLiteral("en81-76"), QStringLiteral("Phase")}, 0x03, 0x03, false},  // case-sensitive
      {{QStringLiteral("EN81-76")}, 0x01, 0x01, false},
      {{}, 0xFF, 0xFF, false},
  };
  for (const Case& c : cases) {
    std::uint32_t checks = c.checks;
    // checks is passed by reference and changed in place. The return value says whether an item
    // was unchecked.
    EXPECT_EQ(Pyr24ApplyRescueRule(c.texts, checks), c.unchecked) << c.texts.join(',').toStdString();
    EXPECT_EQ(checks, c.expected);
  }
}

// ---------------------------------------------------------------------------------------------
// The hex panel
TEST(Pyr24HexPanel, ShowsTheRecordInTwoFields) {
  // The first 6 bytes go to Edit1 and the other 20 to Edit3, as blank-separated pairs.
  const TPyr24HexPanel panel = TPyr24HexPanel::FromRecord(QByteArray::fromHex(kGuw.toLatin1()));
  EXPECT_EQ(panel.Edit1, QStringLiteral("3F 00 00 00 01 00"));
  EXPECT_EQ(panel.Edit3, QStringLiteral("08 00 08 01 08 02 08 03 08 04 08 05 0A 00 0C 00 09 00 0B 00"));
  // 6 pairs give 6 × 3 − 1 = 17 characters, and 20 pairs give 20 × 3 − 1 = 59.
  EXPECT_EQ(panel.Edit1.size(), 17);
  EXPECT_EQ(panel.Edit3.size(), 59);
}

TEST(Pyr24HexPanel, TakesExactly6And20Pairs) {
  const QString e3 = QStringLiteral("08 00 08 01 08 02 08 03 08 04 08 05 0A 00 0C 00 09 00 0B 00");
  struct Case {
    const char* name;
    QString edit1;
    QString edit3;
    bool ok;
  };
  // Blanks and lower case are accepted. The pair counts must be exactly 6 and 20, and a tab, a
  // lone digit, a non-hex digit or empty fields fail.
  const Case cases[] = {
      {"AsShown", QStringLiteral("01 00 00 00 01 00"), e3, true},
      {"WithoutBlanksAndLowerCase", QStringLiteral("0a0000000100"), e3.toLower(), true},
      {"FivePairs", QStringLiteral("01 00 00 00 01"), e3, false},
      {"SevenPairs", QStringLiteral("01 00 00 00 01 00 00"), e3, false},
      {"OddDigit", QStringLiteral("01 00 00 00 01 00 0"), e3, false},
      {"NineteenPairs", QStringLiteral("01 00 00 00 01 00"), e3.left(56), false},
      {"NotHex", QStringLiteral("01 00 00 00 01 0G"), e3, false},
      {"Tab", QStringLiteral("01\t00 00 00 01 00"), e3, false},
      {"Empty", QString(), QString(), false},
  };
  for (const Case& c : cases) {
    // The record starts as "unchanged" so that a refused input can be shown to leave it untouched.
    QByteArray record("unchanged");
    EXPECT_EQ(TPyr24HexPanel::ToRecord(c.edit1, c.edit3, record), c.ok) << c.name;
    if (c.ok) {
      // An accepted input replaces the record with exactly 26 bytes.
      EXPECT_EQ(record.size(), 26) << c.name;
    } else {
      EXPECT_EQ(record, QByteArray("unchanged")) << c.name;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The bus file
TEST(Pyr24BusFile, Reads) {
  TempDir dir;
  struct Case {
    const char* name;
    QByteArray content;
    TPyr24BusFileContent::TResult result;
    int value;
  };
  // Only the first line is parsed, and it may end in CRLF, LF or nothing. Negative numbers and
  // numbers beyond the list are still read as numbers. An empty first line is NotANumber, while an
  // empty file is ReadFailed.
  const Case cases[] = {
      {"AsWritten", "3\r\n", TPyr24BusFileContent::Number, 3},
      {"OnlyTheFirstLine", "7\r\n2\r\n", TPyr24BusFileContent::Number, 7},
      {"UnixLineEnd", "5\n", TPyr24BusFileContent::Number, 5},
      {"NoLineEnd", "0", TPyr24BusFileContent::Number, 0},
      {"BeyondTheList", "9\r\n", TPyr24BusFileContent::Number, 9},
      {"Negative", "-1\r\n", TPyr24BusFileContent::Number, -1},
      {"Letter", "x\r\n", TPyr24BusFileContent::NotANumber, 0},
      {"EmptyFirstLine", "\r\n3\r\n", TPyr24BusFileContent::NotANumber, 0},
      {"Empty", "", TPyr24BusFileContent::ReadFailed, 0},
  };
  for (const Case& c : cases) {
    // Each case writes its own file named after the case, so the cases do not share content.
    const QString path = dir.write(QString::fromLatin1(c.name), c.content);
    const TPyr24BusFileContent content = ReadPyr24BusFile(path);
    EXPECT_EQ(content.Result, c.result) << c.name;
    if (c.result == TPyr24BusFileContent::Number) {
      EXPECT_EQ(content.Value, c.value) << c.name;
    } else {
      // Every non-number result carries an error text.
      EXPECT_FALSE(content.Error.isEmpty()) << c.name;
    }
  }
  // A path with no file gives Missing.
  EXPECT_EQ(ReadPyr24BusFile(dir.path("missing")).Result, TPyr24BusFileContent::Missing);
  // The error text is German and names the offending line.
  EXPECT_EQ(ReadPyr24BusFile(dir.write("letter", "x\r\n")).Error, QStringLiteral("'x' ist kein gültiger Integerwert"));
}

TEST(Pyr24BusFile, WritesOneLineWithCrLf) {
  TempDir dir;
  const QString path = dir.path("tempPyr24Bus.txt");
  // The value is written as one line ending in CRLF.
  EXPECT_TRUE(WritePyr24BusFile(path, 3));
  EXPECT_EQ(dir.read("tempPyr24Bus.txt"), QByteArray("3\r\n"));
  // -1 writes an empty file and still reports success.
  EXPECT_TRUE(WritePyr24BusFile(path, -1));
  EXPECT_EQ(dir.read("tempPyr24Bus.txt"), QByteArray());
  QString error;
  // A folder that does not exist fails, and the error text is filled in.
  EXPECT_FALSE(WritePyr24BusFile(dir.path("no-such-folder/tempPyr24Bus.txt"), 0, &error));
  EXPECT_FALSE(error.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The frame made by its own constructor, outside the control.
TEST(Pyr24Frame, CreatedWithALanguage) {
  TempDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.path("progfiles")));
  qApp->setProperty(kHostProgramFolderProperty, dir.path());
  {
    // Created outside the control with language 1 and no parent.
    TFramePYR24 english(1, nullptr);
    EXPECT_EQ(english.ProgId(), QStringLiteral("PYR24"));
    EXPECT_EQ(english.LanguageId(), 1);
    EXPECT_EQ(english.cb[0]->itemText(1), QStringLiteral("KOB Landing-Call"));
    QStringList reports;
    // OnDataChange collects every report of the frame.
    english.OnDataChange = [&](const QString& hex) { reports << hex; };
    english.InitializeDefaultData();
    // The default load is reported once, as the GUW default record.
    EXPECT_EQ(reports, QStringList({kGuw}));
  }
  {
    // A language that is neither: no texts and no items, and loads still give the whole record.
    TFramePYR24 none(2, nullptr);
    // Language 2 gives the pin combo no items.
    EXPECT_EQ(none.cb[0]->count(), 0);
    // 26 bytes plus an extra byte AB.
    none.InitializeData(kGuw + QStringLiteral("AB"));
    // Bytes 0 to 5 survive, the 20 slot bytes (40 hex digits) read back as zero, and the extra
    // byte is kept at the end.
    EXPECT_EQ(none.HexString(), QStringLiteral("3F0000000100") + QString(40, QLatin1Char('0')) + QStringLiteral("AB"));
  }
  // After both frames are gone, the bus file holds "0" in one CRLF line.
  EXPECT_EQ(dir.read("progfiles/tempPyr24Bus.txt"), QByteArray("0\r\n"));
  // Clears the property so later tests do not use this folder.
  qApp->setProperty(kHostProgramFolderProperty, QVariant());
}

}  // namespace
