#pragma once
// The input pins of the KOB editors, apart from their widgets.
//
// An input pin is edited with a single-choice list of input functions, a group of option panels
// that depends on the chosen function, and two bytes of the record: the pin byte (the function's
// IO-function ID in bits 0-3 plus option bits) and the parameter byte (lift-control letters, a
// soft-switch number or the fire options, by function).
//
// TKobInputPin is the state of one pin as its controls hold it; the rules below (option panels,
// presets, the letter rule, "Aussen-Prio Selektiv" on one pin only, Rettung over Phase 1) work
// on it, and the codec turns it into the two bytes and back. The widgets (KobInputPins.h) mirror
// it one to one.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>

// The option panels of an input pin.
enum TKobPinPanel : std::uint8_t {
  ppAutoRepeat,
  ppSecure,
  ppInverted,
  ppLetters,
  ppSoftSwitch,
  ppPhase1,
  ppRettung,
  ppPanelCount
};

// The panels shown, in the order they are stacked under the headline; none: the group is hidden.
struct TKobPinPanels {
  std::array<TKobPinPanel, ppPanelCount> Order{};
  int Count = 0;

  bool Has(TKobPinPanel panel) const {
    for (int i = 0; i < Count; ++i)
      if (Order[i] == panel) return true;
    return false;
  }
  void Add(TKobPinPanel panel) {
    if (!Has(panel) && Count < ppPanelCount) Order[Count++] = panel;
  }
  bool Empty() const { return Count == 0; }
  bool operator==(const TKobPinPanels& other) const {
    if (Count != other.Count) return false;
    for (int i = 0; i < Count; ++i)
      if (Order[i] != other.Order[i]) return false;
    return true;
  }
};

// The texts of the input pins that a frame may word in its own way.
enum TKobPinTextKind : std::uint8_t {
  ptFunction,         // an item of the function lists (Index: its position; both pins' lists)
  ptAutoRepeat,       // the captions of the option boxes
  ptSecure,
  ptInverted,
  ptPhase1,
  ptSoftSwitchLabel,  // the label beside the soft-switch combo
};
constexpr int kKobBothPins = -1;

// One text a frame words differently from the shared texts of the input pins.
struct TKobPinText {
  TKobPinTextKind Kind;
  int Index;            // ptFunction: the list position; 0 for a caption
  int Pin;              // 0 the frame's first input pin, 1 its second, kKobBothPins both
  const char* German;   // null: the shared text in that language
  const char* English;
};

// The per-frame table of a frame's input pins: which option panels a function shows, where the
// options lie in the pin byte, the presets that differ between frames, and the texts the frame
// words in its own way. The shared code takes it for the codec, the rules and the texts; a frame
// that differs gets a table of its own rather than code of its own.
struct TKobPinScheme {
  // The panels shown for an IO-function ID; secondPin: the frame's second input pin.
  TKobPinPanels (*Panels)(int id, bool secondPin);
  std::uint8_t AutoRepeatBit;
  std::uint8_t SecureBit;
  std::uint8_t InvertedBit;
  // Showing the options of "Brandfall" checks the inverted box, of "Brandfall Selektiv" clears it.
  bool FirePresetsInverted;
  // The frame's own wording; every text not named here is the shared one.
  std::span<const TKobPinText> Texts = {};
};

// ---------------------------------------------------------------------------------------------
// The function list and its IDs
constexpr int kKobIOFunctionCount = 11;
// The IO-function ID stored for each position of the function list.
constexpr std::array<int, kKobIOFunctionCount> kKobIOFunctionIds = {0, 2, 5, 11, 3, 9, 12, 4, 6, 7, 10};
// Positions with a rule of their own.
constexpr int kKobPosAussenPrio = 4;
constexpr int kKobPosAussenPrioSelektiv = 5;
constexpr int kKobSoftSwitchCount = 26;
constexpr int kKobSoftSwitchTolvan = 4;

// The ID of a list position; no position (-1) or one beyond the table gives 0.
int KobIOFunctionId(int position);
// The list position of an ID; IDs without a position (0, 1, 8, 13 and above) give 0.
int KobIOFunctionIdIndex(int id);

// The items of the function list (German 0, English 1; any other language: none), with the
// frame's own wording.
QStringList KobIOFunctionTexts(int languageId, const TKobPinScheme& scheme);
QStringList KobIOFunctionTexts(int languageId);  // the shared items
// A caption of an input pin's options (pin 0 or 1) in a language (0 or 1), with the frame's own
// wording; ptFunction is no caption and gives an empty text, as does any other language.
QString KobPinCaption(TKobPinTextKind kind, int pin, int languageId, const TKobPinScheme& scheme);
// The 26 items of the soft-switch list; every item begins with its own number.
QStringList KobSoftSwitchTexts(int languageId);
// The items of a letter list, in the order of its columns (4 columns of 2 rows).
QStringList KobLetterTexts();

// The option panels of the KOB30 and KOB31 frames.
TKobPinPanels KobInputPinPanels(int id, bool secondPin);
// Pin byte and options of the KOB30 and KOB31 frames: auto repeat bit 4, security and inverted
// share bit 6.
extern const TKobPinScheme kKobPinSchemeKOB31;

// ---------------------------------------------------------------------------------------------
// One input pin as its controls hold it.
struct TKobInputPin {
  int Position = -1;              // checked item of the function list; -1: none
  bool SelectiveEnabled = true;   // the item "Aussen-Prio Selektiv" can be chosen
  TKobPinPanels Panels;           // the shown option panels
  bool AutoRepeat = false;
  bool AutoRepeatEnabled = true;
  bool Secure = false;
  bool Inverted = false;
  std::uint8_t Letters = 0;       // bit n: the letter n places after "A"
  bool LettersEnabled = true;
  int SoftSwitch = -1;            // selected soft-switch item; -1: none (or typed text)
  bool Phase1 = false;
  bool Phase1Enabled = true;
  bool Rettung = false;

  int Id() const { return KobIOFunctionId(Position); }
  bool operator==(const TKobInputPin&) const = default;
};

// Hides every panel, then shows those the pin's function needs.
void KobSetSpecialOptions(TKobInputPin& pin, bool secondPin, const TKobPinScheme& scheme = kKobPinSchemeKOB31);
// Presets and locks the options the pin's function requires.
void KobSetDefaultValues(TKobInputPin& pin, bool secondPin);
// After a click on the pin's own function list: "Aussen-Prio" takes all letters and locks them;
// any other function frees the list and clears them.
void KobApplyLetterRule(TKobInputPin& pin);
// "Aussen-Prio Selektiv" on one pin only: each pin's item is disabled while the other has it.
void KobApplySelectiveExclusivity(TKobInputPin& first, TKobInputPin& second);
// Rettung wins over Phase 1: while Rettung is shown and checked, Phase 1 is cleared and locked.
void KobApplyRettungRule(TKobInputPin& pin);
// The pin rules of a click the frame's general check handler takes, in their order: the
// exclusivity, the option panels and presets of both pins, and the letter rule for the pin whose
// function list sent the click (senderPin 0 or 1; -1 for any other sender). The sending list has
// already been made single choice.
void KobApplyInputPinClick(TKobInputPin& first, TKobInputPin& second, int senderPin,
                           const TKobPinScheme& scheme = kKobPinSchemeKOB31);

// The pin byte: the ID and each option bit whose panel is shown and box checked.
std::uint8_t KobEncodePinByte(const TKobInputPin& pin, const TKobPinScheme& scheme = kKobPinSchemeKOB31);
// The parameter byte of the KOB30 and KOB31 frames: the letters while their panel is shown,
// replaced by the soft-switch number while its panel is shown (none: 0), with bit 7 for Phase 1
// and bit 4 for Rettung while shown and checked (Phase 1 never together with Rettung).
std::uint8_t KobEncodeParameterByte(const TKobInputPin& pin);
// Loads a pin from its two bytes as the frames' decoders do: the function by its ID (an ID
// without a position checks "Keine Funktion"), its panels, the option boxes from the pin byte,
// then the parameter byte into the shown panels. No presets are applied.
TKobInputPin KobDecodeInputPin(std::uint8_t pinByte, std::uint8_t parameterByte, bool secondPin,
                               const TKobPinScheme& scheme = kKobPinSchemeKOB31);
