// The record of the KOP50 modules apart from the widgets.
#include "frames/Kob50Record.h"

#include <algorithm>

#include "RecordBytes.h"

namespace {
// Position in the array is the list item's index and the value is the code written to the record.
// For example, pin 7's item 3 writes code 10, a penthouse call.
constexpr int kPin7Codes[] = {0, 1, 3, 10, 11, 12, 6};
// Pin 14 carries code 4 too, but Kob50OutputGroup gives pin 14 no floor-selection group, so that
// code shows no parameters on pin 14.
constexpr int kPin14Codes[] = {0, 2, 3, 4, 5, 10, 11, 12, 6};
// Pin 0's list has no code 0, so a zero nibble for pin 0 decodes as no function (-1).
constexpr int kPin0Codes[] = {10, 11, 12, 1, 2, 6, 4};
constexpr int kPin21Codes[] = {1, 10, 11, 12, 2, 3, 6, 5, 4};
// These three codes fit the three bits 5-7 of byte 4.
constexpr int kPin19Codes[] = {0, 1, 6};
// Blinking 0 is "none", so 0 is not a code here and decodes as -1.
constexpr int kBlinkingCodes[] = {1, 2, 3};

// The two-bit door field uses 3 for "no door". It appears both in byte 1 and in the top two bits
// of a penthouse parameter byte.
constexpr int kNoDoor = 3;
// Floors 0-63 take the low six bits.
constexpr std::uint8_t kFloorMask = 0x3F;
constexpr std::uint8_t kSideRight = 0x80;

// Where the input pins lie: pin byte and parameter byte of pins 12, 13 and 18.
constexpr int kInputPinBytes[3] = {6, 7, 21};
// Index 0, 1 and 2 stand for input pins 12, 13 and 18, in the order of Inputs.
constexpr int kInputParameterBytes[3] = {9, 10, 22};
// The parameter bytes of the output pins and the bytes of the programmable outputs.
constexpr int kOutputParameterBytes[kob50OutputCount] = {12, 13, 14, 15};
// Indexed by TKob50Program, so programmable output 1 (pin 0) is byte 16 and pin 21's is byte 20.
constexpr int kProgramBytes[kob50ProgramCount] = {16, 17, 18, 19, 20};

// Linear search; the lists have at most nine entries.
bool Carries(std::span<const int> codes, int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// The code if an item carries it, else none.
int CodeOf(std::span<const int> codes, int value) { return Carries(codes, value) ? value : -1; }
// A code as written: none is 0.
std::uint8_t Written(int code) { return code >= 0 && code <= 0x0F ? static_cast<std::uint8_t>(code) : 0; }

// Returns -1 for anything outside 0..max, so an out-of-range byte loads as "none".
int InRange(int value, int max) { return value >= 0 && value <= max ? value : -1; }
}  // namespace

std::span<const int> Kob50OutputCodes(TKob50Output output) {
  switch (output) {
    case kob50Pin0: return kPin0Codes;
    case kob50Pin7: return kPin7Codes;
    case kob50Pin14: return kPin14Codes;
    case kob50Pin21: return kPin21Codes;
    // kob50OutputCount gets an empty list, so CodeOf finds no code in it.
    default: return {};
  }
}

std::span<const int> Kob50Pin19Codes() { return kPin19Codes; }
std::span<const int> Kob50BlinkingCodes() { return kBlinkingCodes; }

TKob50Group Kob50OutputGroup(TKob50Output output, int code) {
  switch (code) {
    case kKob50Penthouse: return TKob50Group::Penthouse;
    case kKob50Bank: return TKob50Group::Bank;
    case kKob50Selective: return TKob50Group::Selective;
    case kKob50Program: return TKob50Group::Program;
    case kKob50FloorSelection:
      // Code 4 means floor selection only on pins 0 and 21. On pins 7 and 14 it shows no parameter
      // group.
      return output == kob50Pin0 || output == kob50Pin21 ? TKob50Group::FloorSelection : TKob50Group::None;
    default: return TKob50Group::None;
  }
}

TKob50Output Kob50ProgramPin(TKob50Program program) {
  switch (program) {
    case kob50Program0: return kob50Pin0;
    case kob50Program7: return kob50Pin7;
    case kob50Program14: return kob50Pin14;
    case kob50Program21: return kob50Pin21;
    // Pin 19 is no output pin here; the sentinel tells ProgramShown to look at Pin19 instead.
    default: return kob50OutputCount;
  }
}

void TKob50OutputPin::Clear() {
  // Clear resets the parameters but keeps Enabled, which ApplyRules sets on its own.
  const bool enabled = Enabled;
  *this = TKob50OutputPin();
  Enabled = enabled;
}

bool TRecordKOB50::ProgramShown(TKob50Program program) const {
  const TKob50Output pin = Kob50ProgramPin(program);
  // Pin 19's programmable output is shown only while its own function is kKob50Program (6).
  if (pin == kob50OutputCount) return Pin19 == kKob50Program;
  return Group(pin) == TKob50Group::Program;
}

// ---------------------------------------------------------------------------------------------
TRecordKOB50 TRecordKOB50::Decode(const std::uint8_t* data, int count) {
  const auto b = RecordBytes<kLength>(data, count);
  TRecordKOB50 r;

  // Decode clamps the floor, so byte 0xC8 (200) loads as 63 and is written back as 63.
  r.Floor = std::min<int>(b[0], kMaxFloor);
  // Byte 0x25 gives door 1 here, KOB-M from bit 2 below and mode 2 from the high nibble.
  r.Door = (b[1] & 0x03) == kNoDoor ? -1 : b[1] & 0x03;
  r.KobM = (b[1] & 0x04) != 0;
  const int mode = b[1] >> 4;
  // Nibbles 0 and 6-15 both load as mode 0, "Standard". Decode never yields the typed-text -1.
  r.Mode = mode >= 1 && mode < kModeCount ? mode : 0;
  r.Bus = InRange(b[2], 7);
  // A letter nibble of 8-15 names no item and loads as -1.
  r.Letter = InRange(b[3] & 0x0F, 7);
  // A right letter past "H" names no item: the unit loads as a single one, as it is written.
  const int right = b[3] >> 4;
  r.IsDouble = right >= 1 && right <= 7;
  r.RightLetter = r.IsDouble ? right : -1;

  // Values 0 and 4-7 of bits 0-2 load as "none".
  r.Blinking = CodeOf(kBlinkingCodes, b[4] & 0x07);
  r.PyrOutputs = (b[4] & 0x08) != 0;
  r.DirectionalGong = (b[4] & 0x10) != 0;
  // The values 2-5 and 7 of bits 5-7 load as "none".
  r.Pin19 = CodeOf(kPin19Codes, b[4] >> 5);

  // Bits 0 and 5 of byte 5 are not read. Encode always sets bit 0 and takes bit 5 from input pin
  // 18.
  r.Selective = (b[5] & 0x02) != 0;
  r.ArrowsByIndicator = (b[5] & 0x04) != 0;
  r.ArrowsShowDeparture = (b[5] & 0x08) != 0;
  r.LampMode = (b[5] & 0x10) != 0;
  r.BusyOutOfService = (b[5] & 0x40) != 0;
  r.Disabled = (b[5] & 0x80) != 0;

  // Listed in TKob50Output order: pin 0 is byte 11's low nibble, pin 7 byte 8's high, pin 14 byte
  // 8's low, pin 21 byte 11's high.
  const int codes[kob50OutputCount] = {b[11] & 0x0F, b[8] >> 4, b[8] & 0x0F, b[11] >> 4};
  for (int i = 0; i < kob50OutputCount; ++i) {
    const auto output = static_cast<TKob50Output>(i);
    TKob50OutputPin& pin = r.Outputs[i];
    pin.Code = CodeOf(Kob50OutputCodes(output), codes[i]);
    const std::uint8_t p = b[kOutputParameterBytes[i]];
    // The code must be stored first, because Group reads it back from Outputs to choose how the
    // parameter byte splits.
    switch (r.Group(output)) {
      case TKob50Group::Penthouse:
        pin.PenthouseFloor = p & kFloorMask;
        // The top two bits hold the door; 3 loads as "none" (-1).
        pin.PenthouseDoor = (p >> 6) == kNoDoor ? -1 : p >> 6;
        break;
      case TKob50Group::Bank:
        pin.BankGroup = p & 0x1F;
        // Decoded directions are always 0 or 1. The -1 start value comes only from a cleared pin.
        pin.BankDirection = (p >> 5) & 1;
        break;
      case TKob50Group::Selective:
        pin.SelectiveBus = p & 0x07;
        pin.SelectiveDirection = (p >> 3) & 1;
        break;
      case TKob50Group::FloorSelection:
        pin.Floor = p & kFloorMask;
        break;
      default:
        break;
    }
  }
  // The variant locks the lists of pins 7 and 0.
  r.Outputs[kob50Pin7].Enabled = !r.KobM;
  r.Outputs[kob50Pin0].Enabled = !r.KobM;

  for (int i = 0; i < kob50ProgramCount; ++i) {
    const auto program = static_cast<TKob50Program>(i);
    // Programs that are not shown keep -1 for function and side.
    if (!r.ProgramShown(program)) continue;
    const std::uint8_t p = b[kProgramBytes[i]];
    // Bits 0-6 can hold 0-127. Values 32 and above load as "none".
    r.Programs[i].Function = InRange(p & 0x7F, kKob50ProgramFunctionCount - 1);
    // A single unit has the left side only.
    r.Programs[i].Side = r.IsDouble ? p >> 7 : 0;
  }

  for (int i = 0; i < 3; ++i) {
    TKobInputPin& pin = r.Inputs[i];
    // The third argument is true for pins 13 and 18 and false for pin 12.
    pin = KobDecodeInputPin(b[kInputPinBytes[i]], b[kInputParameterBytes[i]], i > 0, kKobPinSchemeKOB50);
    pin.QpxRightShown = r.IsDouble;
    // Its box is hidden on a single unit: unchecked, so that it does not come back checked with
    // a double unit.
    if (!r.IsDouble) pin.QpxRight = false;
  }
  return r;
}

QByteArray TRecordKOB50::Encode() const {
  std::uint8_t b[kLength] = {};
  // Decode caps the floor at 63, but a field set higher is written up to 255.
  b[0] = static_cast<std::uint8_t>(std::clamp(Floor, 0, 0xFF));
  // Door -1 or any out-of-range value writes 3, "none".
  b[1] = static_cast<std::uint8_t>((Door >= 0 && Door < kNoDoor ? Door : kNoDoor) | (KobM ? 0x04 : 0) |
                                   (Mode >= 1 && Mode < kModeCount ? Mode << 4 : 0));
  b[2] = static_cast<std::uint8_t>(Bus >= 0 && Bus <= 7 ? Bus : 0);
  // The right letter is written only for a double unit with a letter 1-7. Otherwise the high
  // nibble is 0, which reads back as a single unit.
  const int right = IsDouble && RightLetter >= 1 && RightLetter <= 7 ? RightLetter : 0;
  b[3] = static_cast<std::uint8_t>((right << 4) | (Letter >= 0 && Letter <= 7 ? Letter : 0));

  b[4] = static_cast<std::uint8_t>(Written(CodeOf(kBlinkingCodes, Blinking)) | (PyrOutputs ? 0x08 : 0) |
                                   (DirectionalGong ? 0x10 : 0) | (Written(CodeOf(kPin19Codes, Pin19)) << 5));
  // Bit 0 is always set. Bit 5 follows input pin 18: it is set when that pin's Id() is above 0.
  b[5] = static_cast<std::uint8_t>(0x01 | (Selective ? 0x02 : 0) | (ArrowsByIndicator ? 0x04 : 0) |
                                   (ArrowsShowDeparture ? 0x08 : 0) | (LampMode ? 0x10 : 0) |
                                   (Inputs[2].Id() > 0 ? 0x20 : 0) | (BusyOutOfService ? 0x40 : 0) |
                                   (Disabled ? 0x80 : 0));

  // A code the pin's list does not carry, including -1, writes as 0.
  const auto code = [this](TKob50Output output) {
    return Written(CodeOf(Kob50OutputCodes(output), Outputs[output].Code));
  };
  // Pin 14 takes the low nibble and pin 7 the high nibble, the same split Decode reads.
  b[8] = static_cast<std::uint8_t>(code(kob50Pin14) | (code(kob50Pin7) << 4));
  b[11] = static_cast<std::uint8_t>(code(kob50Pin0) | (code(kob50Pin21) << 4));
  // A pin whose function has no parameter group writes 0 to its parameter byte, so leftover
  // parameter values are dropped.
  for (int i = 0; i < kob50OutputCount; ++i) {
    const TKob50OutputPin& pin = Outputs[i];
    std::uint8_t p = 0;
    switch (Group(static_cast<TKob50Output>(i))) {
      case TKob50Group::Penthouse:
        p = static_cast<std::uint8_t>((pin.PenthouseFloor & kFloorMask) |
                                      ((pin.PenthouseDoor >= 0 && pin.PenthouseDoor < kNoDoor ? pin.PenthouseDoor : 0) << 6));
        break;
      case TKob50Group::Bank:
        p = static_cast<std::uint8_t>((pin.BankGroup & 0x1F) | (pin.BankDirection == 1 ? 0x20 : 0));
        break;
      case TKob50Group::Selective:
        p = static_cast<std::uint8_t>((pin.SelectiveBus & 0x07) | (pin.SelectiveDirection == 1 ? 0x08 : 0));
        break;
      case TKob50Group::FloorSelection:
        p = static_cast<std::uint8_t>(pin.Floor & kFloorMask);
        break;
      default:
        break;
    }
    b[kOutputParameterBytes[i]] = p;
  }
  for (int i = 0; i < kob50ProgramCount; ++i) {
    // A program that is not shown leaves its byte at 0.
    if (!ProgramShown(static_cast<TKob50Program>(i))) continue;
    const TKob50ProgramOutput& program = Programs[i];
    // Function -1 writes as 0.
    const int function = program.Function >= 0 && program.Function < kKob50ProgramFunctionCount ? program.Function : 0;
    // Only Side 1 sets bit 7. Side 0 and -1 both write "Links".
    b[kProgramBytes[i]] = static_cast<std::uint8_t>(function | (program.Side == 1 ? kSideRight : 0));
  }

  for (int i = 0; i < 3; ++i) {
    // Each input pin fills two bytes: its pin byte (6, 7, 21) and its parameter byte (9, 10, 22).
    b[kInputPinBytes[i]] = KobEncodePinByte(Inputs[i], kKobPinSchemeKOB50);
    b[kInputParameterBytes[i]] = KobEncodeParameterByte(Inputs[i], kKobPinSchemeKOB50);
  }
  return QByteArray(reinterpret_cast<const char*>(b), kLength);
}

void TRecordKOB50::ApplyRules() {
  // "Richtungsgong" belongs to pin 7's gong.
  DirectionalGongEnabled = Outputs[kob50Pin7].Code == kKob50Gong;
  if (!DirectionalGongEnabled) DirectionalGong = false;

  // While it is checked pin 0 has no function, nor pin 21 of a double unit; a cleared pin takes
  // its parameters and its programmable output with it.
  const auto lock = [this](TKob50Output output, TKob50Program program, bool locked, bool free) {
    TKob50OutputPin& pin = Outputs[output];
    if (locked) {
      pin.Clear();
      Programs[program] = TKob50ProgramOutput();
      pin.Enabled = false;
    } else {
      pin.Enabled = free;
    }
  };
  // Pin 0's list stays disabled on a KOB-M even without "Richtungsgong", matching Decode.
  lock(kob50Pin0, kob50Program0, DirectionalGong, !KobM);
  // Pin 21 is locked only on a double unit with "Richtungsgong" checked. Otherwise its list is
  // always free.
  lock(kob50Pin21, kob50Program21, DirectionalGong && IsDouble, true);

  // Applied to each of the three input pins 12, 13 and 18.
  for (TKobInputPin& pin : Inputs) KobApplyRettungRule(pin);
}
