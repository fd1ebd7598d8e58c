// The editor of the HEV66 modules.
#include "frames/FrameHEV66.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "FrameControls.h"
#include "RecordBytes.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

namespace {
// The only byte-3 value that decodes as selective. Any other value reads as not selective, and
// Encode writes this or 0.
constexpr std::uint8_t kSelektiv = 0x01;
}  // namespace

// ---------------------------------------------------------------------------------------------
// The record
TRecordHEV66 TRecordHEV66::Decode(const std::uint8_t* data, int count) {
  // Per the header's rule, bytes missing from a short or empty input read as 0 here, so b[0] to
  // b[3] can always be indexed.
  const auto b = RecordBytes<kLength>(data, count);
  TRecordHEV66 r;
  // An out-of-range floor is clamped rather than rejected. For example, a byte of 70 decodes as
  // kMaxFloor, the top of the up-down's range.
  r.Floor = b[0] > TFloorDoorLetter::kMaxFloor ? TFloorDoorLetter::kMaxFloor : b[0];
  // Door bytes of 3 and up become -1 (none), so the door list shows nothing checked. For example,
  // 5 decodes as -1, while 2 stays "C".
  r.Door = b[1] < 3 ? b[1] : -1;
  // Letter bytes of 8 and up become -1 (none). For example, 7 is "H" and 9 is -1.
  r.Letter = b[2] < 8 ? b[2] : -1;
  r.Selektiv = b[3] == kSelektiv;
  return r;
}

// A "none" (-1) or out-of-range field is written as 0. So a record with no door checked encodes,
// and then decodes again, as door 0 "A".
QByteArray TRecordHEV66::Encode() const {
  const std::uint8_t b[kLength] = {
      static_cast<std::uint8_t>(Floor >= 0 && Floor <= TFloorDoorLetter::kMaxFloor ? Floor : 0),
      static_cast<std::uint8_t>(Door >= 0 && Door < 3 ? Door : 0),
      static_cast<std::uint8_t>(Letter >= 0 && Letter < 8 ? Letter : 0),
      Selektiv ? kSelektiv : std::uint8_t(0),
  };
  // Only the kLength record bytes are returned; BuildHexString appends the module data tail.
  return QByteArray(reinterpret_cast<const char*>(b), kLength);
}

// ---------------------------------------------------------------------------------------------
// The frame
TFrameHEV66::TFrameHEV66(QWidget* parent) : TRecordFrame(parent) { Build(); }

TFrameHEV66::TFrameHEV66(int languageId, QWidget* owner) : TRecordFrame(languageId, owner) {
  Build();
  FProgId = QStringLiteral("HEV66");
  SetLanguageId(languageId);
}

TFrameHEV66::~TFrameHEV66() = default;

// The floor, door and letter widgets (lblFloor, udEtageNr, clbDoor, clbQpx) are not created here.
// They are only placed in the grid, one per row, followed by the options label and the checkbox,
// each spanning both columns.
void TFrameHEV66::Build() {
  QHBoxLayout* panel = BuildIdentityRow(pnl_HEV66, "pnl_HEV66", HEV66_gb1, "HEV66_gb1");
  panel->addStretch(1);
  Label1 = NewLabel(HEV66_gb1, "Label1", QStringLiteral("Optionen:"));
  cbSelektiv = NewCheckBox(HEV66_gb1, QStringLiteral("cbSelektiv"), QStringLiteral("Selektiv"));

  auto* grid = new QGridLayout(HEV66_gb1);
  int row = 0;
  grid->addWidget(lblFloor, row, 0);
  grid->addWidget(udEtageNr, row++, 1, Qt::AlignLeft);
  grid->addWidget(lblDoor, row, 0, Qt::AlignTop);
  grid->addWidget(clbDoor, row++, 1, Qt::AlignLeft);
  grid->addWidget(lblQPX, row, 0, Qt::AlignTop);
  grid->addWidget(clbQpx, row++, 1, Qt::AlignLeft);
  grid->addWidget(Label1, row++, 0, 1, 2);
  grid->addWidget(cbSelektiv, row++, 0, 1, 2);

  // Each list passes itself as the sender, so OnClickCheckHEV66 knows which list to reduce to a
  // single checked item.
  for (TCheckListBox* list : {clbDoor, clbQpx})
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { OnClickCheckHEV66(list); });
  connect(udEtageNr, &TUpDown::click, this, &TFrameHEV66::ReportEdit);
  connect(cbSelektiv, &QCheckBox::clicked, this, &TFrameHEV66::ReportEdit);
}

void TFrameHEV66::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(TRecordHEV66::kDefaultData)); }

QString TFrameHEV66::BuildHexString() { return BytesToHexString(ReadRecord().Encode()) + Tail.Hex(); }

// Floor, door and letter are read back through Id, not from the list widgets. Only the selective
// flag comes straight from a control.
TRecordHEV66 TFrameHEV66::ReadRecord() const {
  TRecordHEV66 record;
  record.Floor = Id->Floor();
  record.Door = Id->Door();
  record.Letter = Id->Letter();
  record.Selektiv = cbSelektiv->isChecked();
  return record;
}

// Both lists are cleared first so that the previous record's checks do not linger when Id->Show
// leaves a list unchecked for a door or letter of -1.
void TFrameHEV66::ShowRecord(const TRecordHEV66& record) {
  ClearChecks(clbDoor);
  ClearChecks(clbQpx);
  Id->Show(record.Floor, record.Door, record.Letter);
  cbSelektiv->setChecked(record.Selektiv);
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameHEV66::OnClickCheckHEV66(TCheckListBox* sender) {
  // Clicks that arrive while Loading() is true are dropped, so showing a record does not report it
  // back.
  if (Loading()) return;
  // The clicked item is the one checked.
  if (sender) CheckOnlySelected(sender);
  Report();
}
