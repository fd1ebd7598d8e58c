#pragma once
// The operations on the checks of a check list, for the editor frames and the program's own pages
// alike. Items count from 0; none of the operations raises an event of the list.
#include <cstdint>

class TCheckListBox;

// Enables the list when it is disabled, removes the selection (item index -1) and unchecks every
// item.
void ClearChecks(TCheckListBox* list);
// Checks the selected item and unchecks all others (none checked when nothing is selected): makes
// a list single-choice after a click.
void CheckOnlySelected(TCheckListBox* list);
// Unchecks every item but the selected one, which keeps its state (so a click may also leave no
// item checked).
void UncheckOthers(TCheckListBox* list);
// Single choice after a user's toggle: every item is checked exactly when it is the current item,
// so a click always leaves the clicked item checked, a second click on a checked item included.
void KeepCurrentChecked(TCheckListBox* list);
// Checks exactly the item at `index`; none for an index outside the list.
void CheckIndex(TCheckListBox* list, int index);
// CheckIndex; an item that exists also becomes the current item.
void CheckOnly(TCheckListBox* list, int index);
// Index of the first checked item; the item count when none is checked (0 for an empty list).
int FirstCheckedIndex(const TCheckListBox* list);
// Index of the first checked item; -1 when none is checked.
int CheckedIndex(const TCheckListBox* list);
bool IsItem0Checked(const TCheckListBox* list);

// Bit i set when item i is checked, for items 0 to 31.
std::uint32_t ChecksToBits(const TCheckListBox* list);
// Item i checked exactly when bit i is set (items 0 to 31).
void BitsToChecks(TCheckListBox* list, std::uint32_t value);
// The sum of 2 to the power i over the checked items i: ChecksToBits for up to 31 items.
int ChecksToMask(const TCheckListBox* list);

// The number stored with the first checked item (its code), or `defaultValue` when none is checked.
int CheckedObject(const TCheckListBox* list, int defaultValue);
// Item i checked exactly when its code equals `value`.
void CheckByObject(TCheckListBox* list, int value);

// Letter items: the first character of an item's text minus "A" is its letter, "A" to "H" giving 0
// to 7 whatever the order of the items.
// For every checked item, the bit of its letter.
std::uint8_t ChecksToLetterBits(const TCheckListBox* list);
// The first eight items: checked exactly when the bit of their letter is set.
void LetterBitsToChecks(TCheckListBox* list, std::uint8_t value);
// Checks exactly the items, from position `from` on, whose letter is `letter` (0 "A" to 7 "H");
// any other value checks none.
void CheckLetter(TCheckListBox* list, int letter, int from = 0);
// The letter of the first checked item from position `from` on; -1 when none is checked or its
// text is no letter A to H.
int FirstCheckedLetter(const TCheckListBox* list, int from = 0);

// Checks exactly the items whose text is the number `value` (none for a negative value).
void CheckNumber(TCheckListBox* list, int value);
// The number that the text of the first checked item is; -1 when none is checked or its text is no
// number.
int FirstCheckedNumber(const TCheckListBox* list);
