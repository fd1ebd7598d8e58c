// The identity of a KOB module.
#include "kob/KobIdentity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "FrameControls.h"
#include "RecordBytes.h"
#include "kob/KobInputPin.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

namespace {
// Converts the four KOB header bytes to and from TKobHeader, and builds and drives the identity
// group that shows them. Decode masks and clamps each byte into a value some control can hold;
// Encode turns values that no control holds back into the neutral bytes. The constructor creates
// the controls in focus order and puts the mode combo after the door list or at the end. Read
// collects a header from the controls, Show writes one back, and ApplyDoubleUnit reacts to the
// "Double" box.
constexpr std::uint8_t kModeBits[] = {0x00, 0x10, 0x20, 0x50};

// The captions that change with the language.
constexpr TCaptionText kCaptions[] = {
    {"kob_lblFloor", "Etage:", "Floor:"},
    {"kob_lblDoor", "Tür:", "Door:"},
    {"kob_lblDouble_Left", "(Links)", "(Left)"},
    {"kob_lblDouble_Right", "(Rechts,Double)", "(Right,Double)"},
};
}  // namespace

// Any position outside 0..3, including -1 for typed text, gives the same 0 as "Standard".
std::uint8_t KobModeBits(int position) {
  return position >= 0 && position < 4 ? kModeBits[position] : 0;
}

// Only the high digit counts, so 0x30 or 0x40 read as "Standard"; byte 1 = 0x22 gives position 2
// with door 2.
int KobModePosition(std::uint8_t byte1) {
  switch (byte1 & 0xF0) {
    case 0x10: return 1;
    case 0x20: return 2;
    case 0x50: return 3;
    default: return 0;
  }
}

TKobHeader TKobHeader::Decode(const std::uint8_t* data, int count) {
  const auto b = RecordBytes<kLength>(data, count);
  TKobHeader h;
  // A floor byte of 80 shows as 63, because the up-down stops there.
  h.Floor = b[0] > kMaxFloor ? kMaxFloor : b[0];
  h.Door = b[1] & 0x03;
  h.Mode = KobModePosition(b[1]);
  h.Bus = b[2] < 8 ? b[2] : -1;
  const int left = b[3] & 0x0F;
  const int right = b[3] >> 4;
  h.Letter = left < 8 ? left : -1;
  // Byte 3 = 0x31 gives left letter 1 "B", a double unit and right letter 3. A high digit of 8..15
  // still marks a double unit but leaves no right letter checked.
  h.IsDouble = right >= 1;
  h.RightLetter = right >= 1 && right < 8 ? right : -1;
  return h;
}

QByteArray TKobHeader::Encode() const {
  QByteArray bytes(kLength, '\0');
  // The floor is not capped at 63 here; only values outside 0..255 write 0.
  bytes[0] = static_cast<char>(Floor >= 0 && Floor <= 255 ? Floor : 0);
  const int door = Door >= 0 && Door < kNoDoor ? Door : kNoDoor;
  // Door 1 with mode 2 gives 0x21. An unchecked door (-1) or any door above 2 writes 3, which
  // Decode reads back as none checked.
  bytes[1] = static_cast<char>(door | KobModeBits(Mode));
  bytes[2] = static_cast<char>(Bus >= 0 && Bus < 8 ? Bus : 0);
  const int left = Letter >= 0 && Letter < 8 ? Letter : 0;
  // A double unit without a right letter 1..7 writes a high digit of 0, which Decode reads back as
  // a single unit.
  const int right = IsDouble && RightLetter >= 1 && RightLetter < 8 ? RightLetter : 0;
  bytes[3] = static_cast<char>((right << 4) | left);
  return bytes;
}

// ---------------------------------------------------------------------------------------------
TKobIdentity::TKobIdentity(QWidget* parent, const QStringList& modes, TModePlace modePlace) {
  kob_gb1 = NewGroup(parent, QStringLiteral("kob_gb1"), QStringLiteral("Id :"));
  QWidget* gb = kob_gb1;
  kob_lblFloor = NewLabel(gb, QStringLiteral("kob_lblFloor"), QStringLiteral("Etage:"));
  udEtageNr = NewUpDown(gb, QStringLiteral("udEtageNr"), QStringLiteral("edEtageNr"), TKobHeader::kMaxFloor, &edEtageNr);
  lbEtageText = NewLabel(gb, QStringLiteral("lbEtageText"), QStringLiteral("Text:"));
  edEtageText = new QLineEdit(QStringLiteral("EG"), gb);
  edEtageText->setObjectName(QStringLiteral("edEtageText"));
  kob_lblDoor = NewLabel(gb, QStringLiteral("kob_lblDoor"), QStringLiteral("Tür:"));
  clbDoor = NewList(gb, QStringLiteral("clbDoor"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 3);
  // Exactly one of the two BuildMode calls runs, so the combo's place in the focus order follows
  // `modePlace`.
  if (modePlace == ModeAfterDoor) BuildMode(modes);
  Label48 = NewLabel(gb, QStringLiteral("Label48"), QStringLiteral("Bus:"));
  clbBus = NewList(gb, QStringLiteral("clbBus"), BusNumberTexts(), 4);
  Label39 = NewLabel(gb, QStringLiteral("Label39"), QStringLiteral("QPX:"));
  kob_lblDouble_Left = NewLabel(gb, QStringLiteral("kob_lblDouble_Left"), QStringLiteral("(Links)"));
  clbQpx = NewList(gb, QStringLiteral("clbQpx"), KobLetterTexts(), 4);
  cbIsDouble = NewCheckBox(gb, QStringLiteral("cbIsDouble"), QStringLiteral("Double"));
  kob_lblDouble_Qpx = NewLabel(gb, QStringLiteral("kob_lblDouble_Qpx"), QStringLiteral("QPX:"));
  kob_lblDouble_Right = NewLabel(gb, QStringLiteral("kob_lblDouble_Right"), QStringLiteral("(Rechts, Double)"));
  clbQpxRight = NewList(gb, QStringLiteral("clbQpxRight"), KobLetterTexts(), 4);
  if (modePlace == ModeLast) BuildMode(modes);
}

void TKobIdentity::BuildMode(const QStringList& modes) {
  Label6 = NewLabel(kob_gb1, QStringLiteral("Label6"), QStringLiteral("Modus:"));
  cbb20eMode = NewEditableCombo(kob_gb1, QStringLiteral("cbb20eMode"));
  cbb20eMode->addItems(modes);
  cbb20eMode->setCurrentIndex(0);
}

TKobHeader TKobIdentity::Read() const {
  TKobHeader h;
  h.Floor = udEtageNr->Position();
  const int door = CheckedIndex(clbDoor);
  // An unchecked door becomes kNoDoor, so Encode writes door bits 3.
  h.Door = door >= 0 ? door : TKobHeader::kNoDoor;
  h.Mode = ChosenComboItem(cbb20eMode);
  h.Bus = FirstCheckedNumber(clbBus);
  h.Letter = FirstCheckedLetter(clbQpx);
  h.IsDouble = cbIsDouble->isChecked();
  h.RightLetter = FirstCheckedLetter(clbQpxRight, 1);
  return h;
}

void TKobIdentity::Show(const TKobHeader& h) {
  // The lists are cleared first, so a value of -1 leaves its list with nothing checked instead of
  // keeping an old check.
  for (TCheckListBox* list : {clbDoor, clbBus, clbQpx, clbQpxRight}) ClearChecks(list);
  clbQpxRight->SetItemEnabled(0, false);
  udEtageNr->SetPosition(h.Floor);
  CheckLetter(clbDoor, h.Door >= 0 && h.Door < TKobHeader::kNoDoor ? h.Door : -1);
  {
    // The blocker keeps the programmatic index change from emitting the combo's signals, so
    // handlers the frame connected do not run while a header is shown. A mode out of range clears
    // the selection.
    const QSignalBlocker blocker(cbb20eMode);
    cbb20eMode->setCurrentIndex(h.Mode >= 0 && h.Mode < cbb20eMode->count() ? h.Mode : -1);
  }
  CheckNumber(clbBus, h.Bus);
  CheckLetter(clbQpx, h.Letter);
  cbIsDouble->setChecked(h.IsDouble);
  if (h.IsDouble) CheckLetter(clbQpxRight, h.RightLetter >= 1 ? h.RightLetter : -1, 1);
  EnableDoubleControls(h.IsDouble);
}

void TKobIdentity::ApplyDoubleUnit() {
  const bool isDouble = cbIsDouble->isChecked();
  // Clearing before the check means a single unit keeps no right letter at all.
  ClearChecks(clbQpxRight);
  if (isDouble) CheckLetter(clbQpxRight, 1, 1);  // "B", searched from item 1
  EnableDoubleControls(isDouble);
}

void TKobIdentity::EnableDoubleControls(bool enabled) {
  kob_lblDouble_Qpx->setEnabled(enabled);
  kob_lblDouble_Right->setEnabled(enabled);
  clbQpxRight->setEnabled(enabled);
}

void TKobIdentity::SetLanguageId(int languageId) { SetCaptions(kob_gb1, kCaptions, languageId); }
