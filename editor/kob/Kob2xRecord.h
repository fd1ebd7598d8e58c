#pragma once
// The records of the KOB frames with a display part, input pins 12 and 13 and output pins (the
// KOP21 and KOP20 editors), apart from their widgets.
//
// The frames differ in their tables, not in code: TKob2xTable gives a frame's lists (display and
// output lists with their labels, texts and columns), the option rows of its bytes 5 and 8, its
// output lists that store a code, and the table of its input pins (TKobPinScheme: the panels,
// option bits, soft-switch lists and where the pins' parameters lie). The record codec and the
// frame (FrameKOB2x.h) walk it.
//
// The record: bytes 0-3 the KOB header, 4-10 the frame's bytes, then the module data tail.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <span>

#include "kob/FrameKOB.h"
#include "kob/KobInputPin.h"
#include "kob/KobOptionItems.h"

// An output list whose item i stands for code i + 1 and item 0 for code 0 (code 1 loads as item 0
// and is written as 0): the field `Mask` of byte `Byte`. Several checked items i >= 1 write, in
// ascending order, value := (value | i) + 1.
struct TKobOutputList {
  const char* List;    // objectName of the check list
  int Byte;
  std::uint8_t Mask;   // the field, in the low bits of the byte
  int Count;           // the items of the list
  bool Written;        // false: the field is written 0 and the list does not change the record
};

// A check list of the frame with its label.
struct TKob2xList {
  int Group;                  // 1 the display group, 3 the output group
  const char* Label;          // objectName of its label
  const char* LabelGerman;
  const char* LabelEnglish;   // the same as the German one for a caption that keeps the form's text
  const char* Name;           // objectName of the list
  std::span<const char* const> German;
  std::span<const char* const> English;
  int Columns;
  bool SingleChoice;          // a click checks exactly the clicked item
};

struct TKob2xTable {
  const char* ProgId;                       // set by CreateWithLanguage
  const char* DefaultData;                  // the default record as hex text
  const char* Prefix;                       // of the frame's own control names ("KOB21_")
  std::span<const TKob2xList> Lists;        // in the order they are shown
  std::span<const TKobOptionItem> Options;  // the rows of bytes 5 and 8
  std::span<const TKobOutputList> Outputs;
  const TKobPinScheme* InputPins;           // pins 12 and 13 with their bytes
};

struct TKob2xRecord {
  static constexpr int kLength = 11;

  TKobHeader Header;
  TKobOptionChecks Options = 0;        // bit i: the table's option row i is checked
  std::array<TKobInputPin, 2> Inputs;  // pins 12 and 13
  std::array<std::uint32_t, 4> Outputs{};  // bit i: item i of the table's output list is checked

  // Missing bytes read as 0; nothing past `count` is read. No presets are applied.
  static TKob2xRecord Decode(const TKob2xTable& table, const std::uint8_t* data, int count);
  // The kLength bytes.
  QByteArray Encode(const TKob2xTable& table) const;
};
