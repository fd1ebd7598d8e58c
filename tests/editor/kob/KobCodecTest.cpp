// The KOB header and the input pins as plain values: decode, encode and the pin rules, without
// any widget.
#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

#include "kob/FrameKOB.h"
#include "kob/KobInputPin.h"

namespace {
// Each int is cut to one char, so the values 0 to 255 give the raw bytes.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray bytes;
  for (int v : values) bytes.append(static_cast<char>(v));
  return bytes;
}

TKobHeader DecodeHeader(const QByteArray& bytes) {
  // The length is passed along with the pointer; arrays shorter than four bytes, even empty ones,
  // are accepted and read as zero where bytes are missing.
  return TKobHeader::Decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
}

// ---------------------------------------------------------------------------------------------
// KOB header
struct HeaderCase {
  const char* name;
  QByteArray bytes;
  // The expected decoded header, compared field by field through the header's equality operator.
  TKobHeader decoded;
  // The bytes expected from Encode, which differ from the input wherever decoding dropped a value.
  QByteArray encoded;
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

// A value of -1 means that no item of that control matches, as the NothingMatches row shows for
// bus, letter and right letter.
TKobHeader Header(int floor, int door, int mode, int bus, int letter, bool isDouble, int right) {
  TKobHeader h;
  h.Floor = floor;
  h.Door = door;
  h.Mode = mode;
  h.Bus = bus;
  h.Letter = letter;
  h.IsDouble = isDouble;
  h.RightLetter = right;
  return h;
}

class KobHeaderCodec : public ::testing::TestWithParam<HeaderCase> {};

// The hex strings are compared in upper case so that a failure prints both records readably.
TEST_P(KobHeaderCodec, DecodesAndNormalises) {
  const HeaderCase& c = GetParam();
  const TKobHeader h = DecodeHeader(c.bytes);
  EXPECT_EQ(h, c.decoded);
  EXPECT_EQ(h.Encode().toHex().toUpper(), c.encoded.toHex().toUpper());
}

// DoubleUnitRoundTrip: 0x11 is door 1 in the low nibble with mode bits 0x10 (mode 1); 0x06 is bus
// 6; 0x30 is letter 0 with right letter 3. NothingMatches: high nibble 3 in 0x33 counts as
// standard mode, door 3 stays 3, bus 9 has no item, and 0xC8 decodes as double with no letters but
// encodes as 0, because a double unit without a right letter is not written.
// UnusedDoorBitsDropped: 0x5E gives mode 3 and door 2, written as 0x52. Floor 0x80 decodes as 63.
INSTANTIATE_TEST_SUITE_P(
    Cases, KobHeaderCodec,
    ::testing::Values(
        HeaderCase{"DoubleUnitRoundTrip", Bytes({0x05, 0x11, 0x06, 0x30}), Header(5, 1, 1, 6, 0, true, 3),
                   Bytes({0x05, 0x11, 0x06, 0x30})},
        HeaderCase{"NothingMatches", Bytes({0x3F, 0x33, 0x09, 0xC8}), Header(63, 3, 0, -1, -1, true, -1),
                   Bytes({0x3F, 0x03, 0x00, 0x00})},
        HeaderCase{"UnusedDoorBitsDropped", Bytes({0x00, 0x5E, 0x07, 0x77}), Header(0, 2, 3, 7, 7, true, 7),
                   Bytes({0x00, 0x52, 0x07, 0x77})},
        HeaderCase{"Mode20E2", Bytes({0x01, 0x20, 0x00, 0x02}), Header(1, 0, 2, 0, 2, false, -1),
                   Bytes({0x01, 0x20, 0x00, 0x02})},
        HeaderCase{"Mode30IsStandard", Bytes({0x00, 0x30, 0x00, 0x00}), Header(0, 0, 0, 0, 0, false, -1),
                   Bytes({0x00, 0x00, 0x00, 0x00})},
        HeaderCase{"ModeF0IsStandard", Bytes({0x00, 0xF1, 0x00, 0x00}), Header(0, 1, 0, 0, 0, false, -1),
                   Bytes({0x00, 0x01, 0x00, 0x00})},
        HeaderCase{"FloorAbove63ShowsAs63", Bytes({0x80, 0x00, 0x00, 0x00}), Header(63, 0, 0, 0, 0, false, -1),
                   Bytes({0x3F, 0x00, 0x00, 0x00})},
        HeaderCase{"ShortRecordReadsZero", Bytes({0x07, 0x02}), Header(7, 2, 0, 0, 0, false, -1),
                   Bytes({0x07, 0x02, 0x00, 0x00})},
        HeaderCase{"NoBytes", QByteArray(), Header(0, 0, 0, 0, 0, false, -1), Bytes({0x00, 0x00, 0x00, 0x00})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KobHeader, WhatNoControlHoldsIsWrittenAsTheFixedValues) {
  // Door none checked: 3; typed mode text: Standard; no bus, no letter: 0; double without a right
  // letter: no double unit.
  EXPECT_EQ(Header(9, 3, -1, -1, -1, true, -1).Encode(), Bytes({0x09, 0x03, 0x00, 0x00}));
  // Door -1 is written as 3, and right letter 5 without the double flag leaves byte 3 at 0.
  EXPECT_EQ(Header(0, -1, 0, 0, 0, false, 5).Encode(), Bytes({0x00, 0x03, 0x00, 0x00}));
}

TEST(KobHeader, Mode20E3WithDoorC) {
  // Mode 3 gives bits 0x50, ORed with door 2: 0x52.
  EXPECT_EQ(Header(0, 2, 3, 0, 0, false, -1).Encode(), Bytes({0x00, 0x52, 0x00, 0x00}));
  EXPECT_EQ(KobModeBits(1), 0x10);
  EXPECT_EQ(KobModeBits(2), 0x20);
  EXPECT_EQ(KobModeBits(3), 0x50);
  // Modes outside 1 to 3 give no bits, the same as Standard.
  EXPECT_EQ(KobModeBits(-1), 0x00);
  EXPECT_EQ(KobModeBits(4), 0x00);
}

// ---------------------------------------------------------------------------------------------
// The function list and the soft-switch list
TEST(KobIOFunction, PositionToIdAndBack) {
  // The default list has 11 items whose order is not the id order, e.g. position 3 is id 11 and
  // position 4 is id 3.
  const int ids[kKobIOFunctionCount] = {0, 2, 5, 11, 3, 9, 12, 4, 6, 7, 10};
  for (int position = 0; position < kKobIOFunctionCount; ++position) {
    EXPECT_EQ(KobIOFunctionId(position), ids[position]) << position;
    EXPECT_EQ(KobIOFunctionIdIndex(ids[position]), position) << position;
  }
  // Positions outside the list give id 0 rather than failing.
  EXPECT_EQ(KobIOFunctionId(-1), 0);
  EXPECT_EQ(KobIOFunctionId(kKobIOFunctionCount), 0);
  // Ids without an item, including 200, map to position 0, the "no function" item.
  for (int id : {1, 8, 13, 14, 15, 200}) EXPECT_EQ(KobIOFunctionIdIndex(id), 0) << id;
}

TEST(KobIOFunction, ItemsInBothLanguages) {
  const QStringList german = KobIOFunctionTexts(0);
  const QStringList english = KobIOFunctionTexts(1);
  ASSERT_EQ(german.size(), kKobIOFunctionCount);
  ASSERT_EQ(english.size(), kKobIOFunctionCount);
  EXPECT_EQ(german[5], QStringLiteral("Aussen-Prio Selektiv"));
  EXPECT_EQ(german[8], QStringLiteral("Fernausschaltung Selektiv"));
  EXPECT_EQ(english[10], QStringLiteral("Special (Soft-Switch)"));
  EXPECT_EQ(english[4], QStringLiteral("Prio Landing"));
  // Only language ids 0 and 1 have texts; 2 gives an empty list.
  EXPECT_TRUE(KobIOFunctionTexts(2).isEmpty());
}

// The texts are the same in both languages, apart from items 1 and 2 checked below. Items 0 to 9
// read "n = …" and from 10 on "n= …", so a check on the number prefix alone passes for every item.
TEST(KobSoftSwitch, TwentySixItemsEachStartingWithItsNumber) {
  for (int language : {0, 1}) {
    const QStringList items = KobSoftSwitchTexts(language);
    ASSERT_EQ(items.size(), kKobSoftSwitchCount);
    for (int i = 0; i < items.size(); ++i) EXPECT_TRUE(items[i].startsWith(QString::number(i))) << items[i].toStdString();
    EXPECT_EQ(items[4], QStringLiteral("4 = Tolvan"));
    EXPECT_EQ(items[5], QStringLiteral("5 = Remote Input 0"));
    EXPECT_EQ(items[9], QStringLiteral("9 = Remote Input 4"));
    EXPECT_EQ(items[10], QStringLiteral("10= Remote Input 5"));
    EXPECT_EQ(items[20], QStringLiteral("20= Remote Input 15"));
    EXPECT_EQ(items[21], QStringLiteral("21= Freischaltung Außenruf"));
    EXPECT_EQ(items[25], QStringLiteral("25= Reserve 3"));
  }
  EXPECT_EQ(KobSoftSwitchTexts(0)[2], QStringLiteral("2 = Überlast"));
  EXPECT_EQ(KobSoftSwitchTexts(1)[1], QStringLiteral("1 = Landingcalls Off"));
  // An unknown language id gives an empty list.
  EXPECT_TRUE(KobSoftSwitchTexts(7).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Option panels and presets
TKobPinPanels Panels(std::initializer_list<TKobPinPanel> list) {
  // Builds a panel set so that expected sets can be written as brace lists.
  TKobPinPanels p;
  for (TKobPinPanel x : list) p.Add(x);
  return p;
}

struct PanelCase {
  int id;
  // The panels expected when the pin is the first one of the pair (false passed to
  // KobInputPinPanels).
  TKobPinPanels first;
  TKobPinPanels second;
};

// Only the soft switch (id 10) differs between the pins: on the second pin it also shows inverted.
// In this default scheme the fire functions have no side panel, unlike KOB50.
TEST(KobInputPinPanels, ByFunction) {
  const TKobPinPanels fire = Panels({ppInverted, ppAutoRepeat, ppPhase1, ppRettung});
  const TKobPinPanels prio = Panels({ppLetters, ppSecure, ppAutoRepeat});
  const TKobPinPanels repeat = Panels({ppAutoRepeat});
  const std::vector<PanelCase> cases = {
      {0, {}, {}},         {2, fire, fire},     {5, fire, fire},     {3, prio, prio},     {9, prio, prio},
      {12, prio, prio},    {4, repeat, repeat}, {6, repeat, repeat}, {7, repeat, repeat}, {11, repeat, repeat},
      {10, Panels({ppSoftSwitch, ppAutoRepeat}), Panels({ppSoftSwitch, ppAutoRepeat, ppInverted})},
  };
  for (const PanelCase& c : cases) {
    EXPECT_EQ(KobInputPinPanels(c.id, false), c.first) << c.id;
    EXPECT_EQ(KobInputPinPanels(c.id, true), c.second) << c.id;
  }
}

TEST(KobSetSpecialOptions, FirePresetsTheInvertedBox) {
  TKobInputPin pin;
  // The option functions work on list positions, so the id is turned into its position first.
  pin.Position = KobIOFunctionIdIndex(2);
  KobSetSpecialOptions(pin, false);
  EXPECT_TRUE(pin.Inverted);
  pin.Position = KobIOFunctionIdIndex(5);
  // The same pin had Inverted checked by id 2, so the false here shows that id 5's options clear
  // it.
  KobSetSpecialOptions(pin, false);
  EXPECT_FALSE(pin.Inverted);
  EXPECT_TRUE(pin.Panels.Has(ppRettung));
}

struct DefaultCase {
  int id;
  bool autoRepeat;         // after the presets, starting from the opposite
  // The expected lock state of the auto-repeat box; the fixture always starts it locked.
  bool autoRepeatEnabled;
};

// Each pin starts with auto repeat opposite to the expected value and the box locked, so a match
// proves the presets wrote both fields. Locked functions get auto repeat checked and locked;
// cleared ones get it unchecked and unlocked.
TEST(KobSetDefaultValues, AutoRepeatByFunction) {
  const std::vector<DefaultCase> locked = {{2, true, false}, {4, true, false}, {5, true, false}, {6, true, false}, {7, true, false}};
  const std::vector<DefaultCase> cleared = {{3, false, true}, {9, false, true}, {11, false, true}, {12, false, true}};
  for (const auto& list : {locked, cleared}) {
    for (const DefaultCase& c : list) {
      TKobInputPin pin;
      pin.Position = KobIOFunctionIdIndex(c.id);
      pin.AutoRepeat = !c.autoRepeat;
      pin.AutoRepeatEnabled = false;
      KobSetDefaultValues(pin, false);
      EXPECT_EQ(pin.AutoRepeat, c.autoRepeat) << c.id;
      EXPECT_EQ(pin.AutoRepeatEnabled, c.autoRepeatEnabled) << c.id;
    }
  }
  // No function and the soft switch without "Tolvan": the box is only enabled again.
  for (int id : {0, 10}) {
    TKobInputPin pin;
    pin.Position = KobIOFunctionIdIndex(id);
    pin.AutoRepeat = true;
    pin.AutoRepeatEnabled = false;
    // Item 3 is not kKobSoftSwitchTolvan, so the soft switch gets no Tolvan preset.
    pin.SoftSwitch = 3;
    KobSetDefaultValues(pin, true);
    EXPECT_TRUE(pin.AutoRepeat);
    EXPECT_TRUE(pin.AutoRepeatEnabled);
  }
}

TEST(KobSetDefaultValues, TolvanOnTheSecondPinOnly) {
  TKobInputPin pin;
  pin.Position = KobIOFunctionIdIndex(10);
  pin.SoftSwitch = kKobSoftSwitchTolvan;
  // The copy is taken before the call, so both pins start from the same Tolvan state.
  TKobInputPin first = pin;
  // On the second pin Tolvan checks auto repeat and inverted and locks the box; on the first pin
  // it clears both and leaves the box enabled.
  KobSetDefaultValues(pin, true);
  EXPECT_TRUE(pin.AutoRepeat);
  EXPECT_TRUE(pin.Inverted);
  EXPECT_FALSE(pin.AutoRepeatEnabled);
  KobSetDefaultValues(first, false);
  EXPECT_FALSE(first.AutoRepeat);
  EXPECT_FALSE(first.Inverted);
  EXPECT_TRUE(first.AutoRepeatEnabled);
}

TEST(KobPinRules, AussenPrioTakesAndLocksAllLetters) {
  TKobInputPin first;
  TKobInputPin second;
  first.Position = kKobPosAussenPrio;
  // The last argument names the pin whose function list sent the click (0 first, 1 second); only
  // that pin gets the letter rule.
  KobApplyInputPinClick(first, second, 0);
  EXPECT_EQ(first.Letters, 0xFF);
  EXPECT_FALSE(first.LettersEnabled);
  // The parameter byte of an Aussen-Prio pin holds the letters as they stand, so all eight give
  // 0xFF.
  EXPECT_EQ(KobEncodeParameterByte(first), 0xFF);
  // Another function on the same pin frees and clears them.
  first.Position = kKobPosAussenPrioSelektiv;
  KobApplyInputPinClick(first, second, 0);
  EXPECT_EQ(first.Letters, 0x00);
  EXPECT_TRUE(first.LettersEnabled);
}

TEST(KobPinRules, LetterRuleOnlyForTheSendingPin) {
  TKobInputPin first;
  TKobInputPin second;
  first.Position = KobIOFunctionIdIndex(9);
  first.Letters = 0x05;
  second.Position = kKobPosAussenPrio;
  // Sender 1 applies the rule to the second pin only; the first pin's letters 0x05 stay as they
  // were.
  KobApplyInputPinClick(first, second, 1);
  EXPECT_EQ(first.Letters, 0x05);
  EXPECT_EQ(second.Letters, 0xFF);
  KobApplyInputPinClick(first, second, -1);  // another list or box: no letter rule
  EXPECT_EQ(first.Letters, 0x05);
  EXPECT_EQ(second.Letters, 0xFF);
}

TEST(KobPinRules, AussenPrioSelektivOnOnePinOnly) {
  TKobInputPin first;
  TKobInputPin second;
  first.Position = kKobPosAussenPrioSelektiv;
  // Choosing Aussen-Prio Selektiv on one pin disables that item on the other.
  KobApplyInputPinClick(first, second, 0);
  EXPECT_TRUE(first.SelectiveEnabled);
  EXPECT_FALSE(second.SelectiveEnabled);
  first.Position = 1;
  // Position 1 is another function, so the first pin gives up the item and the second pin gets it
  // back.
  KobApplyInputPinClick(first, second, 0);
  EXPECT_TRUE(second.SelectiveEnabled);
  // Stored on both pins: both items checked and disabled.
  first.Position = second.Position = kKobPosAussenPrioSelektiv;
  // After a load that stores the function on both pins, neither may change it through that item,
  // so both are disabled.
  KobApplySelectiveExclusivity(first, second);
  EXPECT_FALSE(first.SelectiveEnabled);
  EXPECT_FALSE(second.SelectiveEnabled);
}

// ---------------------------------------------------------------------------------------------
// Pin byte and parameter byte
struct PinCase {
  const char* name;
  // Plain ints so that table rows can use hex literals; they are cast to bytes when decoded.
  int pinByte;
  int parameter;
  bool second;
  int loadedPin;     // written right after the load
  int loadedParam;
  int clickedPin;    // written after a click the general check handler takes (another list)
  int clickedParam;
};
void PrintTo(const PinCase& c, std::ostream* os) { *os << c.name; }

class KobPinBytes : public ::testing::TestWithParam<PinCase> {};

// The first write shows what a load keeps: stored bytes stay as they are apart from the Rettung
// rule. The click then comes from the other pin's list, so the presets run for this pin but the
// letter rule does not, and the second write shows the result of that click.
TEST_P(KobPinBytes, LoadThenClick) {
  const PinCase& c = GetParam();
  TKobInputPin pin = KobDecodeInputPin(static_cast<std::uint8_t>(c.pinByte), static_cast<std::uint8_t>(c.parameter), c.second);
  TKobInputPin other;
  KobApplyRettungRule(pin);
  EXPECT_EQ(KobEncodePinByte(pin), c.loadedPin);
  EXPECT_EQ(KobEncodeParameterByte(pin), c.loadedParam);
  if (c.second)
    KobApplyInputPinClick(other, pin, 0);
  else
    KobApplyInputPinClick(pin, other, 1);
  KobApplyRettungRule(pin);
  EXPECT_EQ(KobEncodePinByte(pin), c.clickedPin);
  EXPECT_EQ(KobEncodeParameterByte(pin), c.clickedParam);
}

// BrandfallGetsInvertedAndAutoRepeat: 0x02 gains 0x40 and 0x10 only after the click and becomes
// 0x52. BrandfallSelektivLosesInverted: 0x45 drops 0x40 and gains 0x10, giving 0x15.
// FireParameterKeepsOnlyItsBits: of 0xEF only bit 7 is kept, giving 0x80. SoftSwitchAbove25: 0x1A
// is 26, written as 0. InvertedHiddenForLiftOff: 0x54 loses 0x40, giving 0x14.
INSTANTIATE_TEST_SUITE_P(
    Cases, KobPinBytes,
    ::testing::Values(
        PinCase{"AussenPrioSelektivLosesAutoRepeat", 0x19, 0x21, false, 0x19, 0x21, 0x09, 0x21},
        PinCase{"BrandfallGetsInvertedAndAutoRepeat", 0x02, 0x00, false, 0x02, 0x00, 0x52, 0x00},
        PinCase{"BrandfallSelektivLosesInverted", 0x45, 0x00, true, 0x45, 0x00, 0x15, 0x00},
        PinCase{"RettungWinsOverPhase1", 0x02, 0x90, false, 0x02, 0x10, 0x52, 0x10},
        PinCase{"Phase1Alone", 0x52, 0x80, false, 0x52, 0x80, 0x52, 0x80},
        PinCase{"FireParameterKeepsOnlyItsBits", 0x05, 0xEF, false, 0x05, 0x80, 0x15, 0x80},
        PinCase{"SecurityAndLetters", 0x43, 0xA5, true, 0x43, 0xA5, 0x43, 0xA5},
        PinCase{"SoftSwitchNumber", 0x1A, 0x07, false, 0x1A, 0x07, 0x1A, 0x07},
        PinCase{"SoftSwitchAbove25", 0x0A, 0x1A, false, 0x0A, 0x00, 0x0A, 0x00},
        PinCase{"InvertedSoftSwitchOnSecondPin", 0x4A, 0x03, true, 0x4A, 0x03, 0x4A, 0x03},
        PinCase{"TolvanOnSecondPin", 0x0A, 0x04, true, 0x0A, 0x04, 0x5A, 0x04},
        PinCase{"TolvanOnFirstPinPresetsNothing", 0x0A, 0x04, false, 0x0A, 0x04, 0x0A, 0x04},
        PinCase{"HiddenOptionsWrittenAsZero", 0xF0, 0xFF, false, 0x00, 0x00, 0x00, 0x00},
        PinCase{"InvertedHiddenForLiftOff", 0x54, 0x00, false, 0x14, 0x00, 0x14, 0x00},
        PinCase{"Id1LoadsAsNoFunction", 0x51, 0x00, false, 0x00, 0x00, 0x00, 0x00},
        PinCase{"Id8LoadsAsNoFunction", 0x18, 0x00, false, 0x00, 0x00, 0x00, 0x00},
        PinCase{"Id13LoadsAsNoFunction", 0x1D, 0x00, false, 0x00, 0x00, 0x00, 0x00},
        PinCase{"Id15LoadsAsNoFunction", 0x0F, 0x00, true, 0x00, 0x00, 0x00, 0x00}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KobPinBytes, DecodeSetsBothBoxesFromTheSharedBit) {
  // In this scheme security and inverted share bit 0x40 of the pin byte, so one set bit checks
  // both boxes.
  const TKobInputPin pin = KobDecodeInputPin(0x43, 0x00, false);
  EXPECT_TRUE(pin.Secure);
  EXPECT_TRUE(pin.Inverted);
  EXPECT_EQ(pin.Position, KobIOFunctionIdIndex(3));
  EXPECT_EQ(pin.SoftSwitch, 0);  // the combo selects item 0 on every load
}

TEST(KobPinBytes, RettungClearsAndLocksPhase1UntilUnchecked) {
  // 0x90 carries Phase 1 and Rettung together.
  TKobInputPin pin = KobDecodeInputPin(0x02, 0x90, false);
  KobApplyRettungRule(pin);
  EXPECT_FALSE(pin.Phase1);
  EXPECT_FALSE(pin.Phase1Enabled);
  pin.Rettung = false;
  KobApplyRettungRule(pin);
  // Unchecking Rettung unlocks Phase 1 again.
  EXPECT_TRUE(pin.Phase1Enabled);
}

TEST(KobPinBytes, NoSelectionInTheSoftSwitchComboWritesZero) {
  TKobInputPin pin = KobDecodeInputPin(0x0A, 0x00, false);
  // -1 is the combo's index when the user has typed text instead of choosing an item.
  pin.SoftSwitch = -1;  // typed text
  EXPECT_EQ(KobEncodeParameterByte(pin), 0x00);
}
}  // namespace
