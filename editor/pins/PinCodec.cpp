// One pin as a plain value.
#include "pins/PinCodec.h"

namespace {
// The item counts of the lists; the same in both languages.
int ListCount(TPinList list) {
  static const TPinOptionLists lists = TPinOptionLists::Build(0);
  return list == TPinList::None ? 0 : static_cast<int>(lists.Items(list).size());
}

std::uint8_t& ByteOf(TPinBytes& bytes, TPinByte byte) { return byte == TPinByte::P ? bytes.P : bytes.X; }
std::uint8_t ByteOf(const TPinBytes& bytes, TPinByte byte) { return byte == TPinByte::P ? bytes.P : bytes.X; }

int FieldBits(const TPinBytes& bytes, const TPinField& field) { return (ByteOf(bytes, field.Byte) >> field.Shift) & field.Mask; }

// The value a control shows for the field's bits; kNoPinValue when it has no item for them.
int ValueOf(const TPinField& field, int bits) {
  switch (field.Control) {
    case TPinControl::UpDown:
      return bits <= field.Max ? bits : field.Max;
    case TPinControl::SingleList:
    case TPinControl::Combo: {
      const int index = bits - field.Offset;
      return index >= 0 && index < ListCount(field.Items) ? index : kNoPinValue;
    }
    case TPinControl::MaskList:
      return bits & ((1 << ListCount(field.Items)) - 1);
    case TPinControl::CheckBox:
      return bits & 1;
  }
  return kNoPinValue;
}
}  // namespace

int PinItemCount(TPinList list) { return ListCount(list); }

TPinState DecodePin(const TPinProfile& profile, TPinBytes bytes) {
  TPinState state;
  state.Position = PinPositionOfCode(bytes.Code);
  if (state.Position < 0 && profile.Unknown() == TUnknownPinCode::NoFunction) {
    state.Position = kNoFunctionPosition;
    bytes = TPinBytes{};
  }
  state.Loaded = bytes;
  const auto fields = profile.Fields(state.Position);
  for (std::size_t i = 0; i < fields.size(); ++i) state.Values[i] = ValueOf(fields[i], FieldBits(bytes, fields[i]));
  return state;
}

TPinState ChoosePin(const TPinProfile& profile, int position) {
  TPinState state;
  state.Position = position >= 0 && position < kPinFunctionCount ? position : kNoFunctionPosition;
  state.Loaded = TPinBytes{PinCodeOfPosition(state.Position), 0, 0};
  // Every value 0: the first item of every list and combo box (whose stored value is then its
  // offset), no item of a set, no box checked, floor 0.
  state.Values.fill(0);
  return state;
}

TPinBytes EncodePin(const TPinProfile& profile, const TPinState& state) {
  if (state.Position < 0 || state.Position >= kPinFunctionCount) return state.Loaded;
  TPinBytes bytes{PinCodeOfPosition(state.Position), 0, 0};
  const auto fields = profile.Fields(state.Position);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const TPinField& field = fields[i];
    const int value = state.Values[i];
    const int bits = value == kNoPinValue ? FieldBits(state.Loaded, field) : value + field.Offset;
    ByteOf(bytes, field.Byte) |= static_cast<std::uint8_t>((bits & field.Mask) << field.Shift);
  }
  return bytes;
}
