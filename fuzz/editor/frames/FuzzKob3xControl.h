#pragma once
// The body of the fuzz targets of the KOP30 and KOP31 editors: loads arbitrary module data of any
// length into the editor of a type code through the control, as the program does (Editor_Activate,
// then Editor_InitializeDataBin with exactly the bytes given), and then encodes again. The control
// must not crash nor read past the bytes; each load reports at most once, and the frame always
// holds the record that the frame's record codec gives, followed by exactly the bytes past the
// record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/frames/FuzzControl.h"
#include "kob/FrameKOB3x.h"

namespace kob3x_fuzz {
using TFixture = TFuzzControl<TFrameKOB3x>;

// The control with the editor of `typeCode` shown; `frameName` is the frame's objectName.
inline TFixture& Fixture(const char* typeCode, const char* frameName) { return TFixture::Get(typeCode, frameName); }

// The record a load shows and reports. Clearing a multi-purpose pin's Phase-1 box while encoding
// acts like a click on it, so the rules of the general check handler apply once.
inline QString Expected(const TKob3xTable& table, const std::uint8_t* data, int count) {
  TKob3xRecord record = TKob3xRecord::Decode(table, data, count);
  if (record.ApplyEncodeRules()) {
    KobApplyInputPinClick(record.Inputs[0], record.Inputs[1], -1, *table.InputPins);
    record.ApplyTakeover(table);
    record.ApplyEncodeRules();
  }
  return BytesToHexString(record.Encode(table)) + TailHex(data, count, table.Length);
}

inline void Run(TFixture& f, const std::uint8_t* data, std::size_t size) {
  const TKob3xTable& table = f.Frame->Table();
  const int count = static_cast<int>(size);
  const int expectedLength = 2 * (count > table.Length ? count : table.Length);
  // The control reads the bytes as given; the buffer holds exactly `size` bytes.
  const QString loaded = f.Load(data, size, Expected(table, data, count));
  if (loaded.size() != expectedLength) abort();

  // Encoding again changes nothing and reports nothing.
  f.Frame->SetHexString(QString());
  if (f.Frame->HexString() != loaded || f.Reports.size() > 1) abort();

  // A click the general check handler takes keeps the whole record and its tail.
  f.Frame->OnClickCheck(nullptr);
  const QString clicked = f.Frame->HexString();
  if (clicked.size() != expectedLength || clicked.mid(2 * table.Length) != loaded.mid(2 * table.Length)) abort();
  if (!f.Reports.isEmpty() && f.Reports.last() != clicked) abort();

  // The click's record loaded again comes back unchanged.
  if (f.LoadBytesAgain(clicked) != clicked) abort();
}
}  // namespace kob3x_fuzz
