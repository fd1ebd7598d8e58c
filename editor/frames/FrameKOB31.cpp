// The editor of the KOP31 and KOP33 modules: its table.
#include "frames/FrameKOB31.h"

namespace {
// Each entry ties a mask of record byte 5 to the value those bits take, and to an item of a named
// list where one is given. The entry with no list keeps bit 0 set. The two entries per arrow list
// share a mask with the values 0x00 and 0x04 (or 0x08), so each of their items writes the opposite
// state of one bit.
constexpr TKobOptionItem kOptions[] = {
    {5, 0x01, 0x01, nullptr, 0},          // always set
    {5, 0x80, 0x80, "clbModi", 0},        // "Behindert"
    {5, 0x02, 0x02, "clbModi", 1},        // "Selektiv"
    {5, 0x10, 0x10, "clbModi", 2},        // "Kein Klickgeräusch"
    {5, 0x04, 0x00, "clbPfeile", 0},      // "Pfeile QPX-gesteuert"
    {5, 0x04, 0x04, "clbPfeile", 1},      // "Pfeile PYR-gesteuert"
    {5, 0x08, 0x00, "clbPfeilePYR", 0},   // "Richtung"
    {5, 0x08, 0x08, "clbPfeilePYR", 1},   // "Weiterfahrt"
};
// The texts of clbModi follow the item numbers 0 to 2 of its entries in kOptions.
constexpr const char* kModiGerman[] = {"Behindert", "Selektiv", "Kein Klickgeräusch"};
constexpr const char* kModiEnglish[] = {"Disabled", "Selective", "No Click-Sound"};

// The fields per pin are its number, its label, the byte holding its code, the shift of that code
// and its parameter byte. For example, pin 6 has its code in bits 4-7 of byte 8 and its parameter
// in byte 15.
constexpr TKobMultiPinSpec kMultiPins[] = {
    {5, "Label1", 8, 0, 14},
    {6, "Label3", 8, 4, 15},
    {11, "lblPin11", 11, 0, 16},
    {12, "lblPin12", 11, 4, 17},
};

// The empty last entry means that no option here locks any multi-purpose pin.
constexpr TKob3xTable kTable = {
    "KOP31",
    TRecordKOB31::kLength,
    TRecordKOB31::kDefaultData,
    "kob31_",
    "EG",
    kOptions,
    {"clbModi", kModiGerman, kModiEnglish},
    {8, 9},
    &kKobPinSchemeKOB31,
    mpfKOB31,
    kMultiPins,
    {},
};
}  // namespace

// The single static table, shared by both constructors and by Decode.
const TKob3xTable& TRecordKOB31::Table() { return kTable; }

TFrameKOB31::TFrameKOB31(QWidget* parent) : TFrameKOB3x(kTable, parent) {}

TFrameKOB31::TFrameKOB31(int languageId, QWidget* owner) : TFrameKOB3x(kTable, languageId, owner) {}
