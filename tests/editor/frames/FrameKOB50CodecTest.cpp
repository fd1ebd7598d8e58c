// The KOP50 record apart from the widgets: decoding, the encoder's rules and encoding.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <initializer_list>
#include <utility>

#include "FrameTelvar.h"
#include "frames/Kob50Record.h"

namespace {
// Taken from the record type so that Rec, the random loop and the report checks all size their
// buffers to the encoder's record length.
constexpr int kLength = TRecordKOB50::kLength;

// A 23-byte record: byte 5 bit 0 set (the encoder always writes it), the bytes given.
QByteArray Rec(std::initializer_list<std::pair<int, int>> bytes) {
  // All other bytes start at zero, so each expected report lists only the bytes that differ from a
  // zero record.
  QByteArray record(kLength, '\0');
  // Set before the pairs, so a case can override byte 5 entirely, as EveryDisplayFlag does with
  // 0xFF.
  record[5] = 0x01;
  // Values are ints narrowed to char, so 0x80 and above keep their bit pattern; a repeated index
  // keeps its last value.
  for (const auto& [index, value] : bytes) record[index] = static_cast<char>(value);
  return record;
}

// Spaced upper-case hex, e.g. bytes 0x05 0x21 give "05 21", so a failed comparison shows which
// byte differs.
QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

TRecordKOB50 Decode(const QByteArray& bytes) {
  // The pointer and size go straight through; the cases below expect missing bytes to read as zero
  // and bytes past kLength to be ignored.
  return TRecordKOB50::Decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
}

// What the frame reports for a load: the record with the encoder's rules applied.
QByteArray Report(const QByteArray& bytes) {
  TRecordKOB50 record = Decode(bytes);
  // Must run between decoding and encoding: every expected report includes the rules' effects,
  // e.g. pin 0 cleared while the directional gong is set.
  record.ApplyRules();
  return record.Encode();
}

// ---------------------------------------------------------------------------------------------
// Bytes in, the reported bytes out; reporting the report again gives the same bytes.
struct CodecCase {
  const char* name;
  QByteArray input;
  QByteArray reported;
};
// Google Test calls this to print a parameter; printing only the name keeps failure messages short
// instead of dumping the byte arrays.
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class Kob50Report : public ::testing::TestWithParam<CodecCase> {};

TEST_P(Kob50Report, IsTheNormalisedRecordAndStable) {
  const QByteArray reported = Report(GetParam().input);
  EXPECT_EQ(Hex(reported), Hex(GetParam().reported));
  // The report must be a fixed point: normalising already-normalised bytes changes nothing.
  EXPECT_EQ(Hex(Report(reported)), Hex(reported));
}

// Byte 8 holds pin 7's code in its high nibble and pin 14's in its low one; byte 11 holds pin 21
// high and pin 0 low. For example FloorAbove63Shows63 feeds floor 0x50, i.e. 80, and expects 0x3F,
// i.e. 63. EveryDisplayFlag shows that byte 5 bit 5 (0x20) is not kept from the input, since the
// Pin18 cases make it follow byte 21's function.
const CodecCase kReports[] = {
    {"DefaultKob3", TFrameTelvar::HexStringToBytes(TRecordKOB50::kDefaultKob3),
     Rec({{4, 0x08}, {8, 0x15}})},
    {"DefaultKobM", TFrameTelvar::HexStringToBytes(TRecordKOB50::kDefaultKobM),
     Rec({{1, 0x04}, {4, 0x08}, {8, 0x15}})},
    {"NoBytesReadAsZero", QByteArray(), Rec({})},
    {"ShortDataReadsZero", QByteArray("\x05\x21\x03", 3), Rec({{0, 0x05}, {1, 0x21}, {2, 0x03}})},
    {"TailIsNotPartOfTheRecord", Rec({{0, 0x07}}) + QByteArray("\xAA\xBB", 2), Rec({{0, 0x07}})},
    // Identity
    {"Door3IsNoDoor", Rec({{1, 0x03}}), Rec({{1, 0x03}})},
    {"ModesUpTo5Kept", Rec({{1, 0x52}}), Rec({{1, 0x52}})},
    {"ModeAbove5IsStandard", Rec({{1, 0x61}}), Rec({{1, 0x01}})},
    {"ReservedBitDropped", Rec({{1, 0x0C}}), Rec({{1, 0x04}})},
    {"FloorAbove63Shows63", Rec({{0, 0x50}}), Rec({{0, 0x3F}})},
    {"BusPast7IsNone", Rec({{2, 0x09}}), Rec({})},
    {"DoubleUnitLetters", Rec({{3, 0x75}}), Rec({{3, 0x75}})},
    {"LetterPastHIsNone", Rec({{3, 0x28}}), Rec({{3, 0x20}})},
    {"RightLetterPastHIsASingleUnit", Rec({{3, 0x93}}), Rec({{3, 0x03}})},
    // Display
    {"EveryDisplayFlag", Rec({{5, 0xFF}}), Rec({{5, 0xDF}})},
    {"BlinkingCodes", Rec({{4, 0x03}}), Rec({{4, 0x03}})},
    {"UnknownBlinkingCodeWrittenZero", Rec({{4, 0x05}}), Rec({})},
    {"Pin19Codes", Rec({{4, 0x28}}), Rec({{4, 0x28}})},
    {"UnknownPin19CodeWrittenZero", Rec({{4, 0x68}}), Rec({{4, 0x08}})},
    // Output functions: codes no item carries are written 0
    {"OutputCodesKept", Rec({{8, 0x35}, {11, 0x52}}), Rec({{8, 0x35}, {11, 0x52}})},
    {"UnknownOutputCodesWrittenZero", Rec({{8, 0x21}, {11, 0x43}}), Rec({{11, 0x40}})},
    // Output parameters by group; bits outside a group's fields are dropped
    {"PenthouseDoorB", Rec({{11, 0x0A}, {12, 0x45}}), Rec({{11, 0x0A}, {12, 0x45}})},
    {"PenthouseDoor3IsDoorA", Rec({{8, 0x0A}, {14, 0xC5}}), Rec({{8, 0x0A}, {14, 0x05}})},
    {"BankGroupAndDirection", Rec({{8, 0xB0}, {13, 0xF1}}), Rec({{8, 0xB0}, {13, 0x31}})},
    {"SelectiveBusAndDirection", Rec({{8, 0x0C}, {14, 0xFD}}), Rec({{8, 0x0C}, {14, 0x0D}})},
    {"FloorSelectionPins0And21", Rec({{11, 0x44}, {12, 0xE1}, {15, 0x7F}}), Rec({{11, 0x44}, {12, 0x21}, {15, 0x3F}})},
    {"Pin14Code4HasNoFloor", Rec({{8, 0x04}, {14, 0x21}}), Rec({{8, 0x04}})},
    {"ParameterWithoutGroupWrittenZero", Rec({{8, 0x15}, {12, 0x11}, {13, 0x22}, {14, 0x33}, {15, 0x44}}),
     Rec({{8, 0x15}})},
    // Programmable outputs
    {"ProgramLeftOnASingleUnit", Rec({{11, 0x06}, {16, 0x85}}), Rec({{11, 0x06}, {16, 0x05}})},
    {"ProgramRightOnADoubleUnit", Rec({{3, 0x10}, {11, 0x06}, {16, 0x85}}), Rec({{3, 0x10}, {11, 0x06}, {16, 0x85}})},
    {"ProgramFunctionPast31IsNone", Rec({{3, 0x10}, {8, 0x06}, {18, 0xA5}}), Rec({{3, 0x10}, {8, 0x06}, {18, 0x80}})},
    {"EveryProgram", Rec({{3, 0x10}, {4, 0xC0}, {8, 0x66}, {11, 0x66}, {16, 0x01}, {17, 0x9F}, {18, 0x1E}, {19, 0x83}, {20, 0x1D}}),
     Rec({{3, 0x10}, {4, 0xC0}, {8, 0x66}, {11, 0x66}, {16, 0x01}, {17, 0x9F}, {18, 0x1E}, {19, 0x83}, {20, 0x1D}})},
    {"ProgramWithoutItsFunctionWrittenZero", Rec({{8, 0x10}, {16, 0x11}, {17, 0x22}, {19, 0x33}, {20, 0x44}}),
     Rec({{8, 0x10}})},
    // Input pins
    {"FireSelectiveRightPhase1", Rec({{6, 0x55}, {9, 0x81}}), Rec({{6, 0x55}, {9, 0x81}})},
    {"RettungWinsOverPhase1", Rec({{7, 0x52}, {10, 0x90}}), Rec({{7, 0x52}, {10, 0x10}})},
    {"SecurityOption", Rec({{6, 0x23}}), Rec({{6, 0x23}})},
    {"UnknownInputFunctionsWrittenZero", Rec({{6, 0x71}, {7, 0x18}, {21, 0x5E}}), Rec({})},
    {"Pin18FunctionSetsByte5Bit5", Rec({{21, 0x14}}), Rec({{5, 0x21}, {21, 0x14}})},
    {"Pin18NoFunctionClearsByte5Bit5", Rec({{5, 0x21}}), Rec({})},
    {"LettersOfASelectivePriority", Rec({{21, 0x0D}, {22, 0xA5}}), Rec({{5, 0x21}, {21, 0x0D}, {22, 0xA5}})},
    {"SoftSwitchRightOnADoubleUnit", Rec({{3, 0x10}, {7, 0xAA}, {10, 0x04}}), Rec({{3, 0x10}, {7, 0xAA}, {10, 0x04}})},
    {"SoftSwitchRightDroppedOnASingleUnit", Rec({{7, 0xAA}, {10, 0x04}}), Rec({{7, 0x2A}, {10, 0x04}})},
    {"SoftSwitchPast25IsNone", Rec({{6, 0x0A}, {9, 0x1A}}), Rec({{6, 0x0A}})},
    // The encoder's rules
    {"DirectionalGongWithTheGong", Rec({{4, 0x10}, {8, 0x10}}), Rec({{4, 0x10}, {8, 0x10}})},
    {"DirectionalGongOnlyWithTheGong", Rec({{4, 0x18}, {8, 0x30}, {11, 0x01}}), Rec({{4, 0x08}, {8, 0x30}, {11, 0x01}})},
    {"DirectionalGongClearsPin0", Rec({{4, 0x10}, {8, 0x10}, {11, 0x16}, {12, 0x33}, {16, 0x05}}),
     Rec({{4, 0x10}, {8, 0x10}, {11, 0x10}})},
    {"DirectionalGongClearsPin21OfADoubleUnit", Rec({{3, 0x10}, {4, 0x10}, {8, 0x10}, {11, 0x6A}, {12, 0x05}, {20, 0x07}}),
     Rec({{3, 0x10}, {4, 0x10}, {8, 0x10}})},
};
// Each instance is named after its case, e.g. Records/Kob50Report.FloorAbove63Shows63, so the
// names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Records, Kob50Report, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// Any record, reported once, is reported again unchanged.
TEST(Kob50Codec, EveryReportIsStable) {
  // A fixed seed gives the same 5000 records on every run, so a failure reproduces from the
  // printed hex.
  QRandomGenerator random(5023);
  for (int n = 0; n < 5000; ++n) {
    QByteArray bytes(kLength, '\0');
    // bounded(256) yields 0 to 255, so every byte value can occur.
    for (char& byte : bytes) byte = static_cast<char>(random.bounded(256));
    // Often the functions that carry parameters, so that their groups are covered.
    if (n % 2) bytes[8] = static_cast<char>((random.bounded(2) ? 0x60 : 0xA0) | random.bounded(16));
    // Every third record gives pin 0 (byte 11's low nibble) code 6, the programmable output, with
    // pin 21's code random.
    if (n % 3 == 0) bytes[11] = static_cast<char>(0x06 | (random.bounded(16) << 4));
    const QByteArray reported = Report(bytes);
    // ASSERT stops at the first unstable record; the streamed hex is the raw input, ready to
    // become a kReports case.
    ASSERT_EQ(Hex(Report(reported)), Hex(reported)) << Hex(bytes).toStdString();
  }
}

// ---------------------------------------------------------------------------------------------
// Decoding into the fields
TEST(Kob50Codec, DefaultRecordFields) {
  // The fields straight from Decode, without ApplyRules.
  const TRecordKOB50 r = Decode(TFrameTelvar::HexStringToBytes(TRecordKOB50::kDefaultKob3));
  EXPECT_EQ(r.Floor, 0);
  EXPECT_EQ(r.Door, 0);
  EXPECT_FALSE(r.KobM);
  EXPECT_EQ(r.Mode, 0);
  EXPECT_EQ(r.Bus, 0);
  EXPECT_EQ(r.Letter, 0);
  EXPECT_FALSE(r.IsDouble);
  EXPECT_TRUE(r.PyrOutputs);
  EXPECT_FALSE(r.DirectionalGong);
  EXPECT_EQ(r.Pin19, 0);
  // -1 is the value for a code no item carries, as for pins 0 and 21 below; the encoder writes
  // such codes as zero.
  EXPECT_EQ(r.Blinking, -1);
  EXPECT_EQ(r.Outputs[kob50Pin7].Code, 1);
  EXPECT_EQ(r.Outputs[kob50Pin14].Code, 5);
  EXPECT_EQ(r.Outputs[kob50Pin0].Code, -1);
  EXPECT_EQ(r.Outputs[kob50Pin21].Code, -1);
  // On a KOB3 every output is usable; KobMLocksPins7And0 shows the contrast.
  for (const TKob50OutputPin& pin : r.Outputs) EXPECT_TRUE(pin.Enabled);
  for (const TKobInputPin& pin : r.Inputs) {
    EXPECT_EQ(pin.Id(), 0);
    EXPECT_TRUE(pin.Panels.Empty());
  }
}

TEST(Kob50Codec, KobMLocksPins7And0) {
  // kDefaultKobM's report differs from kDefaultKob3's only by byte 1's 0x04 bit, the KobM flag the
  // lock cases also set.
  const TRecordKOB50 r = Decode(TFrameTelvar::HexStringToBytes(TRecordKOB50::kDefaultKobM));
  EXPECT_TRUE(r.KobM);
  EXPECT_FALSE(r.Outputs[kob50Pin7].Enabled);
  EXPECT_FALSE(r.Outputs[kob50Pin0].Enabled);
  EXPECT_TRUE(r.Outputs[kob50Pin14].Enabled);
  EXPECT_TRUE(r.Outputs[kob50Pin21].Enabled);
}

TEST(Kob50Codec, OutputParameters) {
  // Parameter bytes 12 to 15 belong to pins 0, 7, 14 and 21. 0x85 is 10 00101: door 2, floor 5.
  // 0x3F is 1 11111: direction 1, group 31. 0x0E is 1 110: direction 1, bus 6. 0x2A is floor 42.
  const TRecordKOB50 r = Decode(Rec({{8, 0xBC}, {11, 0x4A}, {12, 0x85}, {13, 0x3F}, {14, 0x0E}, {15, 0x2A}}));
  EXPECT_EQ(r.Group(kob50Pin0), TKob50Group::Penthouse);
  EXPECT_EQ(r.Outputs[kob50Pin0].PenthouseFloor, 5);
  EXPECT_EQ(r.Outputs[kob50Pin0].PenthouseDoor, 2);
  EXPECT_EQ(r.Group(kob50Pin7), TKob50Group::Bank);
  EXPECT_EQ(r.Outputs[kob50Pin7].BankGroup, 31);
  EXPECT_EQ(r.Outputs[kob50Pin7].BankDirection, 1);
  EXPECT_EQ(r.Group(kob50Pin14), TKob50Group::Selective);
  EXPECT_EQ(r.Outputs[kob50Pin14].SelectiveBus, 6);
  EXPECT_EQ(r.Outputs[kob50Pin14].SelectiveDirection, 1);
  EXPECT_EQ(r.Group(kob50Pin21), TKob50Group::FloorSelection);
  EXPECT_EQ(r.Outputs[kob50Pin21].Floor, 42);
}

TEST(Kob50Codec, ProgrammableOutputs) {
  // Pin 19's output 4 on a double unit with the right side; output 3 with a function past 31.
  const TRecordKOB50 r = Decode(Rec({{3, 0x21}, {4, 0xC0}, {8, 0x06}, {18, 0xC0}, {19, 0x9C}}));
  // Pin 14's code 6 in byte 8 shows program 14, and byte 4's 0xC0 shows program 19; pin 0's code
  // in byte 11 is zero, so program 0 stays hidden.
  EXPECT_TRUE(r.ProgramShown(kob50Program19));
  // 0x9C is 1 0011100: the top bit gives side 1 and the low bits function 28.
  EXPECT_EQ(r.Programs[kob50Program19], (TKob50ProgramOutput{28, 1}));
  EXPECT_TRUE(r.ProgramShown(kob50Program14));
  // 0xC0's function bits are 0x40, i.e. 64, past 31, so Function is -1, yet side 1 is still
  // decoded.
  EXPECT_EQ(r.Programs[kob50Program14], (TKob50ProgramOutput{-1, 1}));
  EXPECT_FALSE(r.ProgramShown(kob50Program0));
  EXPECT_EQ(r.Programs[kob50Program0], TKob50ProgramOutput());
}

TEST(Kob50Codec, FireSelectiveInput) {
  const TRecordKOB50 r = Decode(Rec({{3, 0x10}, {6, 0x55}, {9, 0x81}}));
  // Input 0 is stored in bytes 6 and 9, input 1 in bytes 7 and 10, input 2 in bytes 21 and 22.
  const TKobInputPin& pin = r.Inputs[0];
  EXPECT_EQ(pin.Id(), 5);
  EXPECT_TRUE(pin.AutoRepeat);
  EXPECT_TRUE(pin.Inverted);
  EXPECT_EQ(pin.Side, 1);
  EXPECT_TRUE(pin.Phase1);
  EXPECT_FALSE(pin.Rettung);
  // Byte 3's 0x10 makes a double unit, which shows the right-hand option on every input.
  for (const TKobInputPin& input : r.Inputs) EXPECT_TRUE(input.QpxRightShown);
}

// ---------------------------------------------------------------------------------------------
// The encoder's rules on the fields
TEST(Kob50Rules, DirectionalGongFollowsPin7) {
  // Byte 8's 0x10 gives pin 7 code 1, the gong; byte 4's 0x10 is the directional gong.
  TRecordKOB50 r = Decode(Rec({{4, 0x10}, {8, 0x10}}));
  r.ApplyRules();
  EXPECT_TRUE(r.DirectionalGongEnabled);
  EXPECT_TRUE(r.DirectionalGong);
  // Code 3 is not the gong, so the rule must both clear the flag and disable it, as
  // DirectionalGongOnlyWithTheGong shows on bytes.
  r.Outputs[kob50Pin7].Code = 3;
  r.ApplyRules();
  EXPECT_FALSE(r.DirectionalGongEnabled);
  EXPECT_FALSE(r.DirectionalGong);
}

// Whether pin 0's and pin 21's lists can be used while "Richtungsgong" is checked, and after.
struct LockCase {
  const char* name;
  bool kobM;
  bool isDouble;
  // Pin 21 is locked while the gong is set only on a double unit, per the table.
  bool pin21Locked;           // while checked (pin 0 always is)
  bool pin0Free, pin21Free;  // after it is unchecked
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class Kob50Locks : public ::testing::TestWithParam<LockCase> {};

TEST_P(Kob50Locks, WhileAndAfterDirectionalGong) {
  const LockCase& c = GetParam();
  // Pin 0 a penthouse call to floor 9, door C; pin 21 a programmable output; pin 7 the gong.
  TRecordKOB50 r = Decode(Rec({{1, c.kobM ? 0x04 : 0x00}, {3, c.isDouble ? 0x10 : 0x00}, {4, 0x10}, {8, 0x10},
                               {11, 0x6A}, {12, 0x89}, {20, 0x85}}));
  r.ApplyRules();
  // Byte 12's floor and door must be dropped too, not just the code, or re-encoding would write
  // them back.
  EXPECT_EQ(r.Outputs[kob50Pin0], (TKob50OutputPin{-1, false})) << "a cleared pin keeps no parameter";
  EXPECT_EQ(r.Programs[kob50Program0], TKob50ProgramOutput());
  EXPECT_EQ(r.Outputs[kob50Pin21].Enabled, !c.pin21Locked);
  EXPECT_EQ(r.Outputs[kob50Pin21].Code, c.pin21Locked ? -1 : 6);
  EXPECT_EQ(r.Programs[kob50Program21].Function, c.pin21Locked ? -1 : 5);

  // Unchecking alone does not unlock; the rules must run again. On a KobM pin 0 stays locked by
  // the KobM rule itself.
  r.DirectionalGong = false;
  r.ApplyRules();
  EXPECT_EQ(r.Outputs[kob50Pin0].Enabled, c.pin0Free);
  EXPECT_EQ(r.Outputs[kob50Pin21].Enabled, c.pin21Free);
}

// Columns: name, KobM, double unit, pin 21 locked while set, pin 0 free after, pin 21 free after.
const LockCase kLocks[] = {
    {"Kob3Single", false, false, false, true, true},
    {"Kob3Double", false, true, true, true, true},
    {"KobMSingle", true, false, false, false, true},
    {"KobMDouble", true, true, true, false, true},
};
INSTANTIATE_TEST_SUITE_P(Records, Kob50Locks, ::testing::ValuesIn(kLocks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Kob50Rules, RettungClearsAndLocksPhase1) {
  // Byte 22's 0x80 is input 2's Phase 1 bit.
  TRecordKOB50 r = Decode(Rec({{21, 0x52}, {22, 0x80}}));
  ASSERT_TRUE(r.Inputs[2].Phase1);
  r.Inputs[2].Rettung = true;
  r.ApplyRules();
  EXPECT_FALSE(r.Inputs[2].Phase1);
  EXPECT_FALSE(r.Inputs[2].Phase1Enabled);
  // Only the Rettung bit 0x10 remains; Phase 1's 0x80 is gone.
  EXPECT_EQ(static_cast<std::uint8_t>(r.Encode()[22]), 0x10);
  r.Inputs[2].Rettung = false;
  r.ApplyRules();
  // Clearing Rettung re-enables the Phase 1 box.
  EXPECT_TRUE(r.Inputs[2].Phase1Enabled);
}
}  // namespace
