// The editor of the KOP22 modules.
#include "frames/FrameKOB22.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPalette>
#include <algorithm>

#include "FrameControls.h"
#include "RecordBytes.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

namespace {
// The rows use the same byte, mask, value, list and item layout as the KOP21 editor's. For
// example, byte 5 & 0x30 == 0x20 checks "1 aus N", while 0x30 matches no row and so checks
// nothing. Pin 7 codes 1 and 2 sit in the high nibble of byte 8. The doors take bits 6-7 of bytes
// 9 and 10, beside the floor bits.
constexpr TKobOptionItem kOptions[] = {
    {5, 0x01, 0x01, nullptr, 0},          // always set
    {5, 0x04, 0x00, "clbPfeile", 0},      // "Pfeile QPX-gesteuert"
    {5, 0x04, 0x04, "clbPfeile", 1},      // "Pfeile PYR-gesteuert"
    {5, 0x08, 0x00, "clbPfeilePYR", 0},   // "Richtung"
    {5, 0x08, 0x08, "clbPfeilePYR", 1},   // "Weiterfahrt"
    {5, 0x30, 0x00, "clbPYRCode", 0},     // "Hex"
    {5, 0x30, 0x10, "clbPYRCode", 1},     // "Gray"
    {5, 0x30, 0x20, "clbPYRCode", 2},     // "1 aus N"
    {8, 0xF0, 0x10, "clbFuncPin7", 0},    // "Gong"
    {8, 0xF0, 0x20, "clbFuncPin7", 1},    // "Attika-Ruf 2"
    {9, 0xC0, 0x00, "clbAttikaRuf1", 0},  // doors A, B, C
    {9, 0xC0, 0x40, "clbAttikaRuf1", 1},
    {9, 0xC0, 0x80, "clbAttikaRuf1", 2},
    {10, 0xC0, 0x00, "clbAttikaRuf2", 0},
    {10, 0xC0, 0x40, "clbAttikaRuf2", 1},
    {10, 0xC0, 0x80, "clbAttikaRuf2", 2},
};
// Bits 0-5 of bytes 9 and 10 hold a call's floor. The value also bounds the floor up-downs and
// clamps the floors in Encode.
constexpr std::uint8_t kFloorMask = 0x3F;
// The values Pin7Mode returns and SetFuncPin7 accepts; 0 means no pin 7 item is checked.
constexpr int kModeGong = 1;
constexpr int kModeAttika = 2;

// The lists the language setter empties and refills.
const std::initializer_list<TListTexts> kLists = {
    {"clbPfeile", {"Pfeile QPX-gesteuert", "Pfeile PYR-gesteuert"}, {"Arrows QPX-controlled", "Arrows PYR-controlled"}},
    {"clbPfeilePYR", {"Richtung", "Weiterfahrt"}, {"Direction", "Departure"}},
    {"clbPYRCode", {"Hex", "Gray", "1 aus N"}, {"Hex", "Gray", "1 from N"}},
    {"clbFuncPin7", {"Gong", "Attika-Ruf 2"}, {"Chime", "Attika-Call 2"}},
};
// Captions keyed by object name, German then English. The keys must match the names Build gives,
// including the lower-case "kob22_gb3" and "kob22_gb4".
const std::initializer_list<TCaptionText> kCaptions = {
    {"KOB22_gb1", "Anzeige :", "Display :"},
    {"KOB22_lbArrows", "Pfeile:", "Arrows:"},
    {"KOB22_lbPYRArrows", "PYR-gesteuerte Pfeile zeigen:", "PYR-contr. arrows displays:"},
    {"KOB22_gb2", "Ausgang-Funktionen :", "Output-Functions :"},
    {"kob22_gb3", "Attika-Ruf 1 :", "Attika-Call 1 :"},
    {"kob22_gb4", "Attika-Ruf 2 :", "Attika-Call 2 :"},
    {"lbFloorA1", "Etage:", "Floor:"},
    {"lbDoorA1", "Tür:", "Door:"},
    {"lbFloorA2", "Etage:", "Floor:"},
    {"lbDoorA2", "Tür:", "Door:"},
};

// Checks whether the kOptions row for this list item is among the checked rows; Pin7Mode relies on
// it.
bool RowChecked(TKobOptionChecks checks, const char* list, int item) {
  return KobOptionChecked(kOptions, checks, list, item);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The record
TRecordKOB22 TRecordKOB22::Decode(const std::uint8_t* data, int count) {
  const auto b = RecordBytes<kLength>(data, count);
  TRecordKOB22 r;
  // The header and the options are decoded from the same zero-padded buffer, so a short input
  // still yields a whole record.
  r.Header = TKobHeader::Decode(b.data(), kLength);
  r.Options = KobDecodeOptions(kOptions, b.data(), kLength);
  // The mask drops the door bits. For example, b[9] = 0x85 gives floor 5, while KobDecodeOptions
  // maps its 0x80 to door "C".
  r.FloorA1 = b[9] & kFloorMask;
  r.FloorA2 = b[10] & kFloorMask;
  return r;
}

QByteArray TRecordKOB22::Encode() const {
  // Zero-filled so that the unused bytes 4, 6 and 7, and every unused bit, go out as 0.
  std::uint8_t b[kLength] = {};
  const QByteArray header = Header.Encode();
  for (int i = 0; i < TKobHeader::kLength; ++i) b[i] = static_cast<std::uint8_t>(header[i]);
  KobEncodeOptions(kOptions, Options, b, kLength);
  // The floor is ORed in after the options so that the door bits already in bits 6-7 stay. The
  // clamp keeps it within bits 0-5: 70 becomes 63 and -1 becomes 0.
  b[9] |= static_cast<std::uint8_t>(std::clamp(FloorA1, 0, int(kFloorMask)));
  b[10] |= static_cast<std::uint8_t>(std::clamp(FloorA2, 0, int(kFloorMask)));
  return QByteArray(reinterpret_cast<const char*>(b), kLength);
}

// The gong row is tested first. With neither row checked the result is 0, which SetFuncPin7
// ignores.
int TRecordKOB22::Pin7Mode() const {
  if (RowChecked(Options, "clbFuncPin7", 0)) return kModeGong;
  if (RowChecked(Options, "clbFuncPin7", 1)) return kModeAttika;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The frame
TFrameKOB22::TFrameKOB22(QWidget* parent) : TRecordFrame(parent) { Build(); }

TFrameKOB22::TFrameKOB22(int languageId, QWidget* owner) : TRecordFrame(languageId, owner) {
  Build();
  FProgId = QStringLiteral("KOP22");
  SetLanguageId(languageId);
}

void TFrameKOB22::Build() {
  // The display group under the header, the output pin and the two calls beside them.
  FrameLayout->removeWidget(Identity.kob_gb1);
  auto* left = new QVBoxLayout();
  FrameLayout->insertLayout(0, left);
  left->addWidget(Identity.kob_gb1);
  KOB22_gb1 = NewGroup(this, QStringLiteral("KOB22_gb1"), QStringLiteral("Anzeige :"));
  left->addWidget(KOB22_gb1);
  left->addStretch(1);
  auto* display = new QVBoxLayout(KOB22_gb1);
  KOB22_lbArrows = NewLabel(KOB22_gb1, "KOB22_lbArrows", QStringLiteral("Pfeile:"));
  clbPfeile = NewCheckList(KOB22_gb1, "clbPfeile", 2);
  KOB22_lbPYRArrows = NewLabel(KOB22_gb1, "KOB22_lbPYRArrows", QStringLiteral("PYR-gesteuerte Pfeile zeigen:"));
  clbPfeilePYR = NewCheckList(KOB22_gb1, "clbPfeilePYR", 2);
  KOB22_lbPyrCode = NewLabel(KOB22_gb1, "KOB22_lbPyrCode", QStringLiteral("PYR-Code:"));
  clbPYRCode = NewCheckList(KOB22_gb1, "clbPYRCode", 3);
  for (QWidget* w : std::initializer_list<QWidget*>{KOB22_lbArrows, clbPfeile, KOB22_lbPYRArrows, clbPfeilePYR,
                                                    KOB22_lbPyrCode, clbPYRCode})
    display->addWidget(w);

  // The right column takes the stretch, so the extra width goes to the output and call groups.
  auto* right = new QVBoxLayout();
  FrameLayout->addLayout(right, 1);
  KOB22_gb2 = NewGroup(this, QStringLiteral("KOB22_gb2"), QStringLiteral("Ausgang-Funktionen :"));
  auto* outputs = new QGridLayout(KOB22_gb2);
  Label1 = NewLabel(KOB22_gb2, "Label1", QStringLiteral("PIN-7 :"));
  clbFuncPin7 = NewCheckList(KOB22_gb2, "clbFuncPin7", 1);
  clbFuncPin7->SetColumns(2);
  outputs->addWidget(Label1, 0, 0);
  outputs->addWidget(clbFuncPin7, 0, 1);
  outputs->setColumnStretch(1, 1);
  right->addWidget(KOB22_gb2);

  // Builds one penthouse-call group: a floor label, an up-down given kFloorMask with its line
  // edit, a door label and an A/B/C list. The widgets go back through the pointer arguments, and
  // the groups are appended to the right column in call order.
  const auto call = [this, right](const char* group, const char* caption, const char* floorLabel, const char* doorLabel,
                                  const char* ud, const char* edit, const char* doors, QLabel** lbFloor,
                                  QLabel** lbDoor, TUpDown** udFloor, QLineEdit** edFloor, TCheckListBox** clbDoors) {
    QGroupBox* box = NewGroup(this, QString::fromLatin1(group), QString::fromUtf8(caption));
    auto* grid = new QGridLayout(box);
    *lbFloor = NewLabel(box, floorLabel, QStringLiteral("Etage:"));
    *udFloor = NewUpDown(box, QString::fromLatin1(ud), QString::fromLatin1(edit), kFloorMask, edFloor);
    *lbDoor = NewLabel(box, doorLabel, QStringLiteral("Tür:"));
    *clbDoors = NewCheckList(box, doors, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 3);
    grid->addWidget(*lbFloor, 0, 0);
    grid->addWidget(*udFloor, 0, 1, Qt::AlignLeft);
    grid->addWidget(*lbDoor, 1, 0);
    grid->addWidget(*clbDoors, 1, 1);
    grid->setColumnStretch(1, 1);
    right->addWidget(box);
    return box;
  };
  kob22_gb3 = call("kob22_gb3", "Attika-Ruf 1 :", "lbFloorA1", "lbDoorA1", "udFloorA1", "edFloorA1", "clbAttikaRuf1",
                   &lbFloorA1, &lbDoorA1, &udFloorA1, &edFloorA1, &clbAttikaRuf1);
  kob22_gb4 = call("kob22_gb4", "Attika-Ruf 2 :", "lbFloorA2", "lbDoorA2", "udFloorA2", "edFloorA2", "clbAttikaRuf2",
                   &lbFloorA2, &lbDoorA2, &udFloorA2, &edFloorA2, &clbAttikaRuf2);
  right->addStretch(1);

  // Fills the four text lists with language 0. The door lists already got their A, B and C items
  // in the lambda.
  RefillLists(this, kLists, 0);
  for (TCheckListBox* list : {clbPfeile, clbPfeilePYR, clbPYRCode, clbFuncPin7, clbAttikaRuf1, clbAttikaRuf2})
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { OnClickCheckKOB22(list); });
  // The floor up-downs report through ReportEdit, not through the check handler.
  for (TUpDown* ud : {udFloorA1, udFloorA2}) connect(ud, &TUpDown::click, this, &TFrameKOB22::ReportEdit);
}

// The argument is ignored. Report calls this with an empty string, so every change hands the
// record rebuilt from the controls to TFrameKOB::SetHexString.
void TFrameKOB22::SetHexString(const QString&) { TFrameKOB::SetHexString(BuildHexString()); }

// Only the four text lists are emptied and refilled. The door lists keep A, B and C in every
// language.
void TFrameKOB22::SetLanguageId(int value) {
  TFrameKOB::SetLanguageId(value);
  for (TCheckListBox* list : {clbPfeile, clbPfeilePYR, clbPYRCode, clbFuncPin7}) list->Clear();
  RefillLists(this, kLists, value);
  SetCaptions(this, kCaptions, value);
}

void TFrameKOB22::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(TRecordKOB22::kDefaultData)); }

// The first TKobHeader::kLength bytes are cut off, so the string starts at byte 4 and then has the
// tail appended.
QString TFrameKOB22::BuildHexString() {
  return BytesToHexString(ReadRecord().Encode().mid(TKobHeader::kLength)) + Tail.Hex();
}

TRecordKOB22 TFrameKOB22::ReadRecord() const {
  TRecordKOB22 r;
  r.Header = Identity.Read();
  r.Options = KobReadOptions(kOptions, this);
  r.FloorA1 = udFloorA1->Position();
  r.FloorA2 = udFloorA2->Position();
  return r;
}

// All six lists are cleared before KobShowOptions, so a field that matches no row (display code 3,
// door 3) shows unchecked instead of keeping old checks.
void TFrameKOB22::ShowRecord(const TRecordKOB22& record) {
  Identity.Show(record.Header);
  for (TCheckListBox* list : {clbPfeile, clbPfeilePYR, clbPYRCode, clbFuncPin7, clbAttikaRuf1, clbAttikaRuf2})
    ClearChecks(list);
  KobShowOptions(kOptions, record.Options, this);
  EnablePYRArrows();
  // With mode 0, the second call group keeps whatever enabled state it had before.
  SetFuncPin7(record.Pin7Mode());
  udFloorA1->SetPosition(record.FloorA1);
  udFloorA2->SetPosition(record.FloorA2);
}

// The PYR arrow choice only applies while "Pfeile PYR-gesteuert" (item 1) is checked, so its list
// and label follow that item.
void TFrameKOB22::EnablePYRArrows() {
  const bool enabled = clbPfeile->Checked(1);
  clbPfeilePYR->setEnabled(enabled);
  KOB22_lbPYRArrows->setEnabled(enabled);
}

void TFrameKOB22::SetFuncPin7(int mode) {
  if (mode != kModeGong && mode != kModeAttika) return;
  const bool enabled = mode == kModeAttika;
  kob22_gb4->setEnabled(enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{clbAttikaRuf2, lbFloorA2, lbDoorA2, edFloorA2, udFloorA2})
    if (w) w->setEnabled(enabled);
  // WindowText is set for the Active, Inactive and Disabled groups, so the title colour holds even
  // while the group box is disabled.
  QPalette palette = kob22_gb4->palette();
  const QColor colour = enabled ? QColor(0, 0, 128) : QColor(128, 128, 128);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::WindowText, colour);
  kob22_gb4->setPalette(palette);
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameKOB22::OnClickCheckKOB22(QObject* sender) {
  // Clicks during loading are dropped, so ShowRecord's checks do not trigger a report.
  if (Loading()) return;
  // Only the list that sent the click is reduced to its single selected item; the others are left
  // as they are.
  for (TCheckListBox* list : {clbPfeile, clbPfeilePYR, clbPYRCode, clbFuncPin7, clbAttikaRuf1, clbAttikaRuf2})
    if (sender == list) CheckOnlySelected(list);
  EnablePYRArrows();
  // If neither pin 7 item is checked, the second call group's state is left as it was.
  if (clbFuncPin7->Checked(0)) SetFuncPin7(kModeGong);
  else if (clbFuncPin7->Checked(1)) SetFuncPin7(kModeAttika);
  // Report rebuilds the whole record from the controls through SetHexString.
  Report();
}
