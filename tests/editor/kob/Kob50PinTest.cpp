// The input pins of the KOB50 frame as plain values: their function list, the pin and parameter
// bytes and the presets, without any widget.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "kob/KobInputPin.h"

namespace {
// Every call in this file passes the KOB50 scheme, so decode, encode, texts and presets use its
// list, bit layout and defaults; a call without a scheme, as in the last check of
// ItemsInBothLanguages, gives the other frames' wording instead.
const TKobPinScheme& kScheme = kKobPinSchemeKOB50;

// The decoder takes no double-unit flag, so isDouble is written into QpxRightShown afterwards; the
// encoder then keeps or drops bit 7 by it, e.g. pin byte 0xCA is written back as 0xCA on a double
// unit and as 0x4A on a single one.
TKobInputPin Decode(std::uint8_t pinByte, std::uint8_t parameter, bool secondPin = false, bool isDouble = false) {
  TKobInputPin pin = KobDecodeInputPin(pinByte, parameter, secondPin, kScheme);
  pin.QpxRightShown = isDouble;
  return pin;
}

// List position and id differ here: position 3 holds id 4 and position 7 holds id 9, because ids 1
// and 8 have no item.
TEST(Kob50Functions, CodeIsTheIdAndUnknownIdsLoadAsNone) {
  const int ids[] = {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};
  for (int position = 0; position < 12; ++position) {
    const TKobInputPin pin = Decode(static_cast<std::uint8_t>(ids[position]), 0);
    EXPECT_EQ(pin.Position, position) << ids[position];
    EXPECT_EQ(pin.Id(), ids[position]);
    // Only the low four bits are compared because the id sits there; the high bits of the pin byte
    // carry option flags.
    EXPECT_EQ(KobEncodePinByte(pin, kScheme) & 0x0F, ids[position]);
  }
  // Ids 1, 8, 14 and 15 decode to position 0, and the whole pin byte is written as 0, so a load
  // followed by a save turns them into "no function" with every option cleared.
  for (int id : {1, 8, 14, 15}) {
    const TKobInputPin pin = Decode(static_cast<std::uint8_t>(id), 0);
    EXPECT_EQ(pin.Position, 0) << id;
    EXPECT_EQ(KobEncodePinByte(pin, kScheme), 0) << id;
  }
}

// The KOB50 list has 12 items in each language, and item 8 has the same wording in both.
TEST(Kob50Functions, ItemsInBothLanguages) {
  const QStringList german = KobIOFunctionTexts(0, kScheme);
  ASSERT_EQ(german.size(), 12);
  EXPECT_EQ(german[2], QStringLiteral("Aussen-Prio"));
  EXPECT_EQ(german[8], QStringLiteral("Soft-Switch"));
  EXPECT_EQ(german[11], QStringLiteral("Aussen-Prio Super Selektiv"));
  const QStringList english = KobIOFunctionTexts(1, kScheme);
  ASSERT_EQ(english.size(), 12);
  EXPECT_EQ(english[0], QStringLiteral("No Function"));
  EXPECT_EQ(english[8], QStringLiteral("Soft-Switch"));
  EXPECT_EQ(english[11], QStringLiteral("Prio Landing Super Selective"));
  // The other frames keep their wording.
  EXPECT_EQ(KobIOFunctionTexts(1)[10], QStringLiteral("Special (Soft-Switch)"));
}

// Unlike the default soft-switch list, every number here is followed by a blank before "=" (also
// from 10 on), and German and English give the same items, which is why one set of expectations
// serves both languages.
TEST(Kob50Functions, SoftSwitchItemsAlwaysWithABlankBeforeTheEqualsSign) {
  for (int language : {0, 1}) {
    const QStringList items = KobSoftSwitchTexts(language, 1, kScheme);
    ASSERT_EQ(items.size(), 26);
    EXPECT_EQ(items[2], QStringLiteral("2 = Überlast"));
    EXPECT_EQ(items[5], QStringLiteral("5 = Remote Input 0"));
    EXPECT_EQ(items[20], QStringLiteral("20 = Remote Input 15"));
    EXPECT_EQ(items[21], QStringLiteral("21 = Freischaltg. Außenruf"));
    EXPECT_EQ(items[25], QStringLiteral("25 = Reserve 3"));
  }
}

// ---------------------------------------------------------------------------------------------
// The pin byte and the parameter byte: loaded, changed as the user would, written back.
struct PinCase {
  // Used as the test-name suffix and by PrintTo.
  const char* name;
  std::uint8_t pinByte, parameter;
  bool isDouble;
  // Mimics the user's change between load and save; nullptr means load and write back only.
  void (*edit)(TKobInputPin&);
  // The bytes written after the edit and the Rettung rule.
  std::uint8_t expectedPin, expectedParameter;
};
// gtest finds this overload and prints only the case name, so a failure shows which row failed.
void PrintTo(const PinCase& c, std::ostream* os) { *os << c.name; }

class Kob50PinBytes : public ::testing::TestWithParam<PinCase> {};

// All rows load as the second pin. The Rettung rule runs after the edit, as a click would trigger
// it, so Rettung checked by the edit still clears Phase 1: parameter 0x80 plus Rettung becomes
// 0x10.
TEST_P(Kob50PinBytes, LoadEditWrite) {
  const PinCase& c = GetParam();
  TKobInputPin pin = Decode(c.pinByte, c.parameter, true, c.isDouble);
  if (c.edit) c.edit(pin);
  KobApplyRettungRule(pin);
  EXPECT_EQ(KobEncodePinByte(pin, kScheme), c.expectedPin);
  EXPECT_EQ(KobEncodeParameterByte(pin, kScheme), c.expectedParameter);
}

// Traces: 0x90 carries Phase 1 (bit 7) and Rettung (bit 4), and the rule drops bit 7, giving 0x10;
// 0x77 loses bit 5 and becomes 0x57 because the smoke detector shows no security option, and its
// parameter 0xFF is written as 0; a soft switch of 26 is one past the last item (0 to 25) and is
// written as 0; 0x5E has id 14 and loads as no function. The name lambda must give unique names of
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, Kob50PinBytes,
    ::testing::Values(
        // "Brandfall Selektiv" on the right side with Phase 1 comes back as it was.
        PinCase{"FireSelectiveRightPhase1", 0x55, 0x81, false, nullptr, 0x55, 0x81},
        PinCase{"LiftOffSelectiveRight", 0x56, 0x01, false, nullptr, 0x56, 0x01},
        PinCase{"SideBitsBeyondBit0Dropped", 0x06, 0xFE, false, nullptr, 0x06, 0x00},
        // Rettung wins over Phase 1.
        PinCase{"RettungOverPhase1", 0x52, 0x90, false, nullptr, 0x52, 0x10},
        PinCase{"RettungChecked", 0x52, 0x80, false, [](TKobInputPin& p) { p.Rettung = true; }, 0x52, 0x10},
        PinCase{"SecurityOptionUnchecked", 0x23, 0x00, false, [](TKobInputPin& p) { p.Secure = false; }, 0x03, 0x00},
        PinCase{"SuperSelectiveLetters", 0x7D, 0x85, false, nullptr, 0x7D, 0x85},
        // The soft switch: debounce in bit 5, "QPX Rechts" in bit 7 on a double unit only.
        PinCase{"SoftSwitchDebounceTolvan", 0x3A, 0x04, false, nullptr, 0x3A, 0x04},
        PinCase{"QpxRightOnADoubleUnit", 0xCA, 0x07, true, nullptr, 0xCA, 0x07},
        PinCase{"QpxRightDroppedOnASingleUnit", 0xCA, 0x07, false, nullptr, 0x4A, 0x07},
        PinCase{"SoftSwitchBeyondTheListWritesZero", 0x0A, 26, false, nullptr, 0x0A, 0x00},
        // Options a function does not show are written as 0.
        PinCase{"SmokeDetectorWithoutSecurity", 0x77, 0xFF, false, nullptr, 0x57, 0x00},
        PinCase{"NoFunction", 0xF0, 0xFF, false, nullptr, 0x00, 0x00},
        PinCase{"UnknownIdLoadsAsNone", 0x5E, 0x12, false, nullptr, 0x00, 0x00}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The presets (SetDefaultValues) by function.
struct PresetCase {
  int id;
  bool secondPin;
  // Written into the parameter byte, where it selects the soft-switch item.
  int softSwitch;
  // The values expected after the presets.
  bool autoRepeat, autoRepeatEnabled, inverted;
};
// Prints the id and the pin so failing rows can be told apart.
void PrintTo(const PresetCase& c, std::ostream* os) { *os << "id " << c.id << (c.secondPin ? " second" : " first"); }

class Kob50Presets : public ::testing::TestWithParam<PresetCase> {};

// ORing 0x50 onto the id loads the pin with auto repeat and inverted checked, and
// AutoRepeatEnabled is then forced false, so each expected value shows whether the presets write
// it: id 3 expects false and true, meaning its presets clear the box and unlock it.
TEST_P(Kob50Presets, ByFunction) {
  const PresetCase& c = GetParam();
  // Loaded with auto repeat and inverted both checked and the auto-repeat box locked.
  TKobInputPin pin = Decode(static_cast<std::uint8_t>(c.id | 0x50), static_cast<std::uint8_t>(c.softSwitch), c.secondPin);
  pin.AutoRepeatEnabled = false;
  KobSetDefaultValues(pin, c.secondPin, kScheme);
  EXPECT_EQ(pin.AutoRepeat, c.autoRepeat);
  EXPECT_EQ(pin.AutoRepeatEnabled, c.autoRepeatEnabled);
  EXPECT_EQ(pin.Inverted, c.inverted);
}

// Soft switch 10 depends on pin and item: 4 on the second pin checks auto repeat, locks it and
// checks inverted; the same item on the first pin, or item 5 on the second, leaves the box
// unlocked and inverted cleared.
INSTANTIATE_TEST_SUITE_P(Cases, Kob50Presets,
                         ::testing::Values(PresetCase{2, false, 0, true, false, true},
                                           PresetCase{5, true, 0, true, false, true},
                                           PresetCase{4, false, 0, true, false, false},
                                           PresetCase{6, false, 0, true, false, false},
                                           PresetCase{7, true, 0, true, false, false},
                                           PresetCase{3, false, 0, false, true, false},
                                           PresetCase{9, false, 0, false, true, false},
                                           PresetCase{11, true, 0, false, true, false},
                                           PresetCase{12, false, 0, false, true, false},
                                           PresetCase{13, false, 0, true, true, false},
                                           PresetCase{0, true, 0, true, true, false},
                                           PresetCase{10, false, 4, true, true, false},
                                           PresetCase{10, true, 4, true, false, true},
                                           PresetCase{10, true, 5, true, true, false}));

// Ids 0, 1 and 8 show no option panel at all. The soft switch shows no security panel, the fire
// function on the second pin shows side, Phase 1, Rettung and inverted, and id 13 shows the
// letters that id 3 lacks.
TEST(Kob50Panels, ByFunction) {
  EXPECT_TRUE(KobInputPinPanelsKOB50(0, false).Empty());
  EXPECT_TRUE(KobInputPinPanelsKOB50(1, false).Empty());
  EXPECT_TRUE(KobInputPinPanelsKOB50(8, false).Empty());
  const TKobPinPanels soft = KobInputPinPanelsKOB50(10, false);
  EXPECT_TRUE(soft.Has(ppSoftSwitch) && soft.Has(ppSoftOptions) && soft.Has(ppInverted) && soft.Has(ppAutoRepeat));
  EXPECT_FALSE(soft.Has(ppSecure));
  const TKobPinPanels fire = KobInputPinPanelsKOB50(5, true);
  EXPECT_TRUE(fire.Has(ppSide) && fire.Has(ppPhase1) && fire.Has(ppRettung) && fire.Has(ppInverted));
  const TKobPinPanels prio = KobInputPinPanelsKOB50(13, false);
  EXPECT_TRUE(prio.Has(ppLetters) && prio.Has(ppSecure) && prio.Has(ppAutoRepeat) && prio.Has(ppInverted));
  EXPECT_FALSE(KobInputPinPanelsKOB50(3, false).Has(ppLetters));
}
}  // namespace
