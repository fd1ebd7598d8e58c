// The records of the KOB frames with input pins 12 and 13 and output pins.
#include "kob/Kob2xRecord.h"

#include "RecordBytes.h"

TKob2xRecord TKob2xRecord::Decode(const TKob2xTable& table, const std::uint8_t* data, int count) {
  // A fixed kLength-byte copy, so every index below 11 can be read.
  const auto b = RecordBytes<kLength>(data, count);
  TKob2xRecord r;
  r.Header = TKobHeader::Decode(b.data(), kLength);
  r.Options = KobDecodeOptions(table.Options, b.data(), kLength);
  r.Inputs = KobDecodeInputPins(*table.InputPins, b.data(), kLength);
  for (std::size_t i = 0; i < table.Outputs.size() && i < r.Outputs.size(); ++i) {
    const TKobOutputList& out = table.Outputs[i];
    // A byte index outside the record reads as code 0. For example, mask 0x0F with byte 0x23 gives
    // code 3.
    const int code = out.Byte >= 0 && out.Byte < kLength ? b[out.Byte] & out.Mask : 0;
    // A code past the list checks nothing.
    const int item = code > 0 ? code - 1 : 0;
    if (item < out.Count && item < 32) r.Outputs[i] = std::uint32_t(1) << item;
  }
  return r;
}

QByteArray TKob2xRecord::Encode(const TKob2xTable& table) const {
  // The buffer starts at zero, so every field that is not written stays 0.
  std::uint8_t b[kLength] = {};
  const QByteArray header = Header.Encode();
  for (int i = 0; i < TKobHeader::kLength; ++i) b[i] = static_cast<std::uint8_t>(header[i]);
  KobEncodeOptions(table.Options, Options, b, kLength);
  KobEncodeInputPins(*table.InputPins, Inputs, b, kLength);
  for (std::size_t i = 0; i < table.Outputs.size() && i < Outputs.size(); ++i) {
    const TKobOutputList& out = table.Outputs[i];
    // Skips lists that are not written, and any field that would fall in the header or past the
    // record.
    if (!out.Written || out.Byte < TKobHeader::kLength || out.Byte >= kLength) continue;
    int value = 0;
    for (int item = 1; item < 32; ++item)
      if ((Outputs[i] >> item) & 1u) value = (value | item) + 1;
    // ORs the masked value in, so other fields that share the byte are kept.
    b[out.Byte] |= static_cast<std::uint8_t>(value & out.Mask);
  }
  return QByteArray(reinterpret_cast<const char*>(b), kLength);
}
