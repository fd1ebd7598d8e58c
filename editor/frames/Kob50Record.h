#pragma once
// The record of the KOP50 modules apart from the widgets: the identity (floor, door, hardware
// variant, mode, bus, the letters of a single or double unit), the display options, the
// functions of output pins 7, 14, 0 and 21 with their parameters, the function of pin 19, the
// five programmable outputs and the three input pins 12, 13 and 18.
//
// The record (23 bytes, then the module data tail):
//   0      floor (0-63)
//   1      bits 0-1 door (0 "A", 1 "B", 2 "C", 3 none), bit 2 hardware "KOB-M", bit 3 reserved,
//          bits 4-7 mode (1 "20E", 2 "20E2", 3 "Gruppensignal", 4 "Duneskal-Blade", 5 "20E3";
//          any other value "Standard")
//   2      bus (0-7)
//   3      bits 0-3 the unit's letter (0 "A" .. 7 "H"), bits 4-7 the right unit's letter of a
//          double unit (1 "B" .. 7 "H"; 0 a single unit)
//   4      bits 0-2 blinking (1, 2, 3; 0 none), bit 3 "PYR-Outputs (0-3,4,5)", bit 4
//          "Richtungsgong", bits 5-7 the function of pin 19 (0, 1, 6)
//   5      bit 0 always set, 1 "Selektiv", 2 arrows driven by the floor indicator, 3 those arrows
//          show "Weiterfahrt", 4 lamp mode, 5 pin 18 has a function, 6 the busy display shows
//          "Ausser Betrieb", 7 "Behindert"
//   6, 7   pin bytes of input pins 12 and 13
//   8      bits 4-7 function of output pin 7, bits 0-3 of output pin 14
//   9, 10  parameter bytes of input pins 12 and 13
//   11     bits 4-7 function of output pin 21, bits 0-3 of output pin 0
//   12-15  parameter bytes of output pins 0, 7, 14, 21 (by the pin's function: penthouse call,
//          bank call, selective call or floor selection)
//   16-20  programmable outputs 1-5 (pins 0, 7, 14, 19, 21): bits 0-6 the function (0-31),
//          bit 7 the side "Rechts"; 0 while the pin is no programmable output
//   21     pin byte of input pin 18
//   22     parameter byte of input pin 18
//   23 on  module data tail
//
// A value that no control can hold (a function code no list item carries, a door 3, a letter or
// bus past the lists) decodes as "none" and is written as 0 (the door as 3).
#include <QByteArray>
#include <array>
#include <cstdint>
#include <span>

#include "kob/KobInputPin.h"

// The output pins in the order of their parameter bytes 12-15.
enum TKob50Output : int { kob50Pin0, kob50Pin7, kob50Pin14, kob50Pin21, kob50OutputCount };
// The programmable outputs 1-5 (bytes 16-20), by their pins.
enum TKob50Program : int { kob50Program0, kob50Program7, kob50Program14, kob50Program19, kob50Program21, kob50ProgramCount };

// The parameter group an output pin's function shows.
enum class TKob50Group { None, Penthouse, Bank, Selective, Program, FloorSelection };

// The function codes of the output pins with a parameter group.
constexpr int kKob50FloorSelection = 4;
constexpr int kKob50Program = 6;
constexpr int kKob50Penthouse = 10;
constexpr int kKob50Bank = 11;
constexpr int kKob50Selective = 12;
// Pin 7's "Gong (links, aufwärts)": the only function under which "Richtungsgong" is offered.
constexpr int kKob50Gong = 1;
constexpr int kKob50ProgramFunctionCount = 32;

// The codes of an output list's items, in the order of the list.
std::span<const int> Kob50OutputCodes(TKob50Output output);
// The codes of pin 19's list (clbOptionsB5_3) and of the blinking list (clbOptionsB5_1).
std::span<const int> Kob50Pin19Codes();
std::span<const int> Kob50BlinkingCodes();
// The group an output pin shows for a function code; only pins 0 and 21 have a floor selection.
TKob50Group Kob50OutputGroup(TKob50Output output, int code);
// The output pin whose function a programmable output follows; kob50OutputCount for pin 19.
TKob50Output Kob50ProgramPin(TKob50Program program);

// One of the output pins 0, 7, 14, 21 with the parameters of its groups.
struct TKob50OutputPin {
  int Code = -1;                // the checked item's code; -1: none
  bool Enabled = true;          // its list can be changed
  int PenthouseFloor = 0;       // 0-63
  int PenthouseDoor = -1;       // 0 "A", 1 "B", 2 "C"; -1: none
  int BankGroup = 0;            // 0-31
  int BankDirection = -1;       // 0 "Ab", 1 "Auf"; -1: none
  int SelectiveBus = 0;         // 0-7
  int SelectiveDirection = -1;  // 0 "Ab", 1 "Auf"; -1: none
  int Floor = 0;                // floor selection 0-63

  // No function and every parameter at its start value; the list's enabled state stays.
  void Clear();
  bool operator==(const TKob50OutputPin&) const = default;
};

// One programmable output.
struct TKob50ProgramOutput {
  int Function = -1;  // 0-31; -1: none
  int Side = -1;      // 0 "Links", 1 "Rechts"; -1: none
  bool operator==(const TKob50ProgramOutput&) const = default;
};

struct TRecordKOB50 {
  static constexpr int kLength = 23;
  static constexpr int kMaxFloor = 63;
  static constexpr int kModeCount = 6;
  // The default data of a KOB-3 and of a KOB-M module.
  static constexpr const char* kDefaultKob3 = "00 00 00 00 08 01 00 00 15 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
  static constexpr const char* kDefaultKobM = "00 04 00 00 08 01 00 00 15 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

  // Identity
  int Floor = 0;           // 0-63
  int Door = 0;            // 0 "A", 1 "B", 2 "C"; -1: none
  bool KobM = false;       // hardware variant "KOB-M" (else "KOB-3")
  int Mode = 0;            // item of the mode combo 0-5; -1: typed text ("Standard")
  int Bus = 0;             // 0-7; -1: none
  int Letter = 0;          // 0 "A" .. 7 "H"; -1: none
  bool IsDouble = false;
  int RightLetter = -1;    // 1 "B" .. 7 "H"; -1: none
  // Display
  bool Disabled = false;            // "Behindert"
  bool Selective = false;           // "Selektiv"
  bool ArrowsByIndicator = false;   // "Pfeile PYR-gesteuert" (else QPX-controlled)
  bool ArrowsShowDeparture = false; // "Weiterfahrt" (else "Richtung")
  bool BusyOutOfService = false;    // "Ausser Betrieb" (else "Auss. Betr." / "Sonderf.")
  bool LampMode = false;
  int Blinking = -1;                // code 1-3; -1: none
  bool PyrOutputs = false;          // "PYR-Outputs (0-3,4,5)"
  bool DirectionalGong = false;     // "Richtungsgong"
  bool DirectionalGongEnabled = true;
  int Pin19 = -1;                   // code 0, 1, 6; -1: none
  // Outputs and inputs
  std::array<TKob50OutputPin, kob50OutputCount> Outputs{};
  std::array<TKob50ProgramOutput, kob50ProgramCount> Programs{};
  std::array<TKobInputPin, 3> Inputs{};  // pins 12, 13, 18

  // Missing bytes read as 0; nothing past `count` is read. The lists of pins 7 and 0 are
  // disabled on a KOB-M.
  static TRecordKOB50 Decode(const std::uint8_t* data, int count);
  // The kLength bytes, the fields as they are (ApplyRules first for the frame's record).
  QByteArray Encode() const;

  // The rules every encoding re-establishes: "Richtungsgong" only with pin 7's gong; while it is
  // checked pin 0 has no function and its list is locked, on a double unit pin 21 too (each list
  // free again once the reason is gone, pin 0's never on a KOB-M); "EN81-76 Rettung" over
  // "Brandfall Phase 1".
  void ApplyRules();

  // The group an output pin shows, and whether a programmable output is shown.
  TKob50Group Group(TKob50Output output) const { return Kob50OutputGroup(output, Outputs[output].Code); }
  bool ProgramShown(TKob50Program program) const;
  bool operator==(const TRecordKOB50&) const = default;
};
