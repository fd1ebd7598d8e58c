// The option lists of a KOB frame's display part as a table.
#include "kob/KobOptionItems.h"

#include <cstring>

#include "widgets/CheckListBox.h"

namespace {
// Rows from 33 on are ignored everywhere in this file because TKobOptionChecks has only 32 bits,
// and shifting it by 32 or more would be undefined.
constexpr std::size_t kMaxRows = 32;

// A row's byte must lie in 0 to length - 1. A negative Byte, or one at or past the record's end,
// fails.
bool InRecord(const TKobOptionItem& row, int length) { return row.Byte >= 0 && row.Byte < length; }

TCheckListBox* ListOf(const TKobOptionItem& row, const QWidget* frame) {
  return row.List ? frame->findChild<TCheckListBox*>(QString::fromLatin1(row.List)) : nullptr;
}
}  // namespace

// A row without a list is skipped, so its bit stays 0. A null record, or a byte outside it, reads
// as 0, which checks every row whose Value is 0. For example, Mask 0x03 and Value 0x02 on byte
// 0x06 give 0x06 & 0x03 == 0x02, so the row is checked.
TKobOptionChecks KobDecodeOptions(std::span<const TKobOptionItem> rows, const std::uint8_t* record, int length) {
  TKobOptionChecks checks = 0;
  for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i) {
    const TKobOptionItem& row = rows[i];
    if (!row.List) continue;
    const std::uint8_t byte = record && InRecord(row, length) ? record[row.Byte] : 0;
    if ((byte & row.Mask) == row.Value) checks |= TKobOptionChecks(1) << i;
  }
  return checks;
}

// Values are only ORed in and bits are never cleared, so any bit already set in the record stays
// set. Rows whose byte lies outside the record are skipped.
void KobEncodeOptions(std::span<const TKobOptionItem> rows, TKobOptionChecks checks, std::uint8_t* record, int length) {
  for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i) {
    const TKobOptionItem& row = rows[i];
    if (!InRecord(row, length)) continue;
    // A value never spills out of its field.
    if (!row.List || (checks >> i) & 1u) record[row.Byte] |= static_cast<std::uint8_t>(row.Value & row.Mask);
  }
}

// The list is matched by its name's text, not by its pointer. The first row with that list and
// item decides.
bool KobOptionChecked(std::span<const TKobOptionItem> rows, TKobOptionChecks checks, const char* list, int item) {
  for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i)
    if (rows[i].List && list && std::strcmp(rows[i].List, list) == 0 && rows[i].Item == item) return (checks >> i) & 1u;
  return false;
}

// ListOf gives null for a row without a list or a list the frame lacks, so such rows are passed
// over.
void KobShowOptions(std::span<const TKobOptionItem> rows, TKobOptionChecks checks, QWidget* frame) {
  for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i)
    if (TCheckListBox* list = ListOf(rows[i], frame)) list->SetChecked(rows[i].Item, (checks >> i) & 1u);
}

TKobOptionChecks KobReadOptions(std::span<const TKobOptionItem> rows, const QWidget* frame) {
  TKobOptionChecks checks = 0;
  for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i) {
    const TCheckListBox* list = ListOf(rows[i], frame);
    if (list && list->Checked(rows[i].Item)) checks |= TKobOptionChecks(1) << i;
  }
  return checks;
}
