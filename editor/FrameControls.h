#pragma once
// Building blocks of the editor frames: named labels, group boxes, check lists, up-downs, check
// boxes and combo boxes; captions and list items per language by objectName; the QPX letter list of
// the pin editors (KOW03, DUV02); and the floor, door and lift-control letter controls that the
// PYR01 and HEV66 editors share.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class TCheckListBox;
class TUpDown;

// A caption that changes with the language: a label's text, a group box's title or a button's text.
struct TCaptionText {
  const char* Name;
  const char* German;
  const char* English;
};

// The items of a check list in both languages.
struct TListTexts {
  const char* Name;
  std::initializer_list<const char*> German;
  std::initializer_list<const char*> English;
};

// Sets the captions of the named children of `root` (each name after `prefix`) for language 0
// (German) or 1 (English); any other language sets nothing.
void SetCaptions(QWidget* root, std::span<const TCaptionText> captions, int languageId,
                 const QString& prefix = QString());
void SetCaptions(QWidget* root, std::initializer_list<TCaptionText> captions, int languageId,
                 const QString& prefix = QString());
// Clears the named check lists of `root` and fills them for language 0 or 1 (their checks are
// lost); any other language leaves them as they are.
void RefillLists(QWidget* root, std::initializer_list<TListTexts> lists, int languageId);

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text);
QGroupBox* NewGroup(QWidget* parent, const QString& name, const QString& title);
QCheckBox* NewCheckBox(QWidget* parent, const QString& name, const QString& text);
// A check list of `items`, each with the code 0 (or its position when `coded`), in `columns`
// columns (0 or 1: one column).
TCheckListBox* NewList(QWidget* parent, const QString& name, const QStringList& items = {}, int columns = 0,
                       bool coded = false);
// Appends the items (UTF-8 texts) to a list.
void AddItems(TCheckListBox* list, std::span<const char* const> texts);
// A check list of `items` in `columns` columns, as high as its rows need, without scroll bars.
TCheckListBox* NewCheckList(QWidget* parent, const QString& name, const QStringList& items, int columns = 1);
// An empty check list of `rows` rows without scroll bars, filled later by RefillLists.
TCheckListBox* NewCheckList(QWidget* parent, const QString& name, int rows);
// An up-down from 0 to `max` at 0; its own read-only edit is named `editName` and, when asked for,
// returned in `edit`.
TUpDown* NewUpDown(QWidget* parent, const QString& name, const QString& editName, int max, QLineEdit** edit = nullptr);
QComboBox* NewCombo(QWidget* parent, const QString& name);
// A combo box that takes typed text as well as a choice from its list; typed text adds no item.
QComboBox* NewEditableCombo(QWidget* parent, const QString& name);
// Empties a combo and fills it with the items; the item `chosen` is chosen (none for -1). Raises
// nothing.
void RefillCombo(QComboBox* combo, const QStringList& items, int chosen = -1);
// The items of a bus number list of four columns of two: its rows read 0 1 2 3 and 4 5 6 7.
QStringList BusNumberTexts();
// The items of a lift-control letter list of four columns of two: its rows read A B C D and E F G H.
QStringList KobLetterTexts();
// The chosen item of a combo box; -1 when none is chosen or the text was typed.
int ChosenComboItem(const QComboBox* combo);
// The list "clbQpx" of the lift-control letters A to H in four columns, without scroll bars, with
// "A" checked (what an encode gives before any load); the frame places it.
TCheckListBox* NewQpxLetterList(QWidget* parent);

// The floor number (0 to 63), the door (A to C) and the lift-control letter (A to H) of a module,
// with their labels; the frame lays them out and connects their signals.
class TFloorDoorLetter {
 public:
  static constexpr int kMaxFloor = 63;

  explicit TFloorDoorLetter(QWidget* parent);

  // Shows the values: the floor as the up-down position (above 63: 63), the door and the letter as
  // the one checked item (none for values outside the lists).
  void Show(int floor, int door, int letter);
  int Floor() const;
  // The index of the first checked door; -1 when none is checked.
  int Door() const;
  // The first checked letter (0 "A" to 7 "H"); -1 when none is checked.
  int Letter() const;
  // "Etage:"/"Floor:" and "Tür:"/"Door:" for 0 and 1.
  void SetLanguageId(int languageId);

  QLabel* lblFloor = nullptr;
  TUpDown* udEtageNr = nullptr;
  QLineEdit* edEtageNr = nullptr;  // the up-down's own read-only edit
  QLabel* lblDoor = nullptr;
  TCheckListBox* clbDoor = nullptr;
  QLabel* lblQPX = nullptr;
  TCheckListBox* clbQpx = nullptr;  // columns read A B C D and E F G H
};
