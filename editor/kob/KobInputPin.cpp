// The input pins of the KOB editors, apart from their widgets.
#include "kob/KobInputPin.h"

namespace {
// Codes the two input pins of a KOB record and keeps the rules among their options, with a
// TKobPinScheme for each frame's differences. The low digit of each pin byte holds the IO-function
// ID, which chooses the panels that are shown; the option bits sit where the scheme's masks place
// them. A parameter byte (letters, soft switch, side, Phase 1, Rettung) is read or written only by
// its owner, the first parameter place of that byte whose panel is shown. After a click,
// KobApplyInputPinClick runs the rules in a fixed order: the selective lock, the panels, the
// presets, the letter rule and then parameter ownership. The texts come from shared tables, which
// a scheme's own rows can override.
constexpr std::uint8_t kPhase1Bit = 0x80;
// Both bits belong to the parameter byte; when Rettung is set, encoding leaves the Phase-1 bit
// clear.
constexpr std::uint8_t kRettungBit = 0x10;
constexpr std::uint8_t kSideBit = 0x01;  // the side in the parameter byte

// The shared texts of the input pins; a frame words some of them in its own way (TKobPinScheme).
struct TSharedText {
  const char* German;
  const char* English;
};
// The shared text of each IO-function ID; IDs 1 and 8 are never shown.
constexpr TSharedText kFunctionTexts[] = {
    {"Keine Funktion", "No Function"},
    {nullptr, nullptr},
    {"Brandfall", "Fire"},
    {"Aussen-Prio", "Prio Landing"},
    {"Fernausschaltung", "Lift Off"},
    {"Brandfall Selektiv", "Fire Selective"},
    {"Fernausschaltung Selektiv", "Lift Off Selective"},
    {"Rauchmelder", "Smoke Detector"},
    {nullptr, nullptr},
    {"Aussen-Prio Selektiv", "Prio Landing Selective"},
    {"Soft-Switch", "Special (Soft-Switch)"},
    {"Brandfall Reset", "Fire Reset"},
    {"Aussen-Prio Super", "Prio Landing Super"},
    {"Aussen-Prio Super Selektiv", "Prio Landing Super Selective"},
};
// IDs at or beyond this count get an empty text in FunctionTexts.
constexpr int kFunctionTextCount = sizeof kFunctionTexts / sizeof kFunctionTexts[0];
struct TSharedCaption {
  TKobPinTextKind Kind;
  TSharedText Text;
};
// Fallback captions of the option boxes. ptFunction has no row here, because function texts come
// as whole lists.
constexpr TSharedCaption kCaptions[] = {
    {ptAutoRepeat, {"Autom. Wiederholung", "Auto Repeating"}},
    {ptSecure, {"Sicherheitsoption", "Secure Option"}},
    {ptInverted, {"Invertiert (Öffner)", "Inverted (normally closed)"}},
    {ptPhase1, {"Brandfall-Phase 1", "Brandfall-Phase 1"}},
    {ptSoftSwitchLabel, {"Soft-Switch:", "Soft-Switch:"}},
};

// The frame's own text for a pin (0, 1) in a language; null when it keeps the shared one. A row
// for both pins serves either.
const char* OwnText(const TKobPinScheme& scheme, TKobPinTextKind kind, int index, int pin, int languageId) {
  // The first matching row that has a text in the requested language wins. A row whose text is
  // null in that language is skipped, so a later row or the shared text applies. For the KOB50 row
  // {ptFunction, 8, ...}, German finds null and keeps the shared "Soft-Switch", while English
  // takes "Soft-Switch".
  for (const TKobPinText& t : scheme.Texts) {
    if (t.Kind != kind || t.Index != index || (t.Pin != kKobBothPins && t.Pin != pin)) continue;
    if (const char* text = languageId == 0 ? t.German : t.English) return text;
  }
  return nullptr;
}

TKobPinPanels Panels(std::initializer_list<TKobPinPanel> list) { return TKobPinPanels::Of(list); }

// The pin byte: the function, its panels and the option boxes. No parameter is read yet.
TKobInputPin DecodePinByte(std::uint8_t pinByte, bool secondPin, const TKobPinScheme& scheme) {
  TKobInputPin pin;
  pin.UseFunctions(scheme);
  // An ID that is missing from the scheme's list lands on position 0, the same position as no
  // function.
  pin.Position = KobIOFunctionIdIndex(pinByte & 0x0F, scheme.FunctionIds);
  // The panels come from the ID first, so the side check below can test them. A fire preset of
  // Inverted is then overwritten by the byte's inverted bit, so the stored byte wins on decode.
  KobSetSpecialOptions(pin, secondPin, scheme);
  pin.AutoRepeat = (pinByte & scheme.AutoRepeatBit) != 0;
  pin.Secure = (pinByte & scheme.SecureBit) != 0;
  pin.Inverted = (pinByte & scheme.InvertedBit) != 0;
  // A scheme mask of 0 always reads false.
  pin.Debounce = scheme.DebounceBit && (pinByte & scheme.DebounceBit);
  pin.QpxRight = scheme.QpxRightBit && (pinByte & scheme.QpxRightBit);
  // The soft switch is filled from its parameter byte later; until then it stays 0.
  pin.SoftSwitch = 0;
  if (pin.Panels.Has(ppSide)) pin.Side = scheme.SideBit && (pinByte & scheme.SideBit) ? 1 : 0;
  return pin;
}

// A byte past the scheme's item count reads as -1, so no item is chosen.
int SoftSwitchOf(std::uint8_t byte, const TKobPinScheme& scheme) { return byte < scheme.SoftSwitchCount ? byte : -1; }

std::uint8_t SoftSwitchByte(const TKobInputPin& pin, const TKobPinScheme& scheme) {
  return pin.SoftSwitch >= 0 && pin.SoftSwitch < scheme.SoftSwitchCount ? static_cast<std::uint8_t>(pin.SoftSwitch) : 0;
}

// A parameter place takes its byte while its panel is shown; the whole parameter byte always does.
bool PlaceShown(const TKobParameterPlace& place, const std::array<const TKobInputPin*, 2>& pins) {
  // A place whose pin is outside 0..1 is never shown and never owns a byte.
  if (place.Pin < 0 || place.Pin > 1) return false;
  return place.Panel == kKobWholeParameter || pins[place.Pin]->Panels.Has(place.Panel);
}

// The place that owns a place's byte: the first shown one of that byte; null when none is shown.
const TKobParameterPlace* OwnerOf(int byte, const TKobPinScheme& scheme, const std::array<const TKobInputPin*, 2>& pins) {
  for (const TKobParameterPlace& place : scheme.Parameters)
    if (place.Byte == byte && PlaceShown(place, pins)) return &place;
  return nullptr;
}

// Whether a pin's shown parameter (its letters or soft switch) is stored: one of its places owns
// its byte. A parameter that is not shown counts as held.
bool Held(int pinIndex, TKobPinPanel panel, const TKobPinScheme& scheme, const std::array<const TKobInputPin*, 2>& pins) {
  // Only a place of this pin, for this panel or for the whole byte, that is also the owner of its
  // byte stores the value. A shown parameter whose every byte is owned by other places counts as
  // not held.
  if (!pins[pinIndex]->Panels.Has(panel)) return true;
  for (const TKobParameterPlace& place : scheme.Parameters) {
    if (place.Pin != pinIndex || (place.Panel != panel && place.Panel != kKobWholeParameter)) continue;
    if (OwnerOf(place.Byte, scheme, pins) == &place) return true;
  }
  return false;
}
}  // namespace

int KobIOFunctionId(int position) { return KobIOFunctionId(position, kKobIOFunctionIds); }

int KobIOFunctionId(int position, std::span<const int> ids) {
  // A position outside the list gives ID 0.
  if (position < 0 || position >= static_cast<int>(ids.size())) return 0;
  return ids[position];
}

int KobIOFunctionIdIndex(int id) { return KobIOFunctionIdIndex(id, kKobIOFunctionIds); }

int KobIOFunctionIdIndex(int id, std::span<const int> ids) {
  // The no-function ID goes straight to position 0, and any unknown ID ends there as well.
  if (id == kKobIdKeine) return 0;
  for (int i = 0; i < static_cast<int>(ids.size()); ++i)
    if (ids[i] == id) return i;
  return 0;
}

namespace {
// The shared texts of a function list's IDs.
QStringList FunctionTexts(int languageId, std::span<const int> ids) {
  QStringList items;
  if (languageId != 0 && languageId != 1) return items;
  for (int id : ids) {
    // IDs without text (1, 8 or out of range) still get an empty item, so each position keeps
    // lining up with its ID.
    const TSharedText* t = id >= 0 && id < kFunctionTextCount ? &kFunctionTexts[id] : nullptr;
    const char* text = t ? (languageId == 0 ? t->German : t->English) : nullptr;
    items << QString::fromUtf8(text ? text : "");
  }
  return items;
}
}  // namespace

QStringList KobIOFunctionTexts(int languageId) { return FunctionTexts(languageId, kKobIOFunctionIds); }

QStringList KobIOFunctionTexts(int languageId, const TKobPinScheme& scheme) {
  QStringList items = FunctionTexts(languageId, scheme.FunctionIds);
  for (int i = 0; i < items.size(); ++i)
    if (const char* own = OwnText(scheme, ptFunction, i, kKobBothPins, languageId)) items[i] = QString::fromUtf8(own);
  return items;
}

QString KobPinCaption(TKobPinTextKind kind, int pin, int languageId, const TKobPinScheme& scheme) {
  // Languages other than 0 and 1 get an empty caption, and the own-text lookup uses row index 0.
  if ((languageId != 0 && languageId != 1) || kind == ptFunction) return {};
  if (const char* own = OwnText(scheme, kind, 0, pin, languageId)) return QString::fromUtf8(own);
  for (const TSharedCaption& c : kCaptions)
    if (c.Kind == kind) return QString::fromUtf8(languageId == 0 ? c.Text.German : c.Text.English);
  return {};
}

QStringList KobSoftSwitchTexts(int languageId) {
  QStringList items;
  if (languageId == 0)
    items << QStringLiteral("0 = Keine Funktion") << QStringLiteral("1 = Aussensteuerung Aus")
          << QStringLiteral("2 = Überlast");
  else if (languageId == 1)
    items << QStringLiteral("0 = No Function") << QStringLiteral("1 = Landingcalls Off")
          << QStringLiteral("2 = Overload");
  else
    return items;
  items << QStringLiteral("3 = Custom") << QStringLiteral("4 = Tolvan");
  // The padding aligns the "=" signs: n = 5 gives "5 = Remote Input 0" and n = 12 gives "12=
  // Remote Input 7". With the first five and the last five items, the list holds 26 items.
  for (int n = 5; n <= 20; ++n)
    items << QStringLiteral("%1%2= Remote Input %3").arg(n).arg(n < 10 ? QStringLiteral(" ") : QString()).arg(n - 5);
  items << QStringLiteral("21= Freischaltung Außenruf") << QStringLiteral("22= ZOQ-Freigabe")
        << QStringLiteral("23= Inspektions-Zugang") << QStringLiteral("24= Inspektions-Reset")
        << QStringLiteral("25= Reserve 3");
  return items;
}

QStringList KobSoftSwitchTextsKOB50(int languageId) {
  QStringList items;
  if (languageId != 0 && languageId != 1) return items;
  items << QStringLiteral("0 = Keine Funktion") << QStringLiteral("1 = Aussensteuerung Aus")
        << QStringLiteral("2 = Überlast") << QStringLiteral("3 = Custom") << QStringLiteral("4 = Tolvan");
  // Both languages get the same list, worded in German and spaced " = ".
  for (int n = 5; n <= 20; ++n) items << QStringLiteral("%1 = Remote Input %2").arg(n).arg(n - 5);
  items << QStringLiteral("21 = Freischaltg. Außenruf") << QStringLiteral("22 = ZOQ-Freigabe")
        << QStringLiteral("23 = Inspektions-Zugang") << QStringLiteral("24 = Inspektions-Reset")
        << QStringLiteral("25 = Reserve 3");
  return items;
}

QStringList KobSoftSwitchTexts(int languageId, int pin, const TKobPinScheme& scheme) {
  const QStringList all = scheme.SoftSwitchItems ? scheme.SoftSwitchItems(languageId) : KobSoftSwitchTexts(languageId);
  // The scheme's count trims the list; a count larger than the list keeps all items. The per-pin
  // overrides apply afterwards.
  QStringList items = all.mid(0, scheme.SoftSwitchCount);
  for (int i = 0; i < items.size(); ++i)
    if (const char* own = OwnText(scheme, ptSoftSwitchItem, i, pin, languageId)) items[i] = QString::fromUtf8(own);
  return items;
}

QStringList KobSideTexts(int languageId) {
  if (languageId == 0) return {QStringLiteral("Qpx Links"), QStringLiteral("Qpx Rechts")};
  if (languageId == 1) return {QStringLiteral("Qpx Left"), QStringLiteral("Qpx Right")};
  return {};
}

TKobPinPanels KobInputPinPanels(int id, bool secondPin) {
  switch (id) {
    case kKobIdBrandfall:
    case kKobIdBrandfallSelektiv:
      return Panels({ppInverted, ppAutoRepeat, ppPhase1, ppRettung});
    case kKobIdAussenPrio:
    case kKobIdAussenPrioSelektiv:
    case kKobIdAussenPrioSuper:
      return Panels({ppLetters, ppSecure, ppAutoRepeat});
    case kKobIdFernaus:
    case kKobIdFernausSelektiv:
    case kKobIdRauchmelder:
    case kKobIdBrandfallReset:
      return Panels({ppAutoRepeat});
    case kKobIdSoftSwitch:
      // Only the second pin's soft switch shows the inverted box. Any ID that is not listed shows
      // no panel.
      return secondPin ? Panels({ppSoftSwitch, ppAutoRepeat, ppInverted}) : Panels({ppSoftSwitch, ppAutoRepeat});
    default:
      return {};
  }
}

// The positional fields are Panels, AutoRepeatBit, SecureBit, InvertedBit and FirePresetsInverted;
// all later fields keep their default initializers.
const TKobPinScheme kKobPinSchemeKOB31 = {&KobInputPinPanels, 0x10, 0x40, 0x40, true};

// The KOB50 panels do not depend on which pin it is.
TKobPinPanels KobInputPinPanelsKOB50(int id, bool) {
  switch (id) {
    case kKobIdBrandfall:
      return Panels({ppInverted, ppAutoRepeat, ppPhase1, ppRettung});
    case kKobIdAussenPrio:
    case kKobIdAussenPrioSuper:
      return Panels({ppInverted, ppSecure, ppAutoRepeat});
    case kKobIdFernaus:
    case kKobIdRauchmelder:
    case kKobIdBrandfallReset:
      return Panels({ppInverted, ppAutoRepeat});
    case kKobIdBrandfallSelektiv:
      return Panels({ppSide, ppInverted, ppAutoRepeat, ppPhase1, ppRettung});
    case kKobIdFernausSelektiv:
      return Panels({ppSide, ppInverted, ppAutoRepeat});
    case kKobIdAussenPrioSelektiv:
    case kKobIdAussenPrioSuperSelektiv:
      return Panels({ppLetters, ppInverted, ppSecure, ppAutoRepeat});
    case kKobIdSoftSwitch:
      return Panels({ppSoftSwitch, ppSoftOptions, ppInverted, ppAutoRepeat});
    default:
      return {};
  }
}

namespace {
// Position i of the KOB50 function list holds ID kKob50FunctionIds[i]; IDs 1 and 8 are left out.
constexpr int kKob50FunctionIds[] = {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};
// The KOB50 frame's own wording: "Soft-Switch" in English too, the options' captions.
constexpr TKobPinText kKob50Texts[] = {
    {ptFunction, 8, kKobBothPins, nullptr, "Soft-Switch"},
    {ptInverted, 0, kKobBothPins, "Invertiert ( Öffner )", "Invertiert ( Öffner )"},
    {ptAutoRepeat, 0, kKobBothPins, "Autom. Wiederholung", "Autom. Wiederholung"},
    {ptSecure, 0, kKobBothPins, "Sicherheitsoption", "Sicherheitsoption"},
    {ptPhase1, 0, kKobBothPins, "Brandfall Phase 1", "Brandfall Phase 1"},
    {ptFunction, 0, 2, "Keine Eingangs-Funktion", "Keine Eingangs-Funktion"},
};

}  // namespace

// With SideInParameter, the side is also written into the parameter byte when neither letters nor
// a soft switch are shown.
constexpr TKobPinScheme kKobPinSchemeKOB50 = {
    .Panels = &KobInputPinPanelsKOB50,
    .AutoRepeatBit = 0x10,
    .SecureBit = 0x20,
    .InvertedBit = 0x40,
    .FirePresetsInverted = false,
    .Texts = kKob50Texts,
    .LetterRule = false,
    .FunctionIds = kKob50FunctionIds,
    .CrossPinRules = false,
    .DefaultValues = &KobSetDefaultValuesKOB50,
    .DebounceBit = 0x20,
    .QpxRightBit = 0x80,
    .SideInParameter = true,
    .RettungOnPhase1Panel = true,
    .Headline = {"PIN-%1 Optionen:", "PIN-%1 Optionen:"},
    .SoftSwitchLabelPrefix = "KOB21_",
    .SidePanelPrefix = "pnlFuncPin",
    .SoftSwitchItems = &KobSoftSwitchTextsKOB50,
};

// ---------------------------------------------------------------------------------------------
void KobSetSpecialOptions(TKobInputPin& pin, bool secondPin, const TKobPinScheme& scheme) {
  const int id = pin.Id();
  pin.Panels = scheme.Panels(id, secondPin);
  // Only on click and decode paths with this flag is Brandfall forced to inverted and Brandfall
  // Selektiv forced to not inverted.
  if (scheme.FirePresetsInverted) {
    if (id == kKobIdBrandfall) pin.Inverted = true;
    if (id == kKobIdBrandfallSelektiv) pin.Inverted = false;
  }
}

void KobSetDefaultValues(TKobInputPin& pin, bool secondPin, const TKobPinScheme& scheme) {
  scheme.DefaultValues(pin, secondPin);
}

namespace {
// The presets shared by the frames; `setsInverted`: the KOB50 frame's version, which also clears
// the inverted box and checks it for the fire functions.
void SetDefaultValues(TKobInputPin& pin, bool secondPin, bool setsInverted) {
  // Auto repeat is unlocked first, so a function without a lock frees it again. The fire, lift-off
  // and smoke functions then check it and lock it, and the fall-through gives the fire functions
  // the same lock.
  pin.AutoRepeatEnabled = true;
  if (setsInverted) pin.Inverted = false;
  switch (pin.Id()) {
    case kKobIdBrandfall:
    case kKobIdBrandfallSelektiv:
      if (setsInverted) pin.Inverted = true;
      [[fallthrough]];
    case kKobIdFernaus:
    case kKobIdFernausSelektiv:
    case kKobIdRauchmelder:
      pin.AutoRepeat = true;
      pin.AutoRepeatEnabled = false;
      break;
    case kKobIdAussenPrio:
    case kKobIdAussenPrioSelektiv:
    case kKobIdBrandfallReset:
    case kKobIdAussenPrioSuper:
      pin.AutoRepeat = false;
      break;
    case kKobIdSoftSwitch:
      // Only the second pin with the Tolvan soft switch gets the forced and locked options.
      if (secondPin && pin.SoftSwitch == kKobSoftSwitchTolvan) {
        pin.AutoRepeat = true;
        pin.Inverted = true;
        pin.AutoRepeatEnabled = false;
      }
      break;
    default:
      break;
  }
}
}  // namespace

void KobSetDefaultValuesKOB50(TKobInputPin& pin, bool secondPin) { SetDefaultValues(pin, secondPin, true); }

void KobSetDefaultValuesKOB31(TKobInputPin& pin, bool secondPin) { SetDefaultValues(pin, secondPin, false); }

void KobApplyLetterRule(TKobInputPin& pin) {
  // Aussen-Prio selects all eight letters (0xFF) and locks them. Any other function clears the
  // letters to 0 and unlocks them, so a chosen letter set is lost when this rule runs.
  if (pin.Id() == kKobIdAussenPrio) {
    pin.LettersEnabled = false;
    pin.Letters = 0xFF;
  } else {
    pin.LettersEnabled = true;
    pin.Letters = 0;
  }
}

void KobApplySelectiveExclusivity(TKobInputPin& first, TKobInputPin& second) {
  // Each pin's selective option is locked while the other pin uses Aussen-Prio Selektiv.
  first.SelectiveEnabled = second.Id() != kKobIdAussenPrioSelektiv;
  second.SelectiveEnabled = first.Id() != kKobIdAussenPrioSelektiv;
}

void KobApplyRettungRule(TKobInputPin& pin) {
  if (pin.Panels.Has(ppRettung) && pin.Rettung) {
    pin.Phase1 = false;
    pin.Phase1Enabled = false;
  } else {
    pin.Phase1Enabled = true;
  }
}

void KobApplyInputPinClick(TKobInputPin& first, TKobInputPin& second, int senderPin, const TKobPinScheme& scheme) {
  // Ownership comes last, because it reads the panels that KobSetSpecialOptions has just set. The
  // letter rule runs only for the clicked pin, and a senderPin other than 0 or 1 skips it.
  KobApplySelectiveExclusivity(first, second);
  KobSetSpecialOptions(first, false, scheme);
  KobSetSpecialOptions(second, true, scheme);
  KobSetDefaultValues(first, false, scheme);
  KobSetDefaultValues(second, true, scheme);
  if (scheme.LetterRule && senderPin == 0) KobApplyLetterRule(first);
  if (scheme.LetterRule && senderPin == 1) KobApplyLetterRule(second);
  KobApplyParameterOwnership(first, second, scheme);
}

void KobApplyParameterOwnership(TKobInputPin& first, TKobInputPin& second, const TKobPinScheme& scheme) {
  const std::array<const TKobInputPin*, 2> pins = {&first, &second};
  TKobInputPin* const each[2] = {&first, &second};
  bool letters[2], softSwitch[2];
  // The Held results of both pins are computed before any of them is stored.
  for (int i = 0; i < 2; ++i) {
    letters[i] = Held(i, ppLetters, scheme, pins);
    softSwitch[i] = Held(i, ppSoftSwitch, scheme, pins);
  }
  for (int i = 0; i < 2; ++i) {
    each[i]->LettersHeld = letters[i];
    each[i]->SoftSwitchHeld = softSwitch[i];
  }
}

std::uint8_t KobEncodePinByte(const TKobInputPin& pin, const TKobPinScheme& scheme) {
  // A KOB50 Brandfall (ID 2) with inverted and auto repeat checked gives 0x02 | 0x40 | 0x10 =
  // 0x52. Option bits count only while their panel is shown; the QPX-right bit depends on
  // QpxRightShown instead.
  std::uint8_t value = static_cast<std::uint8_t>(pin.Id() & 0x0F);
  if (pin.Panels.Has(ppAutoRepeat) && pin.AutoRepeat) value |= scheme.AutoRepeatBit;
  if (pin.Panels.Has(ppSecure) && pin.Secure) value |= scheme.SecureBit;
  if (pin.Panels.Has(ppInverted) && pin.Inverted) value |= scheme.InvertedBit;
  if (pin.Panels.Has(ppSide) && pin.Side == 1) value |= scheme.SideBit;
  if (pin.Panels.Has(ppSoftOptions) && pin.Debounce) value |= scheme.DebounceBit;
  if (pin.QpxRightShown && pin.QpxRight) value |= scheme.QpxRightBit;
  return value;
}

std::uint8_t KobEncodeParameterByte(const TKobInputPin& pin, const TKobPinScheme& scheme) {
  std::uint8_t value = 0;
  if (pin.Panels.Has(ppLetters)) value = pin.Letters;
  // When both are shown, the soft switch replaces the letters.
  if (pin.Panels.Has(ppSoftSwitch)) value = SoftSwitchByte(pin, scheme);
  else if (scheme.SideInParameter && !pin.Panels.Has(ppLetters) && pin.Panels.Has(ppSide) && pin.Side == 1)
    value = kSideBit;
  const bool rettung = pin.Panels.Has(ppRettung) && pin.Rettung;
  // Brandfall with only Phase 1 checked gives 0x80; with Rettung checked too it gives 0x10.
  if (pin.Panels.Has(ppPhase1) && pin.Phase1 && !rettung) value |= kPhase1Bit;
  if (rettung) value |= kRettungBit;
  return value;
}

namespace {
// A parameter into the pin's shown panels: one panel's, or the whole parameter byte.
void DecodeParameter(TKobInputPin& pin, std::uint8_t byte, TKobPinPanel panel, const TKobPinScheme& scheme) {
  const bool whole = panel == kKobWholeParameter;
  // Priority is soft switch, then letters, then side. A single-panel place fills only its panel,
  // and Phase 1 and Rettung come only from a whole parameter byte.
  if ((whole || panel == ppSoftSwitch) && pin.Panels.Has(ppSoftSwitch))
    pin.SoftSwitch = SoftSwitchOf(byte, scheme);
  else if ((whole || panel == ppLetters) && pin.Panels.Has(ppLetters))
    pin.Letters = byte;
  else if (whole && scheme.SideInParameter && pin.Panels.Has(ppSide))
    pin.Side = byte & kSideBit;
  if (!whole) return;
  if (pin.Panels.Has(ppPhase1)) pin.Phase1 = (byte & kPhase1Bit) != 0;
  if (pin.Panels.Has(ppRettung)) pin.Rettung = (byte & kRettungBit) != 0;
}

std::uint8_t EncodeParameter(const TKobInputPin& pin, TKobPinPanel panel, const TKobPinScheme& scheme) {
  if (panel == kKobWholeParameter) return KobEncodeParameterByte(pin, scheme);
  if (panel == ppSoftSwitch) return SoftSwitchByte(pin, scheme);
  if (panel == ppLetters) return pin.Letters;
  return 0;
}

std::uint8_t ByteAt(const std::uint8_t* record, int length, int index) {
  // A null record or an index outside the record reads 0.
  return record && index >= 0 && index < length ? record[index] : 0;
}
}  // namespace

TKobInputPin KobDecodeInputPin(std::uint8_t pinByte, std::uint8_t parameterByte, bool secondPin,
                               const TKobPinScheme& scheme) {
  TKobInputPin pin = DecodePinByte(pinByte, secondPin, scheme);
  // A single pin takes its whole parameter byte, without the ownership rules of a scheme's places.
  DecodeParameter(pin, parameterByte, kKobWholeParameter, scheme);
  return pin;
}

std::array<TKobInputPin, 2> KobDecodeInputPins(const TKobPinScheme& scheme, const std::uint8_t* record, int length) {
  std::array<TKobInputPin, 2> pins;
  // The pin bytes are decoded first, so the panels are known before the owners are chosen. Each
  // parameter byte is then decoded once, by its owner. No presets are applied.
  for (int i = 0; i < 2; ++i) pins[i] = DecodePinByte(ByteAt(record, length, scheme.PinBytes[i]), i == 1, scheme);
  const std::array<const TKobInputPin*, 2> view = {&pins[0], &pins[1]};
  for (const TKobParameterPlace& place : scheme.Parameters)
    if (OwnerOf(place.Byte, scheme, view) == &place)
      DecodeParameter(pins[place.Pin], ByteAt(record, length, place.Byte), place.Panel, scheme);
  KobApplySelectiveExclusivity(pins[0], pins[1]);
  KobApplyParameterOwnership(pins[0], pins[1], scheme);
  return pins;
}

void KobEncodeInputPins(const TKobPinScheme& scheme, const std::array<TKobInputPin, 2>& pins, std::uint8_t* record,
                        int length) {
  const auto put = [&](int index, std::uint8_t value) {
    // Values are ORed in, so whatever bits the buffer already holds at that index stay set.
    if (record && index >= 0 && index < length) record[index] |= value;
  };
  for (int i = 0; i < 2; ++i) put(scheme.PinBytes[i], KobEncodePinByte(pins[i], scheme));
  const std::array<const TKobInputPin*, 2> view = {&pins[0], &pins[1]};
  for (const TKobParameterPlace& place : scheme.Parameters)
    if (OwnerOf(place.Byte, scheme, view) == &place) put(place.Byte, EncodeParameter(pins[place.Pin], place.Panel, scheme));
}
