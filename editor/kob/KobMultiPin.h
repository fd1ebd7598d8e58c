#pragma once
// The multi-purpose pins of the KOB30 and KOB31 editors, apart from their widgets.
//
// A multi-purpose pin acts as an arrow or gong output, an acknowledgement output, a programmable
// output or one of several inputs. Its combo offers 16 pin-function codes; the record stores the
// code in 4 bits and one parameter byte per pin, whose meaning depends on the code:
//   4  "Progr. Ausgang"        the number of the programmable output (its position in the list)
//   5, 6  the fire codes       bit 6 inverted, bit 7 "Brandfall-Phase 1", bit 4 "EN81-76 Rettung"
//   12 "Außenprio sel."        one lift-control letter as a single bit
//   14 "Soft-Switch"           bit 7 auto repeat, bit 6 inverted, bits 0-5 the soft-switch number
//   any other code             0
//
// TKobMultiPin is the state of one pin as its controls hold it; the codec and the rules work on
// it and the widgets (KobMultiPins.h) mirror it one to one. The texts of the combos differ by
// frame, by pin and by language; they are kept as tables in KobMultiPin.cpp.
#include <QStringList>
#include <cstdint>

// The frames with multi-purpose pins; their lists differ slightly.
enum TKobMultiPinFrame : std::uint8_t { mpfKOB31, mpfKOB30 };

// The parameter controls on a pin's panel (N: the pin number).
enum TKobMultiPinControl : std::uint8_t {
  mcOutput,        // lblPnlN "Function:" and cbPnlN, the programmable output
  mcInverted,      // chbPnlN "Invertiert"
  mcPhase1,        // chbPhase1PnlN "Brandfall-Phase 1"
  mcRettung,       // chbRettungPnlN "EN81-76 Rettung"
  mcLetters,       // clbQpxPnlN, the letters "A" to "H"
  mcAutoRepeat,    // chbAutoPnlN "Autowiederholung"
  mcSoftInverted,  // chbInvPnlN "invertiert"
  mcSoftSwitch,    // cbSSPnlN, the soft-switch list
  mcControlCount
};

constexpr int kKobMultiPinCodeCount = 16;
// Codes with a parameter.
constexpr int kKobMultiCodeOutput = 4;
constexpr int kKobMultiCodeFire = 5;
constexpr int kKobMultiCodeFireSelective = 6;
constexpr int kKobMultiCodeLetter = 12;
constexpr int kKobMultiCodeSoftSwitch = 14;

// Whether a code shows a control of the pin's panel; no code (-1) shows none.
bool KobMultiPinShows(int code, TKobMultiPinControl control);

// The 16 items of a pin's code combo in the frame and language (0 German, 1 English; any other
// language: none).
QStringList KobMultiPinCodeTexts(TKobMultiPinFrame frame, int pin, int languageId);
// The programmable-output list of the frame and language: 54 items in the KOB31 frame, 55 in the
// KOB30 frame (any other language: none).
QStringList KobProgOutputTexts(TKobMultiPinFrame frame, int languageId);
int KobProgOutputCount(TKobMultiPinFrame frame);

// A multi-purpose pin of a frame: its number, the objectName of its "PIN N" label and where the
// record keeps its code (4 bits) and its parameter byte. A frame lists its pins in record order.
struct TKobMultiPinSpec {
  int Number;
  const char* LabelName;
  int CodeByte;
  int CodeShift;  // 0: bits 0-3, 4: bits 4-7
  int ParameterByte;
};

// One multi-purpose pin as its controls hold it.
struct TKobMultiPin {
  int Code = 0;               // selected item of the code combo; -1: none
  int Output = 0;             // selected programmable output; -1: none (or typed text)
  bool Inverted = false;      // fire codes
  bool Phase1 = false;
  bool Phase1Enabled = true;
  bool Rettung = false;
  std::uint8_t Letters = 0;   // bit n: item n ("A" + n) is checked
  bool AutoRepeat = false;    // soft switch
  bool SoftInverted = false;
  int SoftSwitch = 0;         // selected soft switch; -1: none (or typed text)
  bool Locked = false;        // the code combo is disabled (an option of the frame holds the pin)

  bool operator==(const TKobMultiPin&) const = default;
};

// A pin from its code (bits 0-3 of `code`) and parameter byte as the decoders load it: every
// control starts from its reset state (output and soft switch item 0, boxes and letters clear),
// so nothing of a module loaded before stays behind in a hidden control; then the controls of the
// code take the parameter.
TKobMultiPin KobDecodeMultiPin(std::uint8_t code, std::uint8_t parameter, TKobMultiPinFrame frame);
// "EN81-76 Rettung" wins over "Brandfall-Phase 1" for the fire codes: while Rettung is checked
// Phase 1 is cleared and locked, else it is free again. True when a checked Phase-1 box was
// cleared (which acts like a click on it).
bool KobApplyMultiPinRettungRule(TKobMultiPin& pin);
// The code as stored: the selected position, 0 when none.
std::uint8_t KobEncodeMultiPinCode(const TKobMultiPin& pin);
// The parameter byte from the controls of the pin's code, shown or not.
std::uint8_t KobEncodeMultiPinParameter(const TKobMultiPin& pin);
// The parameter of code 12: 1 shifted left by the position of the first checked letter; 0 none.
std::uint8_t KobFirstLetterBit(std::uint8_t letters);
