// The editor of the KOP30 and KOP32 modules: its table.
#include "frames/FrameKOB30.h"

namespace {
constexpr TKobOptionItem kOptions[] = {
    {5, 0x01, 0x01, nullptr, 0},          // always set
    {5, 0x80, 0x80, "clbModi", 0},        // "Behindert"
    {5, 0x02, 0x02, "clbModi", 1},        // "Selektiv"
    {4, 0x02, 0x02, "clbModi", 2},        // "Rtg.Gong P7 Auf/P11 Ab"
    {5, 0x04, 0x00, "clbPfeile", 0},      // "Pfeile QPX-gesteuert"
    {5, 0x04, 0x04, "clbPfeile", 1},      // "Pfeile PYR-gesteuert"
    {5, 0x08, 0x00, "clbPfeilePYR", 0},   // "Richtung"
    {5, 0x08, 0x08, "clbPfeilePYR", 1},   // "Weiterfahrt"
};
constexpr const char* kModiGerman[] = {"Behindert", "Selektiv", "Rtg.Gong P7 Auf/P11 Ab"};
constexpr const char* kModiEnglish[] = {"Disabled", "Selective", "Rtg.Gong P7 Auf/P11 Ab"};

// The input pins as the KOP31 editor has them, in this frame's words.
constexpr TKobPinText kPinTexts[] = {
    {ptFunction, 8, kKobBothPins, "Fernausschaltung Sel.", nullptr},
    {ptFunction, 10, kKobBothPins, nullptr, "Soft-Switch)"},
    {ptInverted, 0, 0, "Invertiert", nullptr},
    {ptSoftSwitchLabel, 0, kKobBothPins, "Soft-Switch", "Soft-Switch"},
};
constexpr TKobPinScheme kPinScheme = {&KobInputPinPanels, 0x10, 0x40, 0x40, true, kPinTexts};

constexpr TKobMultiPinSpec kMultiPins[] = {
    {5, "Label3", 8, 0, 14},
    {6, "Label4", 8, 4, 15},
    {7, "Label5", 18, 0, 19},
    {11, "lblPin11", 11, 0, 16},
    {12, "lblPin12", 11, 4, 17},
};

constexpr TKob3xTable kTable = {
    "KOP30",
    TRecordKOB30::kLength,
    TRecordKOB30::kDefaultData,
    "KOB30_",
    "XX",
    kOptions,
    {"clbModi", kModiGerman, kModiEnglish},
    {8, 9},
    &kPinScheme,
    mpfKOB30,
    kMultiPins,
    {"clbModi", 2, {7, 11}},  // the directional gong takes pins 7 and 11
};
}  // namespace

const TKob3xTable& TRecordKOB30::Table() { return kTable; }

TFrameKOB30::TFrameKOB30(QWidget* parent) : TFrameKOB3x(kTable, parent) {}

TFrameKOB30::TFrameKOB30(int languageId, QWidget* owner) : TFrameKOB3x(kTable, languageId, owner) {}
