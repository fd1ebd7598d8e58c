// The common base of the KOB editor frames.
#include "kob/FrameKOB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "FrameControls.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "kob/KobInputPin.h"
#include "widgets/UpDown.h"

namespace {
constexpr std::uint8_t kModeBits[] = {0x00, 0x10, 0x20, 0x50};

// The header captions that change with the language.
constexpr TCaptionText kHeaderCaptions[] = {
    {"kob_lblFloor", "Etage:", "Floor:"},
    {"kob_lblDoor", "Tür:", "Door:"},
    {"kob_lblDouble_Left", "(Links)", "(Left)"},
    {"kob_lblDouble_Right", "(Rechts,Double)", "(Right,Double)"},
};
}  // namespace

std::uint8_t KobModeBits(int position) {
  return position >= 0 && position < 4 ? kModeBits[position] : 0;
}

int KobModePosition(std::uint8_t byte1) {
  switch (byte1 & 0xF0) {
    case 0x10: return 1;
    case 0x20: return 2;
    case 0x50: return 3;
    default: return 0;
  }
}

TKobHeader TKobHeader::Decode(const std::uint8_t* data, int count) {
  std::uint8_t b[kLength] = {0, 0, 0, 0};
  for (int i = 0; data && i < kLength && i < count; ++i) b[i] = data[i];
  TKobHeader h;
  h.Floor = b[0] > kMaxFloor ? kMaxFloor : b[0];
  h.Door = b[1] & 0x03;
  h.Mode = KobModePosition(b[1]);
  h.Bus = b[2] < 8 ? b[2] : -1;
  const int left = b[3] & 0x0F;
  const int right = b[3] >> 4;
  h.Letter = left < 8 ? left : -1;
  h.IsDouble = right >= 1;
  h.RightLetter = right >= 1 && right < 8 ? right : -1;
  return h;
}

QByteArray TKobHeader::Encode() const {
  QByteArray bytes(kLength, '\0');
  bytes[0] = static_cast<char>(Floor >= 0 && Floor <= 255 ? Floor : 0);
  const int door = Door >= 0 && Door < kNoDoor ? Door : kNoDoor;
  bytes[1] = static_cast<char>(door | KobModeBits(Mode));
  bytes[2] = static_cast<char>(Bus >= 0 && Bus < 8 ? Bus : 0);
  const int left = Letter >= 0 && Letter < 8 ? Letter : 0;
  const int right = IsDouble && RightLetter >= 1 && RightLetter < 8 ? RightLetter : 0;
  bytes[3] = static_cast<char>((right << 4) | left);
  return bytes;
}

// ---------------------------------------------------------------------------------------------
TFrameKOB::TFrameKOB(QWidget* parent) : TFrameTelvar(parent) { Build(); }

TFrameKOB::TFrameKOB(int languageId, QWidget* owner) : TFrameTelvar(languageId, owner) {
  Build();
  SetLanguageId(languageId);
}

void TFrameKOB::Build() {
  FrameLayout = new QHBoxLayout(this);
  kob_gb1 = NewGroup(this, QStringLiteral("kob_gb1"), QStringLiteral("Id :"));
  FrameLayout->addWidget(kob_gb1, 0, Qt::AlignTop);
  HeaderLayout = new QGridLayout(kob_gb1);
  QWidget* gb = kob_gb1;

  kob_lblFloor = NewLabel(gb, "kob_lblFloor", QStringLiteral("Etage:"));
  udEtageNr = NewUpDown(gb, QStringLiteral("udEtageNr"), QStringLiteral("edEtageNr"), TKobHeader::kMaxFloor, &edEtageNr);
  lbEtageText = NewLabel(gb, "lbEtageText", QStringLiteral("Text:"));
  edEtageText = new QLineEdit(QStringLiteral("EG"), gb);
  edEtageText->setObjectName(QStringLiteral("edEtageText"));

  kob_lblDoor = NewLabel(gb, "kob_lblDoor", QStringLiteral("Tür:"));
  clbDoor = NewList(gb, "clbDoor", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 3);

  Label6 = NewLabel(gb, "Label6", QStringLiteral("Modus:"));
  cbb20eMode = NewEditableCombo(gb, QStringLiteral("cbb20eMode"));
  cbb20eMode->addItems({QStringLiteral("Standard"), QStringLiteral("20E"), QStringLiteral("20E2"), QStringLiteral("20E3")});
  cbb20eMode->setCurrentIndex(0);

  Label48 = NewLabel(gb, "Label48", QStringLiteral("Bus:"));
  // Rows read 0 1 2 3 and 4 5 6 7.
  clbBus = NewList(gb, "clbBus",
                   {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("5"),
                    QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("7")},
                   4);

  Label39 = NewLabel(gb, "Label39", QStringLiteral("QPX:"));
  kob_lblDouble_Left = NewLabel(gb, "kob_lblDouble_Left", QStringLiteral("(Links)"));
  kob_lblDouble_Left->hide();
  clbQpx = NewList(gb, "clbQpx", KobLetterTexts(), 4);

  cbIsDouble = NewCheckBox(gb, QStringLiteral("cbIsDouble"), QStringLiteral("Double"));
  cbIsDouble->hide();
  kob_lblDouble_Qpx = NewLabel(gb, "kob_lblDouble_Qpx", QStringLiteral("QPX:"));
  kob_lblDouble_Right = NewLabel(gb, "kob_lblDouble_Right", QStringLiteral("(Rechts, Double)"));
  clbQpxRight = NewList(gb, "clbQpxRight", KobLetterTexts(), 4);
  // Nobody edits the right letter: it is decoded into these controls and written back unchanged.
  for (QWidget* w : {static_cast<QWidget*>(kob_lblDouble_Qpx), static_cast<QWidget*>(kob_lblDouble_Right),
                     static_cast<QWidget*>(clbQpxRight)}) {
    w->hide();
    w->setEnabled(false);
  }

  int row = 0;
  // The floor and its text share a row.
  auto* floor = new QHBoxLayout();
  floor->addWidget(udEtageNr, 1);
  floor->addWidget(lbEtageText);
  floor->addWidget(edEtageText, 1);
  HeaderLayout->addWidget(kob_lblFloor, row, 0);
  HeaderLayout->addLayout(floor, row++, 1);
  HeaderLayout->addWidget(kob_lblDoor, row, 0);
  HeaderLayout->addWidget(clbDoor, row++, 1);
  HeaderLayout->addWidget(Label6, row, 0);
  HeaderLayout->addWidget(cbb20eMode, row++, 1);
  HeaderLayout->addWidget(Label48, row, 0);
  HeaderLayout->addWidget(clbBus, row++, 1);
  HeaderLayout->addWidget(Label39, row, 0);
  HeaderLayout->addWidget(kob_lblDouble_Left, row, 2);
  HeaderLayout->addWidget(clbQpx, row++, 1);
  HeaderLayout->addWidget(cbIsDouble, row++, 1);
  HeaderLayout->addWidget(kob_lblDouble_Qpx, row, 0);
  HeaderLayout->addWidget(kob_lblDouble_Right, row, 2);
  HeaderLayout->addWidget(clbQpxRight, row++, 1);

  for (TCheckListBox* list : {clbDoor, clbBus, clbQpx, clbQpxRight})
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { OnClickCheckKOB(list); });
  connect(udEtageNr, &TUpDown::click, this, [this] { udEtageNrClick(); });
  connect(cbIsDouble, &QCheckBox::clicked, this, [this] { cbIsDoubleClick(); });
  connect(cbb20eMode, &QComboBox::activated, this, [this] { cbb20eModeChange(); });
  connect(cbb20eMode->lineEdit(), &QLineEdit::textEdited, this, [this] { cbb20eModeChange(); });
}

void TFrameKOB::SetHexString(const QString& value) { TFrameTelvar::SetHexString(TFrameKOB::BuildHexString() + value); }

void TFrameKOB::SetLanguageId(int value) {
  TFrameTelvar::SetLanguageId(value);
  SetCaptions(this, kHeaderCaptions, value);
}

void TFrameKOB::InitializeDataBin(const std::uint8_t* data, int count) {
  ShowHeader(TKobHeader::Decode(data, count));
}

void TFrameKOB::InitializeDefaultData() { LoadOwnData(QStringLiteral("0000000000")); }

QString TFrameKOB::BuildHexString() const { return BytesToHexString(ReadHeader().Encode()); }

TKobHeader TFrameKOB::ReadHeader() const {
  TKobHeader h;
  h.Floor = udEtageNr->Position();
  const int door = FirstCheckedIndex(clbDoor);
  h.Door = door < clbDoor->Count() ? door : TKobHeader::kNoDoor;
  // Text typed into the combo selects no item.
  const int mode = cbb20eMode->currentIndex();
  h.Mode = mode >= 0 && cbb20eMode->currentText() == cbb20eMode->itemText(mode) ? mode : -1;
  h.Bus = FirstCheckedNumber(clbBus);
  h.Letter = FirstCheckedLetter(clbQpx);
  h.IsDouble = cbIsDouble->isChecked();
  h.RightLetter = FirstCheckedLetter(clbQpxRight, 1);
  return h;
}

void TFrameKOB::ShowHeader(const TKobHeader& h) {
  for (TCheckListBox* list : {clbDoor, clbBus, clbQpx, clbQpxRight}) ClearChecks(list);
  clbQpxRight->SetItemEnabled(0, false);  // a right letter "A" would mean no double unit
  udEtageNr->SetPosition(h.Floor);
  CheckLetter(clbDoor, h.Door >= 0 && h.Door < TKobHeader::kNoDoor ? h.Door : -1);
  {
    const QSignalBlocker blocker(cbb20eMode);
    cbb20eMode->setCurrentIndex(h.Mode >= 0 && h.Mode < cbb20eMode->count() ? h.Mode : -1);
  }
  CheckNumber(clbBus, h.Bus);
  CheckLetter(clbQpx, h.Letter);
  cbIsDouble->setChecked(h.IsDouble);
  if (h.IsDouble) CheckLetter(clbQpxRight, h.RightLetter >= 1 ? h.RightLetter : -1, 1);
  EnableDoubleControls(h.IsDouble);
}

void TFrameKOB::EnableDoubleControls(bool enabled) {
  kob_lblDouble_Qpx->setEnabled(enabled);
  kob_lblDouble_Right->setEnabled(enabled);
  clbQpxRight->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameKOB::OnClickCheckKOB(TCheckListBox* sender) {
  if (Loading()) return;
  if (sender) CheckOnlySelected(sender);  // a click on the checked item keeps it checked
  SetHexString(QString());
}

void TFrameKOB::udEtageNrClick() {
  if (Loading()) return;
  SetHexString(QString());
}

void TFrameKOB::cbIsDoubleClick() {
  if (Loading()) return;
  ClearChecks(clbQpxRight);
  const bool isDouble = cbIsDouble->isChecked();
  if (isDouble) CheckLetter(clbQpxRight, 1, 1);  // "B", searched from item 1
  EnableDoubleControls(isDouble);
  SetHexString(QString());
}

void TFrameKOB::cbb20eModeChange() {
  if (Loading()) return;
  SetHexString(QString());
}
