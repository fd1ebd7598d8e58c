// The multi-purpose pins of the KOB30 and KOB31 editors, apart from their widgets.
#include "kob/KobMultiPin.h"

#include <QString>

namespace {
// The fire codes' parameter bits: 0x40 is bit 6 (inverted), 0x80 bit 7 (Phase 1), 0x10 bit 4
// (Rettung). The decoder and the encoder both use these constants, so changing one changes both
// directions at once.
constexpr std::uint8_t kFireInvertedBit = 0x40;
constexpr std::uint8_t kFirePhase1Bit = 0x80;
constexpr std::uint8_t kFireRettungBit = 0x10;
// Soft-switch parameter: bit 7 auto repeat, bit 6 inverted, and the low six bits (0 to 63) the
// number. Only 0 to kSoftSwitchCount - 1 name an item of the list.
constexpr std::uint8_t kSoftAutoRepeatBit = 0x80;
constexpr std::uint8_t kSoftInvertedBit = 0x40;
constexpr std::uint8_t kSoftNumberMask = 0x3F;
// The soft-switch list of the input pins, shared by the multi-purpose pins.
constexpr int kSoftSwitchCount = 26;

// The code list, item by item, per frame and language. The texts stand as the modules' users
// know them, typos and mixed languages included.
struct TCodeText {
  // Four texts per code, chosen by frame and language. The table is walked in order, so a row's
  // position is the code it stands for.
  const char* German31;
  const char* English31;
  const char* German30;
  const char* English30;
};
// One row per code position 0 to 15. KobMultiPinCodeTexts builds a 16-item list from it, and
// kCodeVariants then overwrites items of that list by position. Only the last row differs between
// the frames' columns: KOB30 offers the arrow there.
constexpr TCodeText kCodeTexts[kKobMultiPinCodeCount] = {
    {"Pfeil Aufwärts", "Arrow Up", "Pfeil Aufwärts", "Arrow Up"},
    {"APRIO_Quittung Pin 8", "APRIO_Quittung Pin 8", "APRIO_Quittung Pin 8", "APRIO_Conf Pin 8"},
    {"Reserviert", "Reserved", "Reserviert", "Reserved"},
    {"Reserviert", "Reserved", "Reserviert", "Reserved"},
    {"Progr. Ausgang", "Progr. Output", "Progr. Ausgang", "Progr. Output"},
    {"Brandfall", "Fire", "Brandfall", "Fire"},
    {"Brandfall selektiv", "Fire sel.", "Brandfall selektiv", "Fire sel."},
    {"Brandfall-Reset", "Fire-Reset", "Brandfall-Reset", "Fire-Reset"},
    {"Rauchmelder", "Smoke Detector", "Rauchmelder", "Smoke Detector"},
    {"Fernabschaltung", "Lift Off", "Fernabschaltung", "Lift Off"},
    {"Fernabschaltung sel.", "Lift Off sel.", "Fernabschaltung sel.", "Lift Off sel."},
    {"Außenprio", "Prio Landing", "Außenprio", "Prio Landing"},
    {"Außenprio sel.", "Prio Landing sel.", "Außenprio sel.", "Prio Landing sel."},
    {"Außenprio Super", "APrio Landing Super", "Außenprio Super", "Prio Landing Super"},
    {"Soft-Switch", "Soft-Switch", "Soft-Switch", "Soft-Switch"},
    {"Reserviert", "Reserved", "Pfeil Aufwärts", "Arrow Up"},
};

// Items that replace those of the code list for one pin; null keeps the list's text.
struct TCodeVariant {
  // Frame and Pin pick the combo the row applies to; Code is the position in the 16-item list that
  // it overwrites.
  TKobMultiPinFrame Frame;
  int Pin;
  int Code;
  // Either text may be null to keep the base text in that language. For example, KOB31 pin 11,
  // code 15 replaces only the German "Reserviert" with "Gong Aufwärts" and keeps "Reserved" in
  // English.
  const char* German;
  const char* English;
};
// Rows are applied in table order after the base list is built. A pin with no row here, for
// example KOB31 pin 7, gets the plain list.
constexpr TCodeVariant kCodeVariants[] = {
    {mpfKOB31, 6, 0, "Pfeil Abwärts", "Arrow Down"},
    {mpfKOB31, 6, 1, "APRIO_Quittung Pin 9", "APRIO_Quittung Pin 9"},
    {mpfKOB31, 11, 0, "Gong Aufwärts", "Gong Up"},
    {mpfKOB31, 11, 15, "Gong Aufwärts", nullptr},
    {mpfKOB31, 12, 0, "Gong Abwärts", "Gong Down"},
    {mpfKOB31, 12, 1, "APRIO_Quittung Pin 9", "APRIO_Quittung Pin 9"},
    {mpfKOB31, 12, 15, "Gong Abwärts", nullptr},
    {mpfKOB30, 6, 0, "Pfeil Abwärts", "Arrow Down"},
    {mpfKOB30, 6, 1, "APRIO-Quittung Pin 9", "APRIO-Conf Pin 9"},
    {mpfKOB30, 6, 15, "Pfeil Abwärts", "Arrow Down"},
    {mpfKOB30, 7, 0, "Gong (std) bzw. Gong Auf", "Gong (std) res. Gong Up"},
    {mpfKOB30, 7, 1, "Akust. RufQuittung", "Akust. Call-Conf"},
    {mpfKOB30, 7, 15, "Gong (std) bzw. Gong Auf", "Gong (std) res. Gong Up"},
    {mpfKOB30, 11, 0, "APRIO-Quittung Pin-8", "APRIO-Quittung Pin-8"},
    {mpfKOB30, 11, 1, "Akust. RufQuittung", "akust. RufQuittung"},
    {mpfKOB30, 11, 15, "Reserviert", "Reserved"},
    {mpfKOB30, 12, 0, "APRIO-Quittung Pin-9", "APRIO-Quittung Pin-9"},
    {mpfKOB30, 12, 1, "Akust. RufQuittung", "Akust. RufQuittung"},
    {mpfKOB30, 12, 15, "Reserviert", "Reserviert"},
};

// The programmable-output list of the KOB30 frame; the KOB31 frame lacks the items marked
// Kob30Only, so its later positions are one lower. Null English texts keep the German one.
struct TOutputText {
  // English31 and English30 are the per-frame English texts; null falls back to German. Kob30Only
  // rows are left out of the KOB31 list.
  const char* German;
  const char* English31;
  const char* English30;
  bool Kob30Only;
};
// The stored output number is a position in the filtered list. Because the one Kob30Only row is
// skipped on KOB31, "APRIO-Quitt. Pin8" is item 32 on KOB30 but item 31 on KOB31. There are 55
// rows here and 54 on KOB31.
constexpr TOutputText kOutputTexts[] = {
    {"Brandfall", "Fire", nullptr, false},
    {"Feuerwehr", "Fire Service", nullptr, false},
    {"Brandfall o. Feuerwehr", "Fire / Fire Service", nullptr, false},
    {"Innenprio", nullptr, nullptr, false},
    {"Außenprio", "Prio Landing", nullptr, false},
    {"Innen- o. Außenprio", nullptr, nullptr, false},
    {"Außenprio - Super", nullptr, nullptr, false},
    {"Außer Betrieb", nullptr, nullptr, false},
    {"Überlast", "Overloaded", nullptr, false},
    {"Lademodus", nullptr, nullptr, false},
    {"Lademodus < 20s", nullptr, nullptr, false},
    {"Besetzt (JYW)", nullptr, nullptr, false},
    {"Aufzug in Fahrt", nullptr, nullptr, false},
    {"Gong Abwärts", "Gong Down", nullptr, false},
    {"Gong Aufwärts", "Gong Up", nullptr, false},
    {"Aufzug hier", nullptr, nullptr, false},
    {"Inspektion", "Inspection", nullptr, false},
    {"Rückholung", nullptr, nullptr, false},
    {"Inspektion oder Rückholung", nullptr, nullptr, false},
    {"HEV-Sonderausgang", nullptr, nullptr, false},
    {"Soft-Output 0", nullptr, nullptr, false},
    {"Soft-Output 1", nullptr, nullptr, false},
    {"Soft-Output 0 inv.", nullptr, nullptr, false},
    {"Soft-Output 1 inv.", nullptr, nullptr, false},
    {"Besetzt(Sonderf.+A-Betrieb)", nullptr, nullptr, false},
    {"Aufzug kommt(Lastgruppe)", nullptr, nullptr, false},
    {"Überlast Blinkend", "Overloaded blink", nullptr, false},
    {"VIP-Modus", nullptr, nullptr, false},
    {"Wartung", "Maintenance", "Maintenance", false},
    {"APRIO-Quitt. Pin5", nullptr, nullptr, false},
    {"APRIO-Quitt. Pin6", nullptr, nullptr, false},
    {"APRIO-Quitt. Pin7", nullptr, nullptr, true},
    {"APRIO-Quitt. Pin8", nullptr, nullptr, false},
    {"APRIO-Quitt. Pin9", nullptr, nullptr, false},
    {"APRIO-Quitt. Pin11", nullptr, nullptr, false},
    {"APRIO-Quitt. Pin12", nullptr, nullptr, false},
    {"keine ARUF-Freigabe", "no Landing-Call Release", "no Landing-Call Release", false},
    {"Brandfall Phase-1", "Fireman Phase-1", "Fireman Phase-1", false},
    {"Liftboy-Modus aktiv", "Liftboy mode avtive", "Liftboy mode active", false},
    {"Funktion 1", "Function 1", "Function 1", false},
    {"Funktion 2", "Function 2", "Function 2", false},
    {"Funktion 3", "Function 3", "Function 3", false},
    {"Funktion 4", "Function 4", "Function 4", false},
    {"Funktion 5", "Function 5", "Function 5", false},
    {"Funktion 6", "Function 6", "Function 6", false},
    {"Funktion 7", "Function 7", "Function 7", false},
    {"Funktion 8", "Function 8", "Function 8", false},
    {"Funktion 9", "Function 9", "Function 9", false},
    {"Funktion 10", "Function 10", "Function 10", false},
    {"Funktion 11", "Function 11", "Function 11", false},
    {"Funktion 12", "Function 12", "Function 12", false},
    {"Funktion 13", "Function 13", "Function 13", false},
    {"Funktion 14", "Function 14", "Function 14", false},
    {"Funktion 15", "Function 15", "Function 15", false},
    {"Funktion 16", "Function 16", "Function 16", false},
};
}  // namespace

// A code without a parameter, -1 or any out-of-range value reaches default and shows no control,
// so ApplyVisibility hides the whole row. The two fire codes share the same three boxes.
bool KobMultiPinShows(int code, TKobMultiPinControl control) {
  switch (code) {
    case kKobMultiCodeOutput:
      return control == mcOutput;
    case kKobMultiCodeFire:
    case kKobMultiCodeFireSelective:
      return control == mcInverted || control == mcPhase1 || control == mcRettung;
    case kKobMultiCodeLetter:
      return control == mcLetters;
    case kKobMultiCodeSoftSwitch:
      return control == mcAutoRepeat || control == mcSoftInverted || control == mcSoftSwitch;
    default:
      return false;
  }
}

// Builds the 16 base texts for the frame and language, then overwrites the positions listed in
// kCodeVariants for this frame and pin. Any language other than 0 or 1 gives an empty list.
QStringList KobMultiPinCodeTexts(TKobMultiPinFrame frame, int pin, int languageId) {
  QStringList items;
  if (languageId != 0 && languageId != 1) return items;
  const bool german = languageId == 0;
  const bool kob31 = frame == mpfKOB31;
  // The frame choice is binary: every frame other than mpfKOB31 reads the KOB30 columns.
  for (const TCodeText& t : kCodeTexts)
    items << QString::fromUtf8(german ? (kob31 ? t.German31 : t.German30) : (kob31 ? t.English31 : t.English30));
  for (const TCodeVariant& v : kCodeVariants) {
    if (v.Frame != frame || v.Pin != pin) continue;
    // A null text in this language leaves the base item in place. Every Code in kCodeVariants is
    // 0, 1 or 15, all inside the 16-item list.
    if (const char* text = german ? v.German : v.English) items[v.Code] = QString::fromUtf8(text);
  }
  return items;
}

// Rows flagged Kob30Only are kept only on KOB30, so later positions shift down by one on KOB31.
// English uses the frame's column and falls back to German where it is null. For example, item 0
// reads "Fire" on KOB31 but "Brandfall" on KOB30, whose English30 is null.
QStringList KobProgOutputTexts(TKobMultiPinFrame frame, int languageId) {
  QStringList items;
  if (languageId != 0 && languageId != 1) return items;
  for (const TOutputText& t : kOutputTexts) {
    if (t.Kob30Only && frame != mpfKOB30) continue;
    const char* english = frame == mpfKOB31 ? t.English31 : t.English30;
    items << QString::fromUtf8(languageId == 1 && english ? english : t.German);
  }
  return items;
}

// Counts exactly the rows KobProgOutputTexts emits, without building strings: 55 on KOB30 and 54
// on KOB31. The decoder uses it as the bound of a stored output number.
int KobProgOutputCount(TKobMultiPinFrame frame) {
  int count = 0;
  for (const TOutputText& t : kOutputTexts)
    if (!t.Kob30Only || frame == mpfKOB30) ++count;
  return count;
}

// Starts from a default TKobMultiPin, so every field outside the decoded code's parameter keeps
// its reset value.
TKobMultiPin KobDecodeMultiPin(std::uint8_t code, std::uint8_t parameter, TKobMultiPinFrame frame) {
  TKobMultiPin pin;
  // Only the low nibble counts: for example, 0x35 decodes as code 5 (fire). Every value 0 to 15 is
  // a valid combo position.
  pin.Code = code & 0x0F;
  switch (pin.Code) {
    case kKobMultiCodeOutput:
      // An output past the frame's list becomes -1, which Show selects as no item. For example, 54
      // is valid on KOB30 but not on KOB31 (0 to 53).
      pin.Output = parameter < KobProgOutputCount(frame) ? parameter : -1;
      break;
    case kKobMultiCodeFire:
    case kKobMultiCodeFireSelective:
      pin.Inverted = (parameter & kFireInvertedBit) != 0;
      pin.Phase1 = (parameter & kFirePhase1Bit) != 0;
      pin.Rettung = (parameter & kFireRettungBit) != 0;
      break;
    case kKobMultiCodeLetter:
      // All eight bits are kept on load, but the encoder writes back only the lowest one. For
      // example, 0x05 checks A and C, yet saving gives 0x01.
      pin.Letters = parameter;  // several bits check several letters
      break;
    case kKobMultiCodeSoftSwitch: {
      pin.AutoRepeat = (parameter & kSoftAutoRepeatBit) != 0;
      pin.SoftInverted = (parameter & kSoftInvertedBit) != 0;
      // For example, 0xC3 decodes as auto repeat, inverted, switch 3. A number of 26 or more, such
      // as 0x1A, becomes -1.
      const int number = parameter & kSoftNumberMask;
      pin.SoftSwitch = number < kSoftSwitchCount ? number : -1;
      break;
    }
    default:
      break;
  }
  return pin;
}

// Codes other than the fire codes are left untouched and return false. The return value is true
// only when a checked Phase 1 was actually removed, so the caller can report it like a click.
bool KobApplyMultiPinRettungRule(TKobMultiPin& pin) {
  if (pin.Code != kKobMultiCodeFire && pin.Code != kKobMultiCodeFireSelective) return false;
  if (!pin.Rettung) {
    pin.Phase1Enabled = true;
    return false;
  }
  const bool cleared = pin.Phase1;
  pin.Phase1 = false;
  pin.Phase1Enabled = false;
  return cleared;
}

std::uint8_t KobEncodeMultiPinCode(const TKobMultiPin& pin) {
  // A code outside 0 to 15, such as -1 for no selection, is stored as 0.
  return pin.Code >= 0 && pin.Code < kKobMultiPinCodeCount ? static_cast<std::uint8_t>(pin.Code) : 0;
}

std::uint8_t KobFirstLetterBit(std::uint8_t letters) {
  // Keeps only the lowest set bit, since letters & (~letters + 1) isolates it. For example, 0b0110
  // (B and C) gives 0b0010 (B), and 0 stays 0.
  return static_cast<std::uint8_t>(letters & (~letters + 1));
}

std::uint8_t KobEncodeMultiPinParameter(const TKobMultiPin& pin) {
  // Switches on the code as stored, not on pin.Code, so a pin with no selection encodes as code 0
  // and its parameter is 0 as well.
  switch (KobEncodeMultiPinCode(pin)) {
    case kKobMultiCodeOutput:
      // -1 (none or typed text) and any value above 255 are stored as 0, the first output.
      return pin.Output >= 0 && pin.Output <= 0xFF ? static_cast<std::uint8_t>(pin.Output) : 0;
    case kKobMultiCodeFire:
    case kKobMultiCodeFireSelective: {
      std::uint8_t value = 0;
      if (pin.Inverted) value |= kFireInvertedBit;
      // When both boxes are checked, only the Rettung bit is written. For example, Inverted +
      // Rettung + Phase 1 gives 0x50.
      if (pin.Rettung) value |= kFireRettungBit;
      else if (pin.Phase1) value |= kFirePhase1Bit;  // Rettung wins
      return value;
    }
    case kKobMultiCodeLetter:
      return KobFirstLetterBit(pin.Letters);
    case kKobMultiCodeSoftSwitch: {
      // An invalid switch (-1) is stored as number 0, and the flags are then ORed above it. For
      // example, switch 3 with auto repeat gives 0x83.
      std::uint8_t value = pin.SoftSwitch >= 0 && pin.SoftSwitch < kSoftSwitchCount ? static_cast<std::uint8_t>(pin.SoftSwitch) : 0;
      if (pin.AutoRepeat) value |= kSoftAutoRepeatBit;
      if (pin.SoftInverted) value |= kSoftInvertedBit;
      return value;
    }
    default:
      return 0;
  }
}
