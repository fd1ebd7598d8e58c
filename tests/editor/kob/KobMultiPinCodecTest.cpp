// The multi-purpose pins as plain values: the code and output lists of both frames and the
// parameter byte of every code, without any widget.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include "kob/KobMultiPin.h"

namespace {
// ---------------------------------------------------------------------------------------------
// Code lists
struct CodeTextCase {
  // Which frame's list variant is read; pin, language and code then pick one item of that list.
  TKobMultiPinFrame frame;
  int pin;
  int language;
  int code;
  const char* text;
};
// Google Test finds this overload through argument-dependent lookup and uses it to name a failing
// case, instead of dumping the struct's raw bytes.
void PrintTo(const CodeTextCase& c, std::ostream* os) {
  *os << (c.frame == mpfKOB31 ? "KOB31" : "KOB30") << " pin " << c.pin << " lang " << c.language << " code " << c.code;
}

class KobMultiPinCodeList : public ::testing::TestWithParam<CodeTextCase> {};

TEST_P(KobMultiPinCodeList, ItemOfThePinsList) {
  const CodeTextCase& c = GetParam();
  // Languages 0 and 1 give a full list with one text per code, so the item's index is the code
  // itself.
  const QStringList items = KobMultiPinCodeTexts(c.frame, c.pin, c.language);
  // ASSERT rather than EXPECT: a short list would make the index on the next line read past its
  // end, so the test stops here first.
  ASSERT_EQ(items.size(), kKobMultiPinCodeCount);
  EXPECT_EQ(items[c.code], QString::fromUtf8(c.text));
}

// The cases pick items that differ between frames, pins or languages. Code 15 of pin 5 is a
// reserved item in KOB31 but the up arrow in KOB30, and pins 11 and 12 of KOB31 carry their gongs
// at code 15. The name generator uses the index because the texts are not valid test names.
INSTANTIATE_TEST_SUITE_P(
    Lists, KobMultiPinCodeList,
    ::testing::Values(
        // The list itself, pin 5 keeps it in both frames.
        CodeTextCase{mpfKOB31, 5, 0, 0, "Pfeil Aufwärts"}, CodeTextCase{mpfKOB31, 5, 0, 15, "Reserviert"},
        CodeTextCase{mpfKOB30, 5, 0, 15, "Pfeil Aufwärts"}, CodeTextCase{mpfKOB31, 5, 1, 1, "APRIO_Quittung Pin 8"},
        CodeTextCase{mpfKOB30, 5, 1, 1, "APRIO_Conf Pin 8"}, CodeTextCase{mpfKOB31, 5, 1, 13, "APrio Landing Super"},
        CodeTextCase{mpfKOB30, 5, 1, 13, "Prio Landing Super"}, CodeTextCase{mpfKOB31, 5, 0, 11, "Außenprio"},
        CodeTextCase{mpfKOB30, 5, 1, 15, "Arrow Up"}, CodeTextCase{mpfKOB31, 5, 1, 15, "Reserved"},
        // The pins' variants.
        CodeTextCase{mpfKOB31, 6, 0, 0, "Pfeil Abwärts"}, CodeTextCase{mpfKOB31, 6, 0, 15, "Reserviert"},
        CodeTextCase{mpfKOB31, 6, 1, 1, "APRIO_Quittung Pin 9"}, CodeTextCase{mpfKOB31, 11, 0, 15, "Gong Aufwärts"},
        CodeTextCase{mpfKOB31, 11, 1, 0, "Gong Up"}, CodeTextCase{mpfKOB31, 11, 1, 15, "Reserved"},
        CodeTextCase{mpfKOB31, 12, 0, 15, "Gong Abwärts"}, CodeTextCase{mpfKOB31, 12, 1, 0, "Gong Down"},
        CodeTextCase{mpfKOB31, 12, 0, 1, "APRIO_Quittung Pin 9"}, CodeTextCase{mpfKOB30, 6, 1, 15, "Arrow Down"},
        CodeTextCase{mpfKOB30, 6, 0, 1, "APRIO-Quittung Pin 9"}, CodeTextCase{mpfKOB30, 6, 1, 1, "APRIO-Conf Pin 9"},
        CodeTextCase{mpfKOB30, 7, 1, 0, "Gong (std) res. Gong Up"}, CodeTextCase{mpfKOB30, 7, 0, 1, "Akust. RufQuittung"},
        CodeTextCase{mpfKOB30, 11, 1, 1, "akust. RufQuittung"}, CodeTextCase{mpfKOB30, 11, 0, 15, "Reserviert"},
        CodeTextCase{mpfKOB30, 12, 1, 15, "Reserviert"}, CodeTextCase{mpfKOB30, 12, 0, 0, "APRIO-Quittung Pin-9"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Only languages 0 and 1 have lists: 2 and -1 give no items, and the output list has no language
// 7.
TEST(KobMultiPinLists, OtherLanguagesHaveNoItems) {
  EXPECT_TRUE(KobMultiPinCodeTexts(mpfKOB31, 5, 2).isEmpty());
  EXPECT_TRUE(KobMultiPinCodeTexts(mpfKOB31, 5, -1).isEmpty());
  EXPECT_TRUE(KobProgOutputTexts(mpfKOB30, 7).isEmpty());
}

// The KOB31 output list lacks "APRIO-Quitt. Pin7": from position 31 on its items are the KOB30
// list's one position further on.
TEST(KobMultiPinLists, ProgrammableOutputsOfBothFrames) {
  const QStringList kob30 = KobProgOutputTexts(mpfKOB30, 0);
  const QStringList kob31 = KobProgOutputTexts(mpfKOB31, 0);
  // The two ASSERTs keep the index and mid() comparisons below within both lists.
  ASSERT_EQ(kob30.size(), 55);
  ASSERT_EQ(kob31.size(), 54);
  EXPECT_EQ(KobProgOutputCount(mpfKOB30), 55);
  EXPECT_EQ(KobProgOutputCount(mpfKOB31), 54);
  EXPECT_EQ(kob30[31], QStringLiteral("APRIO-Quitt. Pin7"));
  EXPECT_EQ(kob31[31], QStringLiteral("APRIO-Quitt. Pin8"));
  // mid(0, 31) covers positions 0 to 30, which both frames share. mid(31) and mid(32) then hold 23
  // items each (54 - 31 and 55 - 32), so the KOB31 tail is the KOB30 tail shifted back by one.
  EXPECT_EQ(kob31.mid(0, 31), kob30.mid(0, 31));
  EXPECT_EQ(kob31.mid(31), kob30.mid(32));
  // The sixteen function items fill positions 39 to 54 of KOB30; in KOB31 they sit one earlier, at
  // 38 to 53, as the English cases below show.
  EXPECT_EQ(kob30[39], QStringLiteral("Funktion 1"));
  EXPECT_EQ(kob30[54], QStringLiteral("Funktion 16"));
}

// One item of a frame's English list (language 1). The expected texts record that list as it
// stands, including items that are still in German there.
struct OutputTextCase {
  TKobMultiPinFrame frame;
  int position;
  const char* english;
};
void PrintTo(const OutputTextCase& c, std::ostream* os) {
  *os << (c.frame == mpfKOB31 ? "KOB31 " : "KOB30 ") << c.position;
}
class KobProgOutputEnglish : public ::testing::TestWithParam<OutputTextCase> {};
TEST_P(KobProgOutputEnglish, Item) {
  // Each case reads its own position from the English list of its frame.
  EXPECT_EQ(KobProgOutputTexts(GetParam().frame, 1).at(GetParam().position), QString::fromUtf8(GetParam().english));
}
INSTANTIATE_TEST_SUITE_P(
    Lists, KobProgOutputEnglish,
    ::testing::Values(OutputTextCase{mpfKOB31, 0, "Fire"}, OutputTextCase{mpfKOB30, 0, "Brandfall"},
                      OutputTextCase{mpfKOB31, 2, "Fire / Fire Service"}, OutputTextCase{mpfKOB31, 3, "Innenprio"},
                      OutputTextCase{mpfKOB31, 26, "Overloaded blink"}, OutputTextCase{mpfKOB30, 26, "Überlast Blinkend"},
                      OutputTextCase{mpfKOB31, 28, "Maintenance"}, OutputTextCase{mpfKOB30, 28, "Maintenance"},
                      OutputTextCase{mpfKOB31, 37, "Liftboy mode avtive"}, OutputTextCase{mpfKOB30, 38, "Liftboy mode active"},
                      OutputTextCase{mpfKOB31, 35, "no Landing-Call Release"}, OutputTextCase{mpfKOB30, 54, "Function 16"},
                      OutputTextCase{mpfKOB31, 38, "Function 1"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---------------------------------------------------------------------------------------------
// The parameter byte
struct ParameterCase {
  // Serves both as the generated test name and as the printed case, so it must be a unique
  // identifier.
  const char* name;
  TKobMultiPinFrame frame;
  int code;
  // The raw parameter byte as it is loaded for this code.
  int parameter;
  int written;  // after the encode rules
};
void PrintTo(const ParameterCase& c, std::ostream* os) { *os << c.name; }
class KobMultiPinParameter : public ::testing::TestWithParam<ParameterCase> {};

// The case follows the editor's path: decode the loaded code and parameter for the frame, apply
// the Rettung rule, then encode both back.
TEST_P(KobMultiPinParameter, DecodesAndWritesBack) {
  const ParameterCase& c = GetParam();
  TKobMultiPin pin = KobDecodeMultiPin(static_cast<std::uint8_t>(c.code), static_cast<std::uint8_t>(c.parameter), c.frame);
  KobApplyMultiPinRettungRule(pin);
  // Only the low nibble of the loaded code is a code: the case with 0xF4 encodes back as 4.
  EXPECT_EQ(KobEncodeMultiPinCode(pin), c.code & 0x0F);
  EXPECT_EQ(KobEncodeMultiPinParameter(pin), c.written);
}

// Worked bytes: for the fire codes, 0x80 is Phase 1, 0x40 inverted and 0x10 Rettung. With Rettung
// set, Phase 1 is cleared, so 0xFF and 0xD0 both write 0x50. For code 14, 0x80 is auto-repeat,
// 0x40 inverted and the low bits the switch. 0x5A holds switch 26, which is beyond the list, so
// only 0x40 survives. In the output code, 54 is past the 54-item KOB31 list and writes 0, while
// KOB30 keeps it.
INSTANTIATE_TEST_SUITE_P(
    Codes, KobMultiPinParameter,
    ::testing::Values(ParameterCase{"OutputPin8InKob31", mpfKOB31, 4, 0x1F, 0x1F},
                      ParameterCase{"LastOutputKob31", mpfKOB31, 4, 53, 53},
                      ParameterCase{"BeyondTheKob31List", mpfKOB31, 4, 54, 0},
                      ParameterCase{"LastOutputKob30", mpfKOB30, 4, 54, 54},
                      ParameterCase{"FireAllBits", mpfKOB31, 5, 0xFF, 0x50},
                      ParameterCase{"FirePhase1Only", mpfKOB31, 5, 0x80, 0x80},
                      ParameterCase{"FireSelectiveRettungWins", mpfKOB31, 6, 0xD0, 0x50},
                      ParameterCase{"FireSelectiveInverted", mpfKOB30, 6, 0x40, 0x40},
                      ParameterCase{"TwoLettersWriteTheFirst", mpfKOB31, 12, 0x05, 0x01},
                      ParameterCase{"LetterH", mpfKOB31, 12, 0x80, 0x80},
                      ParameterCase{"NoLetter", mpfKOB31, 12, 0x00, 0x00},
                      ParameterCase{"SoftSwitchTolvan", mpfKOB31, 14, 0xC4, 0xC4},
                      ParameterCase{"SoftSwitchLast", mpfKOB31, 14, 25, 25},
                      ParameterCase{"SoftSwitch63", mpfKOB31, 14, 0x3F, 0x00},
                      ParameterCase{"SoftSwitch26Inverted", mpfKOB31, 14, 0x5A, 0x40},
                      ParameterCase{"ArrowIgnoresItsByte", mpfKOB31, 0, 0xFF, 0},
                      ParameterCase{"FireResetIgnoresItsByte", mpfKOB31, 7, 0xFF, 0},
                      ParameterCase{"ReservedIgnoresItsByte", mpfKOB31, 15, 0xFF, 0},
                      ParameterCase{"HighNibbleIgnored", mpfKOB31, 0xF4, 0x02, 0x02}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KobMultiPinCodec, ControlsOfOtherCodesAreNotWritten) {
  // 0xD0 sets inverted, Phase 1 and Rettung, as the following comment lists.
  TKobMultiPin pin = KobDecodeMultiPin(5, 0xD0, mpfKOB31);  // fire: inverted, Phase 1, Rettung
  pin.Code = 7;  // the user chooses another code: the fire boxes keep their state
  // The encoder writes only the controls that the current code uses, so code 7 writes 0 even
  // though the fire boxes still hold their decoded state.
  EXPECT_EQ(KobEncodeMultiPinParameter(pin), 0);
  pin.Code = 5;  // and the fire code again
  // Back on the fire code, the kept state is written again. Even without calling the Rettung rule,
  // Phase 1 is not written next to Rettung: 0xD0 comes out as 0x50.
  EXPECT_EQ(KobEncodeMultiPinParameter(pin), 0x50);
}

TEST(KobMultiPinCodec, ADecodeResetsTheControlsOfOtherCodes) {
  // A decode starts from a default pin and fills only the controls of the decoded code. 0x05 for
  // code 14 therefore equals a default pin with Code 14 and SoftSwitch 5, which needs an equality
  // operator for TKobMultiPin.
  const TKobMultiPin pin = KobDecodeMultiPin(0x0E, 0x05, mpfKOB31);
  TKobMultiPin reset;
  reset.Code = 14;
  reset.SoftSwitch = 5;
  EXPECT_EQ(pin, reset);
  // The KOB30 list has 55 outputs (0 to 54), so 60 selects nothing.
  EXPECT_EQ(KobDecodeMultiPin(4, 60, mpfKOB30).Output, -1);  // beyond the list: no selection
}

TEST(KobMultiPinCodec, RettungClearsAndLocksPhase1AndFreesItAgain) {
  // 0x90 is Phase 1 (0x80) plus Rettung (0x10).
  TKobMultiPin pin = KobDecodeMultiPin(6, 0x90, mpfKOB31);
  // The rule returns true only when it unchecked a checked Phase 1, and it also disables the Phase
  // 1 box.
  EXPECT_TRUE(KobApplyMultiPinRettungRule(pin));  // a checked box was cleared
  EXPECT_FALSE(pin.Phase1);
  EXPECT_FALSE(pin.Phase1Enabled);
  EXPECT_FALSE(KobApplyMultiPinRettungRule(pin));  // nothing more to clear
  pin.Rettung = false;
  // Clearing Rettung re-enables Phase 1 but reports false, because nothing was cleared.
  EXPECT_FALSE(KobApplyMultiPinRettungRule(pin));
  EXPECT_TRUE(pin.Phase1Enabled);
}

// A pin with no code (-1) writes 0 for both bytes, whatever its other fields hold.
TEST(KobMultiPinCodec, NoCodeOrNoSelectionWritesZero) {
  TKobMultiPin pin;
  pin.Code = -1;
  pin.Output = 7;
  EXPECT_EQ(KobEncodeMultiPinCode(pin), 0);
  EXPECT_EQ(KobEncodeMultiPinParameter(pin), 0);
  pin.Code = 4;
  pin.Output = -1;  // text typed into the combo
  // A code 4 pin with no selected output writes 0 rather than an index.
  EXPECT_EQ(KobEncodeMultiPinParameter(pin), 0);
  pin.Code = 14;
  pin.SoftSwitch = -1;
  pin.AutoRepeat = true;
  // A missing soft switch contributes no bits, while auto-repeat still writes its 0x80.
  EXPECT_EQ(KobEncodeMultiPinParameter(pin), 0x80);
}

TEST(KobMultiPinCodec, VisibilityByCode) {
  // Covers "no code" (-1) and every code, against every control up to mcControlCount. A control
  // added to the enum is therefore expected hidden unless a rule below shows it.
  for (int code = -1; code < kKobMultiPinCodeCount; ++code) {
    for (int c = 0; c < mcControlCount; ++c) {
      const auto control = static_cast<TKobMultiPinControl>(c);
      bool expected = false;
      if (code == 4) expected = control == mcOutput;
      // Only codes 4, 5, 6, 12 and 14 show any control; the fire codes 5 and 6 share the same
      // three boxes.
      if (code == 5 || code == 6) expected = control == mcInverted || control == mcPhase1 || control == mcRettung;
      if (code == 12) expected = control == mcLetters;
      if (code == 14) expected = control == mcAutoRepeat || control == mcSoftInverted || control == mcSoftSwitch;
      EXPECT_EQ(KobMultiPinShows(code, control), expected) << "code " << code << " control " << c;
    }
  }
}

}  // namespace
