// The editor of the PYR01 floor indicator.
#include "frames/FramePYR01.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "FrameControls.h"
#include "RecordBytes.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

namespace {
// Every Encode writes these bytes, and Decode never reads them.
constexpr std::uint8_t kFixedBytes[] = {0x00, 0x01, 0x00, 0x00};  // bytes 4 to 7

// The display bits of byte 3 and the check-list items that show them; the opposite item, where
// there is one, is checked exactly when the bit is clear.
struct TDisplayBit {
  std::uint8_t Mask;
  const char* List;
  int Item;
  int Opposite;  // -1: none
};
// Example: with kPfeilePYR set, clbPfeile item 1 is checked and item 0 unchecked; with it clear,
// the reverse. The two mode bits have no opposite item, so each one is just its own item.
constexpr TDisplayBit kDisplayBits[] = {
    {TRecordPYR01::kEwgModus, "clbModi", 0, -1},
    {TRecordPYR01::kAussenanzeiger, "clbModi", 1, -1},
    {TRecordPYR01::kPfeilePYR, "clbPfeile", 1, 0},
    {TRecordPYR01::kRichtung, "clbPfeilePYR", 0, 1},
};

// Captions are looked up by object name, with the German text first and the English second.
const std::initializer_list<TCaptionText> kCaptions = {
    {"pyr01_gb2", "Anzeige:", "Display:"},
    {"lbArrows", "Pfeile:", "Arrows:"},
    {"lbPYRArrows", "PYR-gesteuerte Pfeile zeigen:", "PYR-contr. arrows displays:"},
    {"lbModi", "Modi:", "Modes:"},
};

// Items are looked up by list object name. The item order fixes the indexes that kDisplayBits
// uses.
const std::initializer_list<TListTexts> kLists = {
    {"clbPfeile", {"Pfeile QPX-gesteuert", "Pfeile PYR-gesteuert"}, {"Arrows QPX-controlled", "Arrows PYR-controlled"}},
    {"clbPfeilePYR", {"Richtung", "Weiterfahrt"}, {"Direction", "Departure"}},
    {"clbModi", {"EWG Modus", "Außenanzeiger"}, {"EWG Mode", "Landing Display"}},
};
}  // namespace

// ---------------------------------------------------------------------------------------------
// The record
TRecordPYR01 TRecordPYR01::Decode(const std::uint8_t* data, int count) {
  // RecordBytes<kLength> zero-fills missing bytes. A letter byte of 9 reads as -1, floor 70 reads
  // as kMaxFloor, and display bits 4 to 7 are dropped.
  const auto b = RecordBytes<kLength>(data, count);
  TRecordPYR01 r;
  r.Letter = b[0] < 8 ? b[0] : -1;
  r.Door = b[1] < 3 ? b[1] : -1;
  r.Floor = b[2] > TFloorDoorLetter::kMaxFloor ? TFloorDoorLetter::kMaxFloor : b[2];
  r.Display = b[3] & kDisplayBits;
  return r;
}

// Out-of-range or absent values are written as 0: Letter -1 writes 0 ("A"). A floor above
// kMaxFloor also writes 0, whereas Decode clamps it to kMaxFloor.
QByteArray TRecordPYR01::Encode() const {
  std::uint8_t b[kLength] = {};
  b[0] = static_cast<std::uint8_t>(Letter >= 0 && Letter < 8 ? Letter : 0);
  b[1] = static_cast<std::uint8_t>(Door >= 0 && Door < 3 ? Door : 0);
  b[2] = static_cast<std::uint8_t>(Floor >= 0 && Floor <= TFloorDoorLetter::kMaxFloor ? Floor : 0);
  b[3] = Display & kDisplayBits;
  for (int i = 0; i < 4; ++i) b[4 + i] = kFixedBytes[i];
  return QByteArray(reinterpret_cast<const char*>(b), kLength);
}

// ---------------------------------------------------------------------------------------------
// The frame
TFramePYR01::TFramePYR01(QWidget* parent) : TRecordFrame(parent) { Build(); }

TFramePYR01::TFramePYR01(int languageId, QWidget* owner) : TRecordFrame(languageId, owner) {
  Build();
  FProgId = QStringLiteral("PYR01");
  SetLanguageId(languageId);
}

TFramePYR01::~TFramePYR01() = default;

void TFramePYR01::Build() {
  // The identity: floor, floor text, door, letter.
  QHBoxLayout* panel = BuildIdentityRow(pnl_pyr01, "pnl_pyr01", pyr01_gb1, "pyr01_gb1", QStringLiteral("Id :"));
  lbEtageText = NewLabel(pyr01_gb1, "lbEtageText", QStringLiteral("Text:"));
  edEtageText = new QLineEdit(QStringLiteral("EG"), pyr01_gb1);
  edEtageText->setObjectName(QStringLiteral("edEtageText"));
  // The width fits three "W" characters plus 12 pixels.
  edEtageText->setFixedWidth(edEtageText->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
  // Shown and hidden only by the control's floor-text visibility.
  lbEtageText->hide();
  edEtageText->hide();
  auto* id = new QGridLayout(pyr01_gb1);
  int row = 0;
  id->addWidget(lblFloor, row, 0);
  id->addWidget(udEtageNr, row++, 1, Qt::AlignLeft);
  id->addWidget(lbEtageText, row, 0);
  id->addWidget(edEtageText, row++, 1, Qt::AlignLeft);
  id->addWidget(lblDoor, row, 0, Qt::AlignTop);
  id->addWidget(clbDoor, row++, 1, Qt::AlignLeft);
  id->addWidget(lblQPX, row, 0, Qt::AlignTop);
  id->addWidget(clbQpx, row++, 1, Qt::AlignLeft);

  // The display.
  pyr01_gb2 = NewGroup(pnl_pyr01, QStringLiteral("pyr01_gb2"), QStringLiteral("Anzeige:"));
  panel->addWidget(pyr01_gb2, 0, Qt::AlignTop);
  auto* display = new QVBoxLayout(pyr01_gb2);
  lbModi = NewLabel(pyr01_gb2, "lbModi", QStringLiteral("Modi:"));
  clbModi = NewCheckList(pyr01_gb2, "clbModi", 2);
  lbArrows = NewLabel(pyr01_gb2, "lbArrows", QStringLiteral("Pfeile:"));
  clbPfeile = NewCheckList(pyr01_gb2, "clbPfeile", 2);
  lbPYRArrows = NewLabel(pyr01_gb2, "lbPYRArrows", QStringLiteral("PYR-gesteuerte Pfeile zeigen:"));
  clbPfeilePYR = NewCheckList(pyr01_gb2, "clbPfeilePYR", 2);
  for (QWidget* w : std::initializer_list<QWidget*>{lbModi, clbModi, lbArrows, clbPfeile, lbPYRArrows, clbPfeilePYR})
    display->addWidget(w);
  pyr01_gb2->setMinimumWidth(220);
  panel->addStretch(1);

  // Every check list reports through one handler that knows its sender; an up-down click reports
  // directly.
  for (TCheckListBox* list : {clbDoor, clbQpx, clbPfeile, clbPfeilePYR, clbModi})
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { OnClickCheckPYR01(list); });
  connect(udEtageNr, &TUpDown::click, this, &TFramePYR01::ReportEdit);
}

void TFramePYR01::SetLanguageId(int value) {
  TFrameModuleId::SetLanguageId(value);
  SetCaptions(this, kCaptions, value);
  RefillLists(this, kLists, value);
}

void TFramePYR01::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(TRecordPYR01::kDefaultData)); }

// The 8 record bytes are followed by the module data tail, unchanged.
QString TFramePYR01::BuildHexString() { return BytesToHexString(ReadRecord().Encode()) + Tail.Hex(); }

// Lists are found by object name. Only each bit's own item is read, never the opposite one; for
// example, clbPfeile item 1 checked sets 0x04.
TRecordPYR01 TFramePYR01::ReadRecord() const {
  TRecordPYR01 record;
  record.Letter = Id->Letter();
  record.Door = Id->Door();
  record.Floor = Id->Floor();
  record.Display = 0;
  for (const TDisplayBit& bit : kDisplayBits) {
    const auto* list = findChild<TCheckListBox*>(QString::fromLatin1(bit.List));
    if (list->Checked(bit.Item)) record.Display |= bit.Mask;
  }
  return record;
}

void TFramePYR01::ShowRecord(const TRecordPYR01& record) {
  // All lists are cleared first, so nothing from the previous record stays checked. The identity
  // controls then show floor, door and letter, and each display bit sets its item and the inverse
  // on its opposite.
  for (TCheckListBox* list : {clbDoor, clbQpx, clbModi, clbPfeile, clbPfeilePYR}) ClearChecks(list);
  Id->Show(record.Floor, record.Door, record.Letter);
  for (const TDisplayBit& bit : kDisplayBits) {
    auto* list = findChild<TCheckListBox*>(QString::fromLatin1(bit.List));
    const bool set = (record.Display & bit.Mask) != 0;
    list->SetChecked(bit.Item, set);
    if (bit.Opposite >= 0) list->SetChecked(bit.Opposite, !set);
  }
  // Shown data can change clbPfeile item 1, so the enabled state of the PYR arrow list is derived
  // again here.
  EnablePYRArrows();
}

void TFramePYR01::EnablePYRArrows() {
  const bool enabled = clbPfeile->Checked(1);
  clbPfeilePYR->setEnabled(enabled);
  lbPYRArrows->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFramePYR01::OnClickCheckPYR01(TCheckListBox* sender) {
  // Clicks made while a record is being shown are ignored, so programmatic checks are not reported
  // as edits.
  if (Loading()) return;
  // Every list but the modes is single choice: the clicked item is the one checked.
  if (sender && sender != clbModi) CheckOnlySelected(sender);
  // The clicked list may be clbPfeile, so the enabled state is updated before the rebuilt record
  // is reported.
  EnablePYRArrows();
  Report();
}
