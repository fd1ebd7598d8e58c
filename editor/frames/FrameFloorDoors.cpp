// The editors of the KOW02, GUW02 and GUW03 modules.
#include "frames/FrameFloorDoors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "FrameControls.h"
#include "RecordBytes.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

namespace {
// Entry 3 gives "X3".
QString Kow02Connector(int entry) { return QStringLiteral("X%1").arg(entry); }
// Each entry takes two terminal pins, starting at 27: entry 1 gives "X1.27/28" and entry 14 gives
// "X1.53/54".
QString Kow02Terminal(int entry) { return QStringLiteral("X1.%1/%2").arg(25 + 2 * entry).arg(26 + 2 * entry); }
// Entries 1 to 8 on the first plug, 9 to 16 on the second, from the given first pin on.
template <char Letter, int FirstPin>
QString PlugPin(int entry) {
  // Entries above 8 go on plug 2, and each plug restarts at FirstPin. For GUW02 (FirstPin 2),
  // entry 9 gives "X2.2" and entry 16 gives "X2.9". Entry must be 1 or more.
  const int plug = entry <= 8 ? 1 : 2;
  const int pin = FirstPin + (entry - 1) % 8;
  return QStringLiteral("%1%2.%3").arg(QLatin1Char(Letter)).arg(plug).arg(pin);
}

// Each row is an object name, then its German text, then its English text; SetLanguageId applies
// them to the four heading labels.
const std::initializer_list<TCaptionText> kCaptions = {
    {"lblFloor1", "Etage", "Floor"},
    {"lblDoor1", "Tür", "Door"},
    {"lblFloor2", "Etage", "Floor"},
    {"lblDoor2", "Tür", "Door"},
};

// Two hex digits per byte, so 14 entries give 28 zeros: every entry is floor 0 with door bits 00.
QString DefaultData(int entries) { return QString(2 * entries, QLatin1Char('0')); }
}  // namespace

// Only KOW02 has a terminal function and column headings, and it has no standard button. The GUW
// rows pass null for these, which leaves out BuildBox's terminal column.
const TFloorDoorsConfig kKow02Config = {"KOW02", 14, "pnl_KOW02", "KOW02_gb1", kThreeDoors, false,
                                        &Kow02Connector, &Kow02Terminal, "KOB.XF", "KOB.XK"};
const TFloorDoorsConfig kGuw02Config = {"GUW02", 16, "pnl_GUW02", "GUW02_gb1", kThreeDoors, true,
                                        &PlugPin<'X', 2>, nullptr, nullptr, nullptr};
const TFloorDoorsConfig kGuw03Config = {"GUW03", 16, "pnl_GUW03", "GUW03_gb1", kDoorAOrB, true,
                                        &PlugPin<'S', 3>, nullptr, nullptr, nullptr};

// ---------------------------------------------------------------------------------------------
// The record
TRecordFloorDoors TRecordFloorDoors::Decode(const std::uint8_t* data, int count, int entries,
                                            const TDoorReading& doors) {
  TRecordFloorDoors record;
  const std::vector<std::uint8_t> bytes = RecordBytes(data, count, entries);
  // byte >> 6 is 0 to 3 and indexes the door table. For example, 0x85 reads as floor 5 with bits
  // 10: that is C (2) under kThreeDoors, but B (1) under kDoorAOrB.
  for (const std::uint8_t byte : bytes) record.Entries.push_back({byte & kFloorBits, doors[byte >> 6]});
  return record;
}

QByteArray TRecordFloorDoors::Encode() const {
  QByteArray bytes;
  bytes.reserve(static_cast<int>(Entries.size()));
  for (const TEntry& entry : Entries) {
    // The floor is masked, so values above 63 lose their high bits. Door 0 and door -1 both leave
    // bits 00, so an entry with no door checked is written as A. For example, floor 5 with door C
    // gives 0x85.
    std::uint8_t byte = static_cast<std::uint8_t>(entry.Floor) & kFloorBits;
    if (entry.Door == 1) byte |= kDoorB;
    if (entry.Door == 2) byte |= kDoorC;
    bytes.append(static_cast<char>(byte));
  }
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// The frame
TFrameFloorDoors::TFrameFloorDoors(const TFloorDoorsConfig& config, QWidget* parent)
    : TRecordFrame(parent), config_(config) {
  Build();
}

TFrameFloorDoors::TFrameFloorDoors(const TFloorDoorsConfig& config, int languageId, QWidget* owner)
    : TRecordFrame(languageId, owner), config_(config) {
  Build();
  FProgId = QString::fromLatin1(config_.TypeCode);
  SetLanguageId(languageId);
}

void TFrameFloorDoors::Build() {
  auto* frameLayout = new QVBoxLayout(this);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  pnl = new QWidget(this);
  pnl->setObjectName(QString::fromLatin1(config_.PanelName));
  frameLayout->addWidget(pnl);
  auto* panel = new QHBoxLayout(pnl);

  udEtageNr.resize(static_cast<std::size_t>(config_.Entries));
  clbDoor.resize(static_cast<std::size_t>(config_.Entries));
  // Rounded up, so 14 entries split 7 and 7, 16 split 8 and 8, and an odd count puts the extra
  // entry in the first box.
  const int half = (config_.Entries + 1) / 2;
  GroupBox1 = NewGroup(pnl, QStringLiteral("GroupBox1"), QString());
  BuildBox(GroupBox1, 1, 1, half);
  GroupBox2 = NewGroup(pnl, QString::fromLatin1(config_.SecondBoxName), QString());
  BuildBox(GroupBox2, 2, half + 1, config_.Entries);
  panel->addWidget(GroupBox1, 0, Qt::AlignTop);
  panel->addWidget(GroupBox2, 0, Qt::AlignTop);

  if (config_.HasStandard) {
    ButtonStandard = new QPushButton(QStringLiteral("Standard-Einstellung"), pnl);
    ButtonStandard->setObjectName(QStringLiteral("ButtonStandard"));
    panel->addWidget(ButtonStandard, 0, Qt::AlignTop);
    connect(ButtonStandard, &QPushButton::clicked, this, [this] { ButtonStandardClick(); });
  }
  panel->addStretch(1);

  // These connections come after both BuildBox calls because until then the two vectors hold only
  // null pointers.
  for (TCheckListBox* list : clbDoor)
    connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { OnClickCheck(list); });
  for (TUpDown* upDown : udEtageNr) connect(upDown, &TUpDown::click, this, &TFrameFloorDoors::ReportEdit);
}

void TFrameFloorDoors::BuildBox(QGroupBox* box, int half, int first, int last) {
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(2);
  // Without a terminal function, column 1 stays empty and the floor and door columns stay at 2 and
  // 3.
  const bool terminals = config_.Terminal != nullptr;
  if (terminals) {
    grid->addWidget(NewLabel(box, QStringLiteral("lblConnectors%1").arg(half),
                             QString::fromLatin1(config_.ConnectorHeading)),
                    0, 0);
    grid->addWidget(NewLabel(box, QStringLiteral("lblTerminals%1").arg(half),
                             QString::fromLatin1(config_.TerminalHeading)),
                    0, 1);
  }
  // half is 1 or 2 and picks the label slot and object name of its box.
  lblFloor[half - 1] = NewLabel(box, half == 1 ? "lblFloor1" : "lblFloor2", QStringLiteral("Etage"));
  lblDoor[half - 1] = NewLabel(box, half == 1 ? "lblDoor1" : "lblDoor2", QStringLiteral("Tür"));
  grid->addWidget(lblFloor[half - 1], 0, 2);
  grid->addWidget(lblDoor[half - 1], 0, 3);

  for (int entry = first; entry <= last; ++entry) {
    const int row = entry - first + 1;
    grid->addWidget(NewLabel(box, QStringLiteral("lblConnector%1").arg(entry),
                             config_.Connector(entry)),
                    row, 0);
    if (terminals)
      grid->addWidget(NewLabel(box, QStringLiteral("lblTerminal%1").arg(entry),
                               config_.Terminal(entry)),
                      row, 1);
    // The up-down's range ends at kMaxFloor, which matches the six floor bits.
    TUpDown* upDown = NewUpDown(box, QStringLiteral("udEtageNr%1").arg(entry), QStringLiteral("edEtageNr%1").arg(entry),
                                TRecordFloorDoors::kMaxFloor);
    grid->addWidget(upDown, row, 2);
    // All three letters are offered whatever the frame's door table is.
    auto* doors = NewCheckList(box, QStringLiteral("clbDoor%1").arg(entry),
                               {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 3);
    grid->addWidget(doors, row, 3);
    udEtageNr[entry - 1] = upDown;
    clbDoor[entry - 1] = doors;
  }
}

void TFrameFloorDoors::SetLanguageId(int value) {
  // The base class runs first, so the captions set here are applied last.
  TFrameTelvar::SetLanguageId(value);
  SetCaptions(this, kCaptions, value);
}

TRecordFloorDoors TFrameFloorDoors::DecodeRecord(const std::uint8_t* data, int count) {
  return TRecordFloorDoors::Decode(data, count, config_.Entries, config_.Doors);
}

// A string of zeros of the record's length, so its length rule always passes.
void TFrameFloorDoors::InitializeDefaultData() { LoadDefaultData(DefaultData(config_.Entries)); }

// The hex text of the encoded bytes: one byte per entry, in entry order.
QString TFrameFloorDoors::BuildHexString() { return BytesToHexString(ReadRecord().Encode()); }

TRecordFloorDoors TFrameFloorDoors::ReadRecord() const {
  TRecordFloorDoors record;
  record.Entries.resize(static_cast<std::size_t>(config_.Entries));
  for (int i = 0; i < config_.Entries; ++i) {
    record.Entries[i].Floor = udEtageNr[i]->Position();
    // This is the checked door's index. Encode writes bits 01 only for 1 and 10 only for 2; any
    // other index is written as A.
    record.Entries[i].Door = CheckedIndex(clbDoor[i]);
  }
  return record;
}

void TFrameFloorDoors::ShowRecord(const TRecordFloorDoors& record) {
  pnl->setEnabled(true);
  for (int i = 0; i < config_.Entries; ++i) {
    // A record shorter than the frame shows its missing entries as floor 0 with door A, since
    // TEntry defaults to Door 0.
    const TRecordFloorDoors::TEntry entry =
        i < static_cast<int>(record.Entries.size()) ? record.Entries[i] : TRecordFloorDoors::TEntry{};
    // Clearing first leaves at most one door checked; a door of -1 or beyond the list's count
    // leaves none checked.
    ClearChecks(clbDoor[i]);
    udEtageNr[i]->SetPosition(entry.Floor & TRecordFloorDoors::kFloorBits);
    if (entry.Door >= 0 && entry.Door < clbDoor[i]->Count()) clbDoor[i]->SetChecked(entry.Door, true);
  }
}

void TFrameFloorDoors::ShowNothing() {
  TRecordFloorDoors none;
  // Door -1 leaves every list unchecked. The panel is disabled only after ShowRecord, because
  // ShowRecord enables it.
  none.Entries.assign(static_cast<std::size_t>(config_.Entries), TRecordFloorDoors::TEntry{0, -1});
  ShowRecord(none);
  pnl->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameFloorDoors::OnClickCheck(TCheckListBox* sender) {
  // While a record is being shown, checks set by code must not uncheck the other items or send a
  // report.
  if (Loading()) return;
  // Single choice: the clicked item is the one checked.
  CheckOnlySelected(sender);
  // The report comes after the list is reduced to a single check, so the hex string sees one door
  // at most.
  Report();
}

// kStandardData holds 16 bytes, which matches the entry count of the two configs that create this
// button.
void TFrameFloorDoors::ButtonStandardClick() { LoadOwnData(QString::fromLatin1(kStandardData)); }

// ---------------------------------------------------------------------------------------------
TFrameKOW02::TFrameKOW02(QWidget* parent) : TFrameFloorDoors(kKow02Config, parent) {}
// The frame stores config_ as a reference; these namespace-scope constants outlast any frame that
// refers to them.
TFrameKOW02::TFrameKOW02(int languageId, QWidget* owner) : TFrameFloorDoors(kKow02Config, languageId, owner) {}
TFrameGUW02::TFrameGUW02(QWidget* parent) : TFrameFloorDoors(kGuw02Config, parent) {}
TFrameGUW02::TFrameGUW02(int languageId, QWidget* owner) : TFrameFloorDoors(kGuw02Config, languageId, owner) {}
TFrameGUW03::TFrameGUW03(QWidget* parent) : TFrameFloorDoors(kGuw03Config, parent) {}
TFrameGUW03::TFrameGUW03(int languageId, QWidget* owner) : TFrameFloorDoors(kGuw03Config, languageId, owner) {}
