// The editors of the SOF01 and PYR45 modules.
#include "frames/FrameOptionBytes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "FrameControls.h"
#include "RecordBytes.h"

// Entry i describes record byte i, in byte order. Byte 1 has four codes and every other byte has
// two. Label and item texts are UTF-8 and are converted with fromUtf8 when shown.
const std::initializer_list<TOptionByte> kOptionBytes = {
    {"Sonderstatus-Texte:",
     "Special Status Texts:",
     {{0x01, "nach Variante 1 ausgeben (bis zu 15 Sondertexte)", "according variant 1 (up to 15 special status texts)"},
      {0xFF, "nach Variante 2 ausgeben (bis zu 4 Sondertexte)", "according variant 2 (up to 4 special status texts)"}}},
    {"Attika-Fahrt:",
     "Penthouse-Drive:",
     {{0x00, "nicht anzeigen", "not shown anywhere"},
      {0x01, "anzeigen in Kabine und Zieletage", "shown in cabin and target floor"},
      {0x02, "anzeigen in Kabine, Abhol- und Zieletage", "shown in cabin, collect + target floor"},
      {0xFF, "anzeigen in Kabine und allen Außenanzeigern", "shown in cabin an all landing indicators"}}},
    {"CAN-Anzeigertyp:",
     "CAN-Display-Type:",
     {{0x00, "Standard CANopen CiA 417", "Standard CANopen CiA 417"},
      {0xFF, "Kessmar VMR3-CAN / VMR7-CAN", "Kessmar VMR3-CAN / VMR7-CAN"}}},
    {"Innenrufe über:",
     "Car Call by:",
     {{0x02, "sekundärfreigabe (abschaltbar über E/A-Port)", "secondary call enable (switchable via I/O port)"},
      {0xFF, "Primärfreigabe", "primary call enable"}}},
    {"Brandfall:", "Fire case:", {{0x01, "selektiv", "selective"}, {0xFF, "nicht-selektiv", "non-selective"}}},
    {"Fernabschaltung:", "Lift-Off:", {{0x01, "selektiv", "selective"}, {0xFF, "nicht-selektiv", "non-selective"}}},
    {"zus. Ruflöschung:", "add. Clear Calls:", {{0x00, "nicht aktiv", "not active"}, {0xFF, "aktiviert", "activated"}}},
    {"Duneskal-Fahrplan:",
     "Duneskal drive plan:",
     {{0x00, "nach Standard CANopen CiA 417 ('next stops')", "according Standard CANopen CiA 417 ('next stops')"},
      {0xFF, "über Quittierung Innenrufe", "using car call acknowledges"}}},
};

// SOF01 edits all eight table entries and PYR45 the first seven. The panel name becomes the object
// name of the panel that fills the frame.
const TOptionBytesConfig kSof01Config = {"SOF01", 8, "pnl_SOF01"};
const TOptionBytesConfig kPyr45Config = {"PYR45", 7, "pnl_PYR45"};

namespace {
// Reads entry `index` through the list's begin pointer. Callers keep `index` below OptionCount, so
// it never passes the table's end.
const TOptionByte& Option(int index) { return kOptionBytes.begin()[index]; }
// Clamps to 0 to 8, so a config or a `shown` vector longer than the table never indexes past it.
int OptionCount(int wanted) { return qBound(0, wanted, static_cast<int>(kOptionBytes.size())); }

// Shows an item of a combo (-1 or a position beyond the list: none, with an empty text). Raises
// nothing.
void ShowChoice(QComboBox* combo, int index) {
  // Blocked signals keep a shown choice from reporting an edit. The edit text is set as well
  // because an editable combo would otherwise keep the text that was typed. For example, index 5
  // on a two-item combo gives -1 and an empty text.
  const QSignalBlocker blocker(combo);
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  combo->setEditText(combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString());
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The record
int TRecordOptionBytes::DecodeChoice(const TOptionByte& option, std::uint8_t byte, int shown) {
  // Returns the position of the byte's code among the option's items; for byte 1, code 0x02 gives
  // item 2. An unknown code falls to the rule below: with item 2 shown it gives 1, and with item 3
  // shown it gives 0.
  int item = 0;
  for (const TOptionItem& known : option.Items) {
    if (known.Code == byte) return item;
    ++item;
  }
  // Another value moves the choice away from the one shown.
  if (shown < 0 || shown >= static_cast<int>(option.Items.size())) return kNoChoice;
  return shown % 2 == 0 ? 1 : 0;
}

// Decodes one option per shown choice, clamped to the table. RecordBytes supplies `options` bytes,
// zero past `count`. For example, with SOF01 and count 3, byte 3 reads 0, which is none of its
// codes, so that choice moves away from the one shown.
TRecordOptionBytes TRecordOptionBytes::Decode(const std::uint8_t* data, int count, const std::vector<int>& shown) {
  TRecordOptionBytes record;
  const int options = OptionCount(static_cast<int>(shown.size()));
  const std::vector<std::uint8_t> bytes = RecordBytes(data, count, options);
  for (int i = 0; i < options; ++i) record.Choices.push_back(DecodeChoice(Option(i), bytes[i], shown[i]));
  return record;
}

// All 30 bytes start as 0xFF. Bytes past the options, and options whose choice is kNoChoice or out
// of range, therefore stay 0xFF.
QByteArray TRecordOptionBytes::Encode() const {
  QByteArray bytes(kLength, static_cast<char>(kFill));
  const int options = OptionCount(static_cast<int>(Choices.size()));
  for (int i = 0; i < options; ++i) {
    const TOptionByte& option = Option(i);
    const int choice = Choices[i];
    if (choice >= 0 && choice < static_cast<int>(option.Items.size()))
      bytes[i] = static_cast<char>(option.Items.begin()[choice].Code);
  }
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// The frame
TFrameOptionBytes::TFrameOptionBytes(const TOptionBytesConfig& config, QWidget* parent)
    : TRecordFrame(parent), config_(config) {
  // Build ends with SetLanguageId(0), so the combos hold German items before any data arrives.
  Build();
}

TFrameOptionBytes::TFrameOptionBytes(const TOptionBytesConfig& config, int languageId, QWidget* owner)
    : TRecordFrame(languageId, owner), config_(config) {
  Build();
  // The ProgId is set after Build. The requested language then replaces the German texts that
  // Build filled in.
  FProgId = QString::fromLatin1(config_.TypeCode);
  SetLanguageId(languageId);
}

// Row i holds Label<i+1> and ComboBox<i+1>. Both picking an item and typing report an edit;
// typed-over text has no chosen item and is written as 0xFF.
void TFrameOptionBytes::Build() {
  auto* frameLayout = new QVBoxLayout(this);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  pnl = new QWidget(this);
  pnl->setObjectName(QString::fromLatin1(config_.PanelName));
  frameLayout->addWidget(pnl);
  auto* grid = new QGridLayout(pnl);
  const int options = OptionCount(config_.Options);
  for (int i = 0; i < options; ++i) {
    const QByteArray n = QByteArray::number(i + 1);
    QLabel* label = NewLabel(pnl, ("Label" + n).constData(), QString());
    QComboBox* combo = NewEditableCombo(pnl, ("ComboBox" + n).constData());
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(label, i, 0);
    grid->addWidget(combo, i, 1);  // as wide as the widest combo
    Label.push_back(label);
    ComboBox.push_back(combo);
    connect(combo, &QComboBox::activated, this, &TFrameOptionBytes::ReportEdit);
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, &TFrameOptionBytes::ReportEdit);
  }
  // The empty column 2 and the row after the last option take the spare space, which keeps the
  // grid at the top left.
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(options, 1);
  SetLanguageId(0);
}

// The base setter always runs, but ids other than 0 and 1 leave the texts as they are. The guard
// is held while the combos are refilled and reset.
void TFrameOptionBytes::SetLanguageId(int value) {
  TFrameTelvar::SetLanguageId(value);
  if (value != 0 && value != 1) return;
  const bool german = value == 0;
  TLoadingGuard guard(*this);
  for (int i = 0; i < static_cast<int>(ComboBox.size()); ++i) {
    const TOptionByte& option = Option(i);
    Label[i]->setText(QString::fromUtf8(german ? option.German : option.English));
    QStringList items;
    for (const TOptionItem& item : option.Items) items << QString::fromUtf8(german ? item.German : item.English);
    RefillCombo(ComboBox[i], items);
    // After a refused load the page keeps showing nothing of the module.
    ShowChoice(ComboBox[i], IsRefused() ? -1 : 0);
  }
}

// Passes the choices currently on screen so that an unknown byte moves away from them.
TRecordOptionBytes TFrameOptionBytes::DecodeRecord(const std::uint8_t* data, int count) {
  return TRecordOptionBytes::Decode(data, count, ReadRecord().Choices);
}

void TFrameOptionBytes::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(kDefaultData)); }

QString TFrameOptionBytes::BuildHexString() { return BytesToHexString(ReadRecord().Encode()); }

// A combo without a chosen item (its text typed over) becomes kNoChoice, which Encode writes as
// 0xFF.
TRecordOptionBytes TFrameOptionBytes::ReadRecord() const {
  TRecordOptionBytes record;
  for (const QComboBox* combo : ComboBox) {
    const int chosen = ChosenComboItem(combo);
    record.Choices.push_back(chosen >= 0 ? chosen : TRecordOptionBytes::kNoChoice);
  }
  return record;
}

void TFrameOptionBytes::ShowRecord(const TRecordOptionBytes& record) {
  // Re-enables the panel that ShowNothing disabled after a refused load.
  pnl->setEnabled(true);
  for (int i = 0; i < static_cast<int>(ComboBox.size()); ++i) {
    // Combos beyond the record's choices count as kNoChoice.
    const int choice = i < static_cast<int>(record.Choices.size()) ? record.Choices[i] : TRecordOptionBytes::kNoChoice;
    // A combo without a choice keeps what the user typed.
    if (choice == TRecordOptionBytes::kNoChoice && ChosenComboItem(ComboBox[i]) < 0) continue;
    ShowChoice(ComboBox[i], choice);
  }
}

// Every combo is blanked and the panel stays disabled until the next ShowRecord.
void TFrameOptionBytes::ShowNothing() {
  for (QComboBox* combo : ComboBox) ShowChoice(combo, -1);
  pnl->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
TFrameSOF01::TFrameSOF01(QWidget* parent) : TFrameOptionBytes(kSof01Config, parent) {}
TFrameSOF01::TFrameSOF01(int languageId, QWidget* owner) : TFrameOptionBytes(kSof01Config, languageId, owner) {}
TFramePYR45::TFramePYR45(QWidget* parent) : TFrameOptionBytes(kPyr45Config, parent) {}
TFramePYR45::TFramePYR45(int languageId, QWidget* owner) : TFrameOptionBytes(kPyr45Config, languageId, owner) {}
