// The records of the KOB frames with display options, input pins and multi-purpose pins.
#include "kob/Kob3xRecord.h"

#include <algorithm>

#include "RecordBytes.h"

namespace {
// Whether the takeover holds a multi-purpose pin.
bool Taken(const TKob3xTable& table, int pinNumber) {
  const TKobPinTakeover& t = table.Takeover;
  // A takeover with no list holds no pin; otherwise the pin number must be in its list.
  return t.List && std::find(t.Pins.begin(), t.Pins.end(), pinNumber) != t.Pins.end();
}

std::uint8_t At(const std::vector<std::uint8_t>& b, int index) {
  // An index outside the buffer reads as 0, so a spec that points past the record decodes as
  // zeros.
  return index >= 0 && index < static_cast<int>(b.size()) ? b[index] : 0;
}
}  // namespace

TKob3xRecord TKob3xRecord::Decode(const TKob3xTable& table, const std::uint8_t* data, int count) {
  // The buffer is never shorter than the header, even when the table's length is smaller.
  const std::vector<std::uint8_t> b = RecordBytes(data, count, std::max(table.Length, TKobHeader::kLength));
  TKob3xRecord r;
  r.Header = TKobHeader::Decode(b.data(), static_cast<int>(b.size()));
  r.Options = KobDecodeOptions(table.Options, b.data(), static_cast<int>(b.size()));
  r.Inputs = KobDecodeInputPins(*table.InputPins, b.data(), static_cast<int>(b.size()));
  // Decided from the options just decoded, before the multi-purpose pins are read.
  const bool takeover = r.TakeoverChecked(table);
  r.Multi.reserve(table.MultiPins.size());
  for (const TKobMultiPinSpec& spec : table.MultiPins) {
    // A taken pin ignores its stored bytes; it decodes as code 0 with parameter 0 and is locked.
    if (takeover && Taken(table, spec.Number)) {
      TKobMultiPin pin = KobDecodeMultiPin(0, 0, table.MultiFrame);
      pin.Locked = true;
      r.Multi.push_back(pin);
      continue;
    }
    // Shifts the code down to the low bits; for example, shift 4 turns byte 0x5A into 0x05. No
    // mask is applied here.
    const auto code = static_cast<std::uint8_t>(At(b, spec.CodeByte) >> spec.CodeShift);
    r.Multi.push_back(KobDecodeMultiPin(code, At(b, spec.ParameterByte), table.MultiFrame));
  }
  return r;
}

bool TKob3xRecord::TakeoverChecked(const TKob3xTable& table) const {
  return table.Takeover.List && KobOptionChecked(table.Options, Options, table.Takeover.List, table.Takeover.Item);
}

void TKob3xRecord::ApplyTakeover(const TKob3xTable& table) {
  if (!table.Takeover.List) return;
  // Unchecking unlocks the taken pins but leaves their code as it is; checking sets the code to 0
  // and locks them.
  const bool takeover = TakeoverChecked(table);
  for (std::size_t i = 0; i < Multi.size() && i < table.MultiPins.size(); ++i) {
    if (!Taken(table, table.MultiPins[i].Number)) continue;
    Multi[i].Locked = takeover;
    if (takeover) Multi[i].Code = 0;
  }
}

bool TKob3xRecord::ApplyEncodeRules() {
  for (TKobInputPin& pin : Inputs) KobApplyRettungRule(pin);
  bool cleared = false;
  // The call comes before ||, so every pin's rule runs even after one has already cleared.
  for (TKobMultiPin& pin : Multi) cleared = KobApplyMultiPinRettungRule(pin) || cleared;
  return cleared;
}

QByteArray TKob3xRecord::Encode(const TKob3xTable& table) const {
  // The buffer is zeroed and at least as long as the header, the same floor that Decode uses.
  std::vector<std::uint8_t> b(static_cast<std::size_t>(std::max(table.Length, TKobHeader::kLength)), 0);
  const int length = static_cast<int>(b.size());
  const QByteArray header = Header.Encode();
  for (int i = 0; i < TKobHeader::kLength; ++i) b[i] = static_cast<std::uint8_t>(header[i]);
  KobEncodeOptions(table.Options, Options, b.data(), length);
  // Never writes into the header bytes or past the record, and ORs so that fields sharing a byte
  // are kept.
  const auto put = [&](int index, std::uint8_t value) {
    if (index >= TKobHeader::kLength && index < length) b[index] |= value;
  };
  KobEncodeInputPins(*table.InputPins, Inputs, b.data(), length);
  const bool takeover = TakeoverChecked(table);
  for (std::size_t i = 0; i < Multi.size() && i < table.MultiPins.size(); ++i) {
    const TKobMultiPinSpec& spec = table.MultiPins[i];
    if (takeover && Taken(table, spec.Number)) continue;  // code 0, parameter 0
    // Shifts the code back into its place; the cast keeps only the low eight bits.
    put(spec.CodeByte, static_cast<std::uint8_t>(KobEncodeMultiPinCode(Multi[i]) << spec.CodeShift));
    put(spec.ParameterByte, KobEncodeMultiPinParameter(Multi[i]));
  }
  return QByteArray(reinterpret_cast<const char*>(b.data()), length);
}
