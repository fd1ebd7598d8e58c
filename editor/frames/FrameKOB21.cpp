// The editor of the KOP21 modules: its table.
#include "frames/FrameKOB21.h"

namespace {
// Each row is byte, mask, value, list and item. The item is checked when byte & mask equals value.
// For example, byte 5 & 0x04 == 0x04 checks clbPfeile item 1 ("Pfeile PYR-gesteuert"). Rows
// sharing a mask form one choice, and the row without a list only sets bit 0 of byte 5.
constexpr TKobOptionItem kOptions[] = {
    {5, 0x01, 0x01, nullptr, 0},          // always set
    {5, 0x80, 0x80, "clbModi", 0},        // "Behindert"
    {5, 0x02, 0x02, "clbModi", 1},        // "Selektiv"
    {5, 0x04, 0x00, "clbPfeile", 0},      // "Pfeile QPX-gesteuert"
    {5, 0x04, 0x04, "clbPfeile", 1},      // "Pfeile PYR-gesteuert"
    {5, 0x08, 0x00, "clbPfeilePYR", 0},   // "Richtung"
    {5, 0x08, 0x08, "clbPfeilePYR", 1},   // "Weiterfahrt"
    {5, 0x40, 0x00, "clbBesetzt", 0},     // "Auss. Betr." / "Sonderf."
    {5, 0x40, 0x40, "clbBesetzt", 1},     // "Ausser Betrieb"
    {8, 0xF0, 0x00, "clbFuncPin7", 0},    // "PYR-Bit5"
    {8, 0xF0, 0x10, "clbFuncPin7", 1},    // "Gong"
};

constexpr const char* kModiGerman[] = {"Behindert", "Selektiv"};
constexpr const char* kModiEnglish[] = {"Disabled", "Selective"};
constexpr const char* kPin7German[] = {"PYR-Bit5", "Gong"};
constexpr const char* kPin7English[] = {"PYR-Bit5", "Chime"};
constexpr const char* kPin14German[] = {"PYR-Bit4", "Aussen-Prio Anzeige", "Soft-Output 0", "Soft-Output 1",
                                        "Klickgeräusch"};
constexpr const char* kPin14English[] = {"PYR-Bit4", "Landing-Prio Display", "Soft-Output 0", "Soft-Output 1",
                                         "acoustic click"};

constexpr TKob2xList kLists[] = {
    {1, "KOB21_lbOptions", "Optionen:", "Options:", "clbModi", kModiGerman, kModiEnglish, 1, false},
    {1, "KOB21_lbArrows", "Pfeile:", "Arrows:", "clbPfeile", kKobPfeileGerman, kKobPfeileEnglish, 1, true},
    {1, "KOB21_lbPYRArrows", "PYR-gesteuerte Pfeile zeigen:", "PYR-contr. arrows displays:", "clbPfeilePYR",
     kKobPfeilePYRGerman, kKobPfeilePYREnglish, 1, true},
    {1, "KOB21_lbBesetztAnzeige", "Besetzt-Anzeige zeigt:", "Busy Display shows :", "clbBesetzt", kKobBesetztGerman,
     kKobBesetztEnglish, 1, true},
    {3, "Label1", "PIN-7 :", "PIN-7 :", "clbFuncPin7", kPin7German, kPin7English, 2, true},
    {3, "Label3", "PIN-14 :", "PIN-14 :", "clbFuncPin14", kPin14German, kPin14English, 3, true},
};

// Pin 14 lives in the low nibble of byte 8 and has five items. Per the header, item i is written
// as code i + 1 and item 0 as code 0. For example, "Soft-Output 1" (item 3) writes 4.
constexpr TKobOutputList kOutputs[] = {{"clbFuncPin14", 8, 0x0F, 5, true}};

constexpr TKobPinText kPinTexts[] = {
    {ptFunction, 10, kKobBothPins, "Spezial (Soft-Switch)", nullptr},
    {ptSoftSwitchLabel, 0, kKobBothPins, "Spezial", "Special"},
    {ptSoftSwitchItem, 4, 0, "4 = -", "4 = -"},
};
// Pin 12's soft switch has byte 9; byte 10 is pin 13's soft switch, else pin 13's letters, else
// pin 12's letters.
constexpr TKobParameterPlace kPlaces[] = {
    {9, 0, ppSoftSwitch}, {10, 1, ppSoftSwitch}, {10, 1, ppLetters}, {10, 0, ppLetters}};

constexpr TKobPinScheme kPinScheme = {
    &KobInputPinPanelsKOB21, 0x10, 0x20, 0x40, false, kPinTexts, {6, 7}, kPlaces, 21, false, 0, {nullptr, nullptr}};

// The whole KOP21 editor as data: the ProgId, the default bytes, the object-name prefix and the
// lists, options, outputs and pin scheme that TFrameKOB2x builds, reads and writes.
constexpr TKob2xTable kTable = {
    "KOP21", TRecordKOB21::kDefaultData, "KOB21_", kLists, kOptions, kOutputs, &kPinScheme,
};
}  // namespace

// Maps an IO-function ID to the option panels shown under an input pin. secondPin (pin 13) adds
// ppInverted where the header allows inversion. IDs not listed return an empty set, so no panels
// are shown.
TKobPinPanels KobInputPinPanelsKOB21(int id, bool secondPin) {
  switch (id) {
    case kKobIdBrandfall:
    case kKobIdFernaus:
    case kKobIdBrandfallSelektiv:
    case kKobIdFernausSelektiv:
    case kKobIdRauchmelder:
    case kKobIdBrandfallReset:
      // For example, kKobIdFernaus on pin 13 gives auto repeat and then inverted; on pin 12 it
      // gives auto repeat only.
      return secondPin ? TKobPinPanels::Of({ppAutoRepeat, ppInverted}) : TKobPinPanels::Of({ppAutoRepeat});
    case kKobIdAussenPrio:
    case kKobIdAussenPrioSuper:
      return TKobPinPanels::Of({ppAutoRepeat, ppSecure});
    case kKobIdAussenPrioSelektiv:
      // Only the selective landing priority gets the letters panel. Its value is stored in byte
      // 10, following kPlaces.
      return TKobPinPanels::Of({ppAutoRepeat, ppSecure, ppLetters});
    case kKobIdSoftSwitch:
      // Pin 12's soft-switch number goes to byte 9 and pin 13's to byte 10, following kPlaces.
      return secondPin ? TKobPinPanels::Of({ppAutoRepeat, ppInverted, ppSoftSwitch})
                       : TKobPinPanels::Of({ppAutoRepeat, ppSoftSwitch});
    default:
      return {};
  }
}

// Returns the file-local kTable, so Decode and both frame constructors work from the same
// description.
const TKob2xTable& TRecordKOB21::Table() { return kTable; }

TFrameKOB21::TFrameKOB21(QWidget* parent) : TFrameKOB2x(kTable, parent) {}

TFrameKOB21::TFrameKOB21(int languageId, QWidget* owner) : TFrameKOB2x(kTable, languageId, owner) {}
