#pragma once
// One pin as a plain value, apart from the widgets: which function it shows and what each control
// of the function's panel holds, decoded from and encoded into the pin's code, P and X by the rows
// of the pin-function table (PinFunctions.h).
#include <array>
#include <cstdint>

#include "pins/PinFunctions.h"

// The three bytes of a pin.
struct TPinBytes {
  std::uint8_t Code = kNoFunctionCode;
  std::uint8_t P = 0;
  std::uint8_t X = 0;
  bool operator==(const TPinBytes&) const = default;
};

// A control without a value: a combo box or single-choice list with nothing chosen.
constexpr int kNoPinValue = -1;

// A pin as its controls hold it.
struct TPinState {
  // The function whose panel is shown, as its list position 0 to 73; -1 for a loaded code that
  // names no function (kept as Loaded).
  int Position = kNoFunctionPosition;
  // The bytes the panel was built from: the loaded ones, or the function's code with P and X 0 when
  // the user chose it. A control without a value writes its field's bits from here, so a stored
  // value outside the control's items survives an edit of the other controls.
  TPinBytes Loaded;
  // Per control of the function's panel, in table order: the up-down's position, the checked or
  // chosen item's index, the set of checked items (bit i: item i), the check box (0 or 1);
  // kNoPinValue where nothing is chosen.
  std::array<int, kMaxPinFields> Values{};

  bool operator==(const TPinState&) const = default;
};

// The number of items of a list control (its list, or the up-down's range).
int PinItemCount(TPinList list);

// A pin as a load shows it. A code that names no function is kept (TUnknownPinCode::KeepRaw) or
// becomes "keine Funktion" (NoFunction). Values beyond a control's items leave it without a value.
TPinState DecodePin(const TPinProfile& profile, TPinBytes bytes);
// A pin after the user chose the function at a list position 0 to 73: every value zero (floor 0,
// the first item of every single-choice list and combo box, nothing of a set, boxes unchecked).
TPinState ChoosePin(const TPinProfile& profile, int position);
// The pin's bytes: the function's code and its fields; bits outside every field are 0, a code that
// names no function is written back as loaded.
TPinBytes EncodePin(const TPinProfile& profile, const TPinState& state);
