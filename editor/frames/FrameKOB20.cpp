// The editor of the KOP20 modules: its table.
#include "frames/FrameKOB20.h"

#include "frames/FrameKOB21.h"

namespace {
constexpr TKobOptionItem kOptions[] = {
    {5, 0x01, 0x01, nullptr, 0},          // always set
    {5, 0x04, 0x00, "clbPfeile", 0},      // "Pfeile QPX-gesteuert"
    {5, 0x04, 0x04, "clbPfeile", 1},      // "Pfeile PYR-gesteuert"
    {5, 0x08, 0x00, "clbPfeilePYR", 0},   // "Richtung"
    {5, 0x08, 0x08, "clbPfeilePYR", 1},   // "Weiterfahrt"
    {5, 0x40, 0x00, "clbBesetzt", 0},     // "Auss. Betr." / "Sonderf."
    {5, 0x40, 0x40, "clbBesetzt", 1},     // "Ausser Betrieb"
    {8, 0xF0, 0x00, "clbFuncPin7", 0},    // "Gong - Linke QPX"
    {8, 0xF0, 0x10, "clbFuncPin7", 1},    // "Sonderfahrtanzeige"
    {8, 0xF0, 0x20, "clbFuncPin7", 2},    // "Soft-Output 0"
    {8, 0xF0, 0x30, "clbFuncPin7", 3},    // "Soft-Output 1"
};

constexpr const char* kPin7German[] = {"Gong - Linke QPX", "Sonderfahrtanzeige", "Soft-Output 0", "Soft-Output 1"};
constexpr const char* kPin7English[] = {"Chime - left QPX", "Special Drive Display", "Soft-Output 0", "Soft-Output 1"};
constexpr const char* kPin14German[] = {"Aussen-Prio Anzeige"};
constexpr const char* kPin14English[] = {"Landing-Prio Display"};
constexpr const char* kPin19German[] = {"Gong - Rechte QPX", "Sonderfahrtanzeige", "Soft-Output 0", "Soft-Output 1"};
constexpr const char* kPin19English[] = {"Chime - right QPX", "Special Drive Display", "Soft-Output 0",
                                         "Soft-Output 1"};

constexpr TKob2xList kLists[] = {
    {1, "KOB20_lbArrows", "Pfeile:", "Arrows:", "clbPfeile", kKobPfeileGerman, kKobPfeileEnglish, 1, true},
    {1, "KOB20_lbPYRArrows", "PYR-gesteuerte Pfeile zeigen:", "PYR-contr. arrows displays:", "clbPfeilePYR",
     kKobPfeilePYRGerman, kKobPfeilePYREnglish, 1, true},
    {1, "KOB20_lbBesetztAnzeige", "Besetzt-Anzeige zeigt:", "Busy Display shows :", "clbBesetzt", kKobBesetztGerman,
     kKobBesetztEnglish, 1, true},
    {3, "Label1", "PIN-7 :", "PIN-7 :", "clbFuncPin7", kPin7German, kPin7English, 2, true},
    // One item, checked or not as the user likes; it does not change the record.
    {3, "Label3", "PIN-14 :", "PIN-14 :", "clbFuncPin14", kPin14German, kPin14English, 1, false},
    {3, "Label4", "PIN-19 :", "PIN-19 :", "clbFuncPin19", kPin19German, kPin19English, 2, true},
};

constexpr TKobOutputList kOutputs[] = {{"clbFuncPin14", 8, 0x0F, 1, false}, {"clbFuncPin19", 9, 0xFF, 4, true}};

constexpr TKobPinText kPinTexts[] = {
    {ptFunction, 10, kKobBothPins, "Spezial (Soft-Switch)", nullptr},
    {ptSoftSwitchLabel, 0, kKobBothPins, "Spezial", "Special"},
    {ptSoftSwitchItem, 4, 0, "4 = -", "4 = -"},
};
// Byte 10: pin 12's soft switch, else pin 13's, else pin 13's letters, else pin 12's letters.
constexpr TKobParameterPlace kPlaces[] = {
    {10, 0, ppSoftSwitch}, {10, 1, ppSoftSwitch}, {10, 1, ppLetters}, {10, 0, ppLetters}};

// As the KOP21 editor's, with the side list first for the selective fire and lift-off functions.
TKobPinPanels Panels(int id, bool secondPin) {
  TKobPinPanels panels = KobInputPinPanelsKOB21(id, secondPin);
  if (id != kKobIdBrandfallSelektiv && id != kKobIdFernausSelektiv) return panels;
  TKobPinPanels withSide = TKobPinPanels::Of({ppSide});
  for (int i = 0; i < panels.Count; ++i) withSide.Add(panels.Order[i]);
  return withSide;
}

constexpr TKobPinScheme kPinScheme = {&Panels, 0x10, 0x20, 0x40, false, kPinTexts, {6, 7}, kPlaces, 21, false, 0x20,
                                      {"clbFuncPin12_Selectiv", "clbfuncPin13_Selectiv"}};

constexpr TKob2xTable kTable = {
    "KOP20", TRecordKOB20::kDefaultData, "KOB20_", kLists, kOptions, kOutputs, &kPinScheme,
};
}  // namespace

const TKob2xTable& TRecordKOB20::Table() { return kTable; }

TFrameKOB20::TFrameKOB20(QWidget* parent) : TFrameKOB2x(kTable, parent) {}

TFrameKOB20::TFrameKOB20(int languageId, QWidget* owner) : TFrameKOB2x(kTable, languageId, owner) {}
