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
//
// Frames differ in tables, not in code: a frame's TKobPinScheme gives the panels each function
// shows, the option bits of the pin byte, the presets, the soft-switch list, its own texts and
// where the pins and their parameters lie in the record. Where two parameters share a byte, the
// first of the scheme's parameter places whose panel is shown owns it; the other one's control is
// disabled while it cannot be stored.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <initializer_list>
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
  ppSide,  // the side list ("Qpx Links", "Qpx Rechts") of the selective functions
  ppSoftOptions,  // the options of a soft switch: "QPX Rechts" and "Entprellung 3s"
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
  static TKobPinPanels Of(std::initializer_list<TKobPinPanel> list) {
    TKobPinPanels panels;
    for (TKobPinPanel p : list) panels.Add(p);
    return panels;
  }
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
  ptSoftSwitchItem,   // an item of a soft-switch list (Index: its position)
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

// Where a pin's parameter lies in the record. kKobWholeParameter stands for the pin's whole
// parameter byte of the KOB30 and KOB31 frames (letters or soft switch, with the fire options).
constexpr TKobPinPanel kKobWholeParameter = ppPanelCount;
struct TKobParameterPlace {
  int Byte;            // the record byte
  int Pin;             // 0 the frame's first input pin, 1 its second
  TKobPinPanel Panel;  // ppLetters, ppSoftSwitch or kKobWholeParameter
};
// Each pin its own parameter byte: bytes 9 and 10 (KOB30 and KOB31 frames).
constexpr TKobParameterPlace kKobOwnParameterBytes[] = {{9, 0, kKobWholeParameter}, {10, 1, kKobWholeParameter}};

constexpr int kKobSoftSwitchCount = 26;

// The IO-function IDs of the input functions.
constexpr int kKobIdKeine = 0;
constexpr int kKobIdBrandfall = 2;
constexpr int kKobIdAussenPrio = 3;
constexpr int kKobIdFernaus = 4;
constexpr int kKobIdBrandfallSelektiv = 5;
constexpr int kKobIdFernausSelektiv = 6;
constexpr int kKobIdRauchmelder = 7;
constexpr int kKobIdAussenPrioSelektiv = 9;
constexpr int kKobIdSoftSwitch = 10;
constexpr int kKobIdBrandfallReset = 11;
constexpr int kKobIdAussenPrioSuper = 12;
constexpr int kKobIdAussenPrioSuperSelektiv = 13;

// The function list of the KOB20, KOB21, KOB30 and KOB31 frames: the IO-function ID stored for
// each of its positions.
constexpr int kKobIOFunctionCount = 11;
constexpr std::array<int, kKobIOFunctionCount> kKobIOFunctionIds = {0, 2, 5, 11, 3, 9, 12, 4, 6, 7, 10};

struct TKobInputPin;
// The presets of the KOB20, KOB21, KOB30 and KOB31 frames (KobSetDefaultValues below).
void KobSetDefaultValuesKOB31(TKobInputPin& pin, bool secondPin);

// The per-frame table of a frame's input pins: which option panels a function shows, where the
// options lie in the pin byte, the presets that differ between frames, the texts the frame words
// in its own way, and where the pins and their parameters lie in the record. The shared code
// takes it for the codec, the rules and the texts; a frame that differs gets a table of its own
// rather than code of its own. The fields after Texts default to the KOB30 and KOB31 frames.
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
  // The pin bytes of the first and second pin.
  std::array<int, 2> PinBytes = {6, 7};
  // The places of the pins' parameters; for a byte that several places share, in the order of
  // precedence: the first place whose panel is shown owns the byte (a byte without a shown place
  // is written 0).
  std::span<const TKobParameterPlace> Parameters = kKobOwnParameterBytes;
  // The items of the soft-switch lists (the first ones of the shared list).
  int SoftSwitchCount = kKobSoftSwitchCount;
  // A click on a pin's function list sets its letters ("Aussen-Prio": all, locked; else none).
  bool LetterRule = true;
  // The pin-byte bit of the side "Qpx Rechts"; 0: the frame has no side lists.
  std::uint8_t SideBit = 0;
  // The objectNames of the side lists of the first and second pin.
  std::array<const char*, 2> SideListNames = {nullptr, nullptr};
  // The IO-function ID of each position of the function list.
  std::span<const int> FunctionIds = kKobIOFunctionIds;
  // The rules across the pins ("Aussen-Prio Selektiv" on one pin only, the panels and presets of
  // every pin on each click of the general check handler, the ownership of shared parameter
  // bytes). Without them a click on a pin's function list sets that pin's panels and presets only.
  bool CrossPinRules = true;
  // The presets of a pin (SetDefaultValues); secondPin: any pin but the frame's first.
  void (*DefaultValues)(TKobInputPin& pin, bool secondPin) = &KobSetDefaultValuesKOB31;
  // The pin-byte bits of the soft-switch options ("Entprellung 3s" and "QPX Rechts", panel
  // ppSoftOptions); 0: the frame has no soft-switch options.
  std::uint8_t DebounceBit = 0;
  std::uint8_t QpxRightBit = 0;
  // The side is bit 0 of the parameter byte (after the soft switch and the letters), not a bit
  // of the pin byte.
  bool SideInParameter = false;
  // "EN81-76 Rettung" shares the panel of "Brandfall-Phase 1" (as cbFuncPinN_Rettung) instead of
  // a panel of its own (chbRettungPinN on pnlFuncPinN_Rettung).
  bool RettungOnPhase1Panel = false;
  // The headline of a pin's options (%1: the pin number) in German and English.
  std::array<const char*, 2> Headline = {"PIN-%1 Optionen", "PIN-%1 Options"};
  // The prefix of the soft-switch labels; null: the frame's prefix of the option groups.
  const char* SoftSwitchLabelPrefix = nullptr;
  // The prefix of the side panels' names ("pnl_funcPin12_Selectiv" or "pnlFuncPin12_Selectiv").
  const char* SidePanelPrefix = "pnl_funcPin";
  // The frame's own soft-switch list in a language (0, 1); null: the shared one.
  QStringList (*SoftSwitchItems)(int languageId) = nullptr;

  bool HasSideLists() const { return SideBit != 0 || SideInParameter; }
};

// ---------------------------------------------------------------------------------------------
// The function list and its IDs
// Positions with a rule of their own in the list of kKobIOFunctionIds.
constexpr int kKobPosAussenPrio = 4;
constexpr int kKobPosAussenPrioSelektiv = 5;
constexpr int kKobSoftSwitchTolvan = 4;

// The ID of a list position; no position (-1) or one beyond the table gives 0.
int KobIOFunctionId(int position);
int KobIOFunctionId(int position, std::span<const int> ids);
// The list position of an ID; IDs without a position (0, 1, 8, 13 and above) give 0.
int KobIOFunctionIdIndex(int id);
int KobIOFunctionIdIndex(int id, std::span<const int> ids);

// The items of the function list (German 0, English 1; any other language: none), with the
// frame's own wording.
QStringList KobIOFunctionTexts(int languageId, const TKobPinScheme& scheme);
QStringList KobIOFunctionTexts(int languageId);  // the shared items
// A caption of an input pin's options (pin 0 or 1) in a language (0 or 1), with the frame's own
// wording; ptFunction is no caption and gives an empty text, as does any other language.
QString KobPinCaption(TKobPinTextKind kind, int pin, int languageId, const TKobPinScheme& scheme);
// The 26 items of the soft-switch list; every item begins with its own number.
QStringList KobSoftSwitchTexts(int languageId);
// The soft-switch list of a frame's pin (0 or 1): the scheme's count of items, with its own wording.
QStringList KobSoftSwitchTexts(int languageId, int pin, const TKobPinScheme& scheme);
// The items of a side list.
QStringList KobSideTexts(int languageId);

// The option panels of the KOB30 and KOB31 frames.
TKobPinPanels KobInputPinPanels(int id, bool secondPin);
// Pin byte and options of the KOB30 and KOB31 frames: auto repeat bit 4, security and inverted
// share bit 6.
extern const TKobPinScheme kKobPinSchemeKOB31;

// The three input pins (12, 13, 18) of the KOB50 frame: twelve functions, code = IO-function ID
// (0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13); pin byte: bits 0-3 the ID, 4 auto repeat, 5 the
// security option or "Entprellung 3s", 6 inverted, 7 "QPX Rechts"; parameter byte: the soft
// switch, the letters or the side in bit 0, with bit 7 "Brandfall Phase 1" and bit 4 "EN81-76
// Rettung"; no rules across the pins. Each pin's bytes lie where the KOB50 record says.
extern const TKobPinScheme kKobPinSchemeKOB50;
TKobPinPanels KobInputPinPanelsKOB50(int id, bool secondPin);
// Enables auto repeat and clears inverted, then: 2, 5 auto repeat and inverted, auto repeat
// locked; 4, 6, 7 auto repeat locked on; 3, 9, 11, 12 auto repeat off; 10 with "4 = Tolvan" on
// any pin but the first: auto repeat and inverted, auto repeat locked.
void KobSetDefaultValuesKOB50(TKobInputPin& pin, bool secondPin);
// The 26 soft-switch items of the KOB50 frame, the same in both languages.
QStringList KobSoftSwitchTextsKOB50(int languageId);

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
  int Side = -1;                  // checked item of the side list: 0 left, 1 right; -1: none
  // Whether the letters / the soft switch can be stored now: false while another parameter owns
  // their byte (their controls are then disabled).
  bool LettersHeld = true;
  bool SoftSwitchHeld = true;
  bool Debounce = false;          // "Entprellung 3s"
  bool QpxRight = false;          // "QPX Rechts": the soft switch acts for the right-hand unit
  bool QpxRightShown = false;     // its box is shown (a double unit)
  // The IO-function IDs of the function list's positions (the scheme's FunctionIds).
  const int* FunctionIds = kKobIOFunctionIds.data();
  int FunctionCount = kKobIOFunctionCount;

  int Id() const { return KobIOFunctionId(Position, {FunctionIds, static_cast<std::size_t>(FunctionCount)}); }
  // The function list of a scheme.
  void UseFunctions(const TKobPinScheme& scheme) {
    FunctionIds = scheme.FunctionIds.data();
    FunctionCount = static_cast<int>(scheme.FunctionIds.size());
  }
  bool operator==(const TKobInputPin&) const = default;
};

// Hides every panel, then shows those the pin's function needs.
void KobSetSpecialOptions(TKobInputPin& pin, bool secondPin, const TKobPinScheme& scheme = kKobPinSchemeKOB31);
// Presets and locks the options the pin's function requires, by the scheme's presets.
void KobSetDefaultValues(TKobInputPin& pin, bool secondPin, const TKobPinScheme& scheme = kKobPinSchemeKOB31);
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
// Which shown parameters can be stored now (LettersHeld, SoftSwitchHeld), by the scheme's places.
void KobApplyParameterOwnership(TKobInputPin& first, TKobInputPin& second, const TKobPinScheme& scheme);

// The pin byte: the ID and each option bit whose panel is shown and box checked.
std::uint8_t KobEncodePinByte(const TKobInputPin& pin, const TKobPinScheme& scheme = kKobPinSchemeKOB31);
// The parameter byte of the KOB30 and KOB31 frames: the letters while their panel is shown,
// replaced by the soft-switch number while its panel is shown (none: 0), with bit 7 for Phase 1
// and bit 4 for Rettung while shown and checked (Phase 1 never together with Rettung).
std::uint8_t KobEncodeParameterByte(const TKobInputPin& pin, const TKobPinScheme& scheme = kKobPinSchemeKOB31);
// Loads a pin from its two bytes as the frames' decoders do: the function by its ID (an ID
// without a position checks "Keine Funktion"), its panels, the option boxes from the pin byte,
// then the parameter byte into the shown panels. No presets are applied.
TKobInputPin KobDecodeInputPin(std::uint8_t pinByte, std::uint8_t parameterByte, bool secondPin,
                               const TKobPinScheme& scheme = kKobPinSchemeKOB31);

// Both pins from a record of `length` bytes (missing bytes read as 0), by the scheme's places:
// the pin bytes, the parameters into the shown panels, "Aussen-Prio Selektiv" on one pin only and
// the ownership of shared bytes. A shown soft switch whose byte another parameter owns selects
// item 0. No presets are applied.
std::array<TKobInputPin, 2> KobDecodeInputPins(const TKobPinScheme& scheme, const std::uint8_t* record, int length);
// Ors both pins' bytes into a record of `length` bytes by the scheme's places.
void KobEncodeInputPins(const TKobPinScheme& scheme, const std::array<TKobInputPin, 2>& pins, std::uint8_t* record,
                        int length);
