// The operations on the checks of a check list.
#include "widgets/CheckLists.h"

#include <QSignalBlocker>

#include "widgets/CheckListBox.h"

namespace {
// The letter of an item's text: its first character minus "A"; -1 outside A to H.
int LetterIndex(const QString& text) {
  if (text.isEmpty()) return -1;
  // A text starting with "C" gives 2; lowercase or any character outside "A" to "H" gives -1.
  const int index = text.at(0).unicode() - u'A';
  return index >= 0 && index < 8 ? index : -1;
}
}  // namespace

void ClearChecks(TCheckListBox* list) {
  // The list is enabled first, so it can be used again after it was disabled.
  if (!list->isEnabled()) list->setEnabled(true);
  list->SetItemIndex(-1);
  for (int i = 0; i < list->Count(); ++i) list->SetChecked(i, false);
}

void CheckOnlySelected(TCheckListBox* list) { CheckIndex(list, list->ItemIndex()); }

void UncheckOthers(TCheckListBox* list) {
  const int selected = list->ItemIndex();
  // With no selection (-1), every item is unchecked.
  for (int i = 0; i < list->Count(); ++i)
    if (i != selected) list->SetChecked(i, false);
}

void KeepCurrentChecked(TCheckListBox* list) { CheckIndex(list, list->currentRow()); }

void CheckIndex(TCheckListBox* list, int index) {
  // An index outside the list matches no item, so every item ends up unchecked.
  for (int i = 0; i < list->Count(); ++i) list->SetChecked(i, i == index);
}

void CheckOnly(TCheckListBox* list, int index) {
  CheckIndex(list, index);
  // Out of range, the checks are cleared but the current row stays as it was.
  if (index < 0 || index >= list->Count()) return;
  // Blocked so that moving the current row raises none of the list's signals.
  const QSignalBlocker block(list);
  list->setCurrentRow(index);
}

int FirstCheckedIndex(const TCheckListBox* list) {
  for (int i = 0; i < list->Count(); ++i)
    if (list->Checked(i)) return i;
  // When nothing is checked, the result is the item count, not -1; CheckedIndex turns it into -1.
  return list->Count();
}

int CheckedIndex(const TCheckListBox* list) {
  const int index = FirstCheckedIndex(list);
  return index < list->Count() ? index : -1;
}

bool IsItem0Checked(const TCheckListBox* list) { return list->Checked(0); }

std::uint32_t ChecksToBits(const TCheckListBox* list) {
  std::uint32_t bits = 0;
  // Items past 31 are skipped, because a 32-bit value has no bit for them.
  const int n = qMin(list->Count(), 32);
  for (int i = 0; i < n; ++i)
    if (list->Checked(i)) bits |= std::uint32_t(1) << i;
  return bits;
}

void BitsToChecks(TCheckListBox* list, std::uint32_t value) {
  const int n = qMin(list->Count(), 32);
  for (int i = 0; i < n; ++i) list->SetChecked(i, (value >> i) & 1u);
}

int ChecksToMask(const TCheckListBox* list) {
  // Items past 31 have no bit of a 32-bit mask; they add nothing.
  return static_cast<int>(ChecksToBits(list));
}

int CheckedObject(const TCheckListBox* list, int defaultValue) {
  for (int i = 0; i < list->Count(); ++i)
    if (list->Checked(i)) return list->ItemCode(i);
  return defaultValue;
}

void CheckByObject(TCheckListBox* list, int value) {
  for (int i = 0; i < list->Count(); ++i) list->SetChecked(i, list->ItemCode(i) == value);
}

std::uint8_t ChecksToLetterBits(const TCheckListBox* list) {
  std::uint8_t bits = 0;
  for (int i = 0; i < list->Count(); ++i) {
    if (!list->Checked(i)) continue;
    const int letter = LetterIndex(list->ItemText(i));
    // Two checked items with the same letter set one bit; "B" and "D" checked give 2 | 8 = 10.
    if (letter >= 0) bits |= std::uint8_t(1u << letter);
  }
  return bits;
}

void LetterBitsToChecks(TCheckListBox* list, std::uint8_t value) {
  // Only the first eight items are set, even when a later item has a letter.
  const int n = qMin(list->Count(), 8);
  for (int i = 0; i < n; ++i) {
    const int letter = LetterIndex(list->ItemText(i));
    // For example, value 5 (bits 0 and 2) checks the items starting with "A" and "C".
    list->SetChecked(i, letter >= 0 && ((value >> letter) & 1u));
  }
}

void CheckLetter(TCheckListBox* list, int letter, int from) {
  // A negative `from` starts at 0; items before `from` keep their checks.
  for (int i = qMax(from, 0); i < list->Count(); ++i)
    list->SetChecked(i, letter >= 0 && LetterIndex(list->ItemText(i)) == letter);
}

int FirstCheckedLetter(const TCheckListBox* list, int from) {
  for (int i = qMax(from, 0); i < list->Count(); ++i)
    if (list->Checked(i)) return LetterIndex(list->ItemText(i));
  return -1;
}

void CheckNumber(TCheckListBox* list, int value) {
  // The text must match exactly: an item "07" does not match 7.
  for (int i = 0; i < list->Count(); ++i) list->SetChecked(i, value >= 0 && list->ItemText(i) == QString::number(value));
}

int FirstCheckedNumber(const TCheckListBox* list) {
  for (int i = 0; i < list->Count(); ++i) {
    if (!list->Checked(i)) continue;
    bool ok = false;
    const int number = list->ItemText(i).toInt(&ok);
    // Only the first checked item is read; a text that is no number gives -1 without looking
    // further.
    return ok ? number : -1;
  }
  return -1;
}
