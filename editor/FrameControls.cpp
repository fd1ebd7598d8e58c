// Building blocks of the smaller editor frames.
#include "FrameControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "kob/KobInputPin.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

namespace {
// Room for a check box and a letter in one column of a list.
constexpr int kLetterColumnWidth = 46;
constexpr int kQpxLetterCount = 8;

int ListHeight(const TCheckListBox* list, int rows) {
  return rows * (list->fontMetrics().height() + 6) + 2 * list->frameWidth() + 4;
}
}  // namespace

void SetCaptions(QWidget* root, std::initializer_list<TCaptionText> captions, int languageId) {
  if (languageId != 0 && languageId != 1) return;
  for (const TCaptionText& caption : captions) {
    const QString name = QString::fromLatin1(caption.Name);
    const QString text = QString::fromUtf8(languageId == 0 ? caption.German : caption.English);
    if (auto* box = root->findChild<QGroupBox*>(name)) box->setTitle(text);
    else if (auto* label = root->findChild<QLabel*>(name)) label->setText(text);
    else if (auto* button = root->findChild<QAbstractButton*>(name)) button->setText(text);
  }
}

void RefillLists(QWidget* root, std::initializer_list<TListTexts> lists, int languageId) {
  if (languageId != 0 && languageId != 1) return;
  for (const TListTexts& texts : lists) {
    auto* list = root->findChild<TCheckListBox*>(QString::fromLatin1(texts.Name));
    if (!list) continue;
    list->Clear();
    for (const char* text : languageId == 0 ? texts.German : texts.English) list->AddItem(QString::fromUtf8(text));
  }
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

TCheckListBox* NewCheckList(QWidget* parent, const char* name, const QStringList& items, int columns) {
  const int rows = (static_cast<int>(items.size()) + columns - 1) / qMax(columns, 1);
  auto* list = NewCheckList(parent, name, rows);
  for (const QString& item : items) list->AddItem(item);
  if (columns > 1) {
    list->SetColumns(columns);
    list->setFixedWidth(columns * kLetterColumnWidth + 2 * list->frameWidth());
    // The items wrap into the next column where the height ends: room for `rows` rows, not more.
    const int rowHeight = list->sizeHintForRow(0);
    list->setFixedHeight(rows * rowHeight + rowHeight / 2 + 2 * list->frameWidth());
  }
  return list;
}

TCheckListBox* NewCheckList(QWidget* parent, const char* name, int rows) {
  auto* list = new TCheckListBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setFixedHeight(ListHeight(list, rows));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

QComboBox* NewEditableCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setFocusPolicy(Qt::StrongFocus);  // a turn of the wheel does not take the focus
  return combo;
}

void RefillCombo(QComboBox* combo, const QStringList& items) {
  const QSignalBlocker blocker(combo);
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(-1);
}

TCheckListBox* NewQpxLetterList(QWidget* parent) {
  auto* list = new TCheckListBox(parent);
  list->setObjectName(QStringLiteral("clbQpx"));
  for (int i = 0; i < kQpxLetterCount; ++i) list->AddItem(QString(QChar(u'A' + i)));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->SetColumns(4);
  list->SetChecked(0, true);
  return list;
}

// ---------------------------------------------------------------------------------------------
TFloorDoorLetter::TFloorDoorLetter(QWidget* parent) {
  lblFloor = NewLabel(parent, "lblFloor", QStringLiteral("Etage:"));
  udEtageNr = new TUpDown(parent);
  udEtageNr->setObjectName(QStringLiteral("udEtageNr"));
  udEtageNr->SetMin(0);
  udEtageNr->SetMax(kMaxFloor);
  udEtageNr->SetPosition(0);
  edEtageNr = udEtageNr->findChild<QLineEdit*>();
  if (edEtageNr) edEtageNr->setObjectName(QStringLiteral("edEtageNr"));
  lblDoor = NewLabel(parent, "lblDoor", QStringLiteral("Tür:"));
  clbDoor = NewCheckList(parent, "clbDoor", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 3);
  lblQPX = NewLabel(parent, "lblQPX", QStringLiteral("QPX:"));
  clbQpx = NewCheckList(parent, "clbQpx", KobLetterTexts(), 4);
}

void TFloorDoorLetter::Show(int floor, int door, int letter) {
  udEtageNr->SetPosition(floor);
  CheckLetter(clbDoor, door);
  CheckLetter(clbQpx, letter);
}

int TFloorDoorLetter::Floor() const { return udEtageNr->Position(); }

int TFloorDoorLetter::Door() const { return CheckedIndex(clbDoor); }

int TFloorDoorLetter::Letter() const { return FirstCheckedLetter(clbQpx); }

void TFloorDoorLetter::SetLanguageId(int languageId) {
  if (languageId != 0 && languageId != 1) return;
  const bool german = languageId == 0;
  lblFloor->setText(german ? QStringLiteral("Etage:") : QStringLiteral("Floor:"));
  lblDoor->setText(german ? QStringLiteral("Tür:") : QStringLiteral("Door:"));
}
