// Building blocks of the editor frames.
#include "FrameControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

namespace {
// Room for a check box and a letter in one column of a list.
constexpr int kLetterColumnWidth = 46;
// One item for each lift-control letter, A to H, in NewQpxLetterList.
constexpr int kQpxLetterCount = 8;

// Each row is the font height plus 6 pixels, plus the frame on both sides and 4 pixels. For a font
// height of 13, a frame of 1 and 3 rows: 3 * 19 + 2 + 4 = 63.
int ListHeight(const TCheckListBox* list, int rows) {
  return rows * (list->fontMetrics().height() + 6) + 2 * list->frameWidth() + 4;
}
}  // namespace

// Each name is looked up first as a group box, then as a label, then as a button, anywhere below
// `root`. A name that matches none of them is skipped silently.
void SetCaptions(QWidget* root, std::span<const TCaptionText> captions, int languageId, const QString& prefix) {
  if (languageId != 0 && languageId != 1) return;
  for (const TCaptionText& caption : captions) {
    const QString name = prefix + QString::fromLatin1(caption.Name);
    // The texts are taken as UTF-8, so umlauts such as the one in "Tür" survive.
    const QString text = QString::fromUtf8(languageId == 0 ? caption.German : caption.English);
    if (auto* box = root->findChild<QGroupBox*>(name)) box->setTitle(text);
    else if (auto* label = root->findChild<QLabel*>(name)) label->setText(text);
    else if (auto* button = root->findChild<QAbstractButton*>(name)) button->setText(text);
  }
}

// The initializer list lives until this call returns, so the span over it stays valid for the
// forwarded call.
void SetCaptions(QWidget* root, std::initializer_list<TCaptionText> captions, int languageId, const QString& prefix) {
  SetCaptions(root, std::span<const TCaptionText>(captions.begin(), captions.size()), languageId, prefix);
}

// A name with no check list below `root` is skipped. The new items get AddItem's default code.
void RefillLists(QWidget* root, std::initializer_list<TListTexts> lists, int languageId) {
  if (languageId != 0 && languageId != 1) return;
  for (const TListTexts& texts : lists) {
    auto* list = root->findChild<TCheckListBox*>(QString::fromLatin1(texts.Name));
    if (!list) continue;
    // Without the Clear, the new language's items would follow the old ones.
    list->Clear();
    for (const char* text : languageId == 0 ? texts.German : texts.English) list->AddItem(QString::fromUtf8(text));
  }
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QGroupBox* NewGroup(QWidget* parent, const QString& name, const QString& title) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  return box;
}

QCheckBox* NewCheckBox(QWidget* parent, const QString& name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

// SetColumns runs after the items are added, and also for the default of 0 columns.
TCheckListBox* NewList(QWidget* parent, const QString& name, const QStringList& items, int columns, bool coded) {
  auto* list = new TCheckListBox(parent);
  list->setObjectName(name);
  for (int i = 0; i < items.size(); ++i) list->AddItem(items[i], coded ? i : 0);
  list->SetColumns(columns);
  return list;
}

// Appends only; items already in the list stay.
void AddItems(TCheckListBox* list, std::span<const char* const> texts) {
  for (const char* text : texts) list->AddItem(QString::fromUtf8(text));
}

TCheckListBox* NewCheckList(QWidget* parent, const QString& name, const QStringList& items, int columns) {
  // Rows rounded up: 8 items in 4 columns give (8 + 3) / 4 = 2 rows, and 3 items in 3 columns give
  // 1.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / qMax(columns, 1);
  // The rows overload sets the fixed height from ListHeight and turns both scroll bars off. Only a
  // list of several columns overrides that height below.
  auto* list = NewCheckList(parent, name, rows);
  for (const QString& item : items) list->AddItem(item);
  if (columns > 1) {
    list->SetColumns(columns);
    // kLetterColumnWidth per column: 4 columns give 184 pixels plus the frame on both sides.
    list->setFixedWidth(columns * kLetterColumnWidth + 2 * list->frameWidth());
    // The items wrap into the next column where the height ends: room for `rows` rows, not more.
    const int rowHeight = list->sizeHintForRow(0);
    // Half a row of slack keeps the height under one more full row. With rows 18 pixels high, 2
    // rows and a frame of 1: 36 + 9 + 2 = 47, so the third item of a column wraps.
    list->setFixedHeight(rows * rowHeight + rowHeight / 2 + 2 * list->frameWidth());
  }
  return list;
}

// The height is fixed before any item exists, so a later fill does not change it.
TCheckListBox* NewCheckList(QWidget* parent, const QString& name, int rows) {
  TCheckListBox* list = NewList(parent, name);
  list->setFixedHeight(ListHeight(list, rows));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

// The range is set before the position, so the position 0 lies inside it.
TUpDown* NewUpDown(QWidget* parent, const QString& name, const QString& editName, int max, QLineEdit** edit) {
  auto* upDown = new TUpDown(parent);
  upDown->setObjectName(name);
  upDown->SetMin(0);
  upDown->SetMax(max);
  upDown->SetPosition(0);
  // The edit is the up-down's first QLineEdit child. When there is none, no name is set and `edit`
  // receives null.
  auto* own = upDown->findChild<QLineEdit*>();
  if (own) own->setObjectName(editName);
  if (edit) *edit = own;
  return upDown;
}

QComboBox* NewCombo(QWidget* parent, const QString& name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  return combo;
}

QComboBox* NewEditableCombo(QWidget* parent, const QString& name) {
  QComboBox* combo = NewCombo(parent, name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // NoInsert keeps typed text out of the item list, so item indices keep matching the list the
  // frame filled.
  combo->setFocusPolicy(Qt::StrongFocus);  // a turn of the wheel does not take the focus
  return combo;
}

void RefillCombo(QComboBox* combo, const QStringList& items, int chosen) {
  // The blocker keeps clear, addItems and setCurrentIndex from emitting signals, so connected
  // handlers do not encode a half-filled combo. Signals resume when the blocker leaves scope.
  const QSignalBlocker blocker(combo);
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(chosen);
}

QStringList BusNumberTexts() {
  // Interleaved so that a four-column list filled down each column of two reads 0 1 2 3 across the
  // first row: the first column holds 0 and 4.
  return {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("5"),
          QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("7")};
}

QStringList KobLetterTexts() {
  // Same interleaving as BusNumberTexts: the first column holds A and E.
  return {QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("B"), QStringLiteral("F"),
          QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("H")};
}

int ChosenComboItem(const QComboBox* combo) {
  const int index = combo->currentIndex();
  if (index < 0) return -1;
  // Typed text that differs from the item at the current index counts as no choice. Item "12"
  // chosen, then edited to "123", gives -1.
  if (combo->isEditable() && combo->currentText() != combo->itemText(index)) return -1;
  return index;
}

TCheckListBox* NewQpxLetterList(QWidget* parent) {
  auto* list = new TCheckListBox(parent);
  list->setObjectName(QStringLiteral("clbQpx"));
  // Letter i is 'A' + i: 0 gives "A", 7 gives "H". Unlike KobLetterTexts, the items are in
  // alphabetical order.
  for (int i = 0; i < kQpxLetterCount; ++i) list->AddItem(QString(QChar(u'A' + i)));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // No fixed height is set here, unlike the lists of NewCheckList.
  list->SetColumns(4);
  list->SetChecked(0, true);
  return list;
}

// ---------------------------------------------------------------------------------------------
TFloorDoorLetter::TFloorDoorLetter(QWidget* parent) {
  // All controls are children of `parent` and are not laid out here. They start with the German
  // texts, and SetLanguageId switches them.
  lblFloor = NewLabel(parent, QStringLiteral("lblFloor"), QStringLiteral("Etage:"));
  // The up-down's own edit is returned into edEtageNr.
  udEtageNr = NewUpDown(parent, QStringLiteral("udEtageNr"), QStringLiteral("edEtageNr"), kMaxFloor, &edEtageNr);
  lblDoor = NewLabel(parent, "lblDoor", QStringLiteral("Tür:"));
  clbDoor = NewCheckList(parent, "clbDoor", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 3);
  // "QPX:" is the same in both languages; SetLanguageId leaves this label alone.
  lblQPX = NewLabel(parent, "lblQPX", QStringLiteral("QPX:"));
  // 8 letters in 4 columns give 2 rows.
  clbQpx = NewCheckList(parent, "clbQpx", KobLetterTexts(), 4);
}

void TFloorDoorLetter::Show(int floor, int door, int letter) {
  udEtageNr->SetPosition(floor);
  CheckLetter(clbDoor, door);
  CheckLetter(clbQpx, letter);
}

int TFloorDoorLetter::Floor() const { return udEtageNr->Position(); }

// The door list is read with CheckedIndex, while the interleaved letter list below is read with
// FirstCheckedLetter.
int TFloorDoorLetter::Door() const { return CheckedIndex(clbDoor); }

int TFloorDoorLetter::Letter() const { return FirstCheckedLetter(clbQpx); }

void TFloorDoorLetter::SetLanguageId(int languageId) {
  // Any identifier other than 0 or 1 leaves both label texts as they are.
  if (languageId != 0 && languageId != 1) return;
  const bool german = languageId == 0;
  lblFloor->setText(german ? QStringLiteral("Etage:") : QStringLiteral("Floor:"));
  lblDoor->setText(german ? QStringLiteral("Tür:") : QStringLiteral("Door:"));
}
