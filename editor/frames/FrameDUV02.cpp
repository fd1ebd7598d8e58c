// The editor of the DUV02 modules.
#include "frames/FrameDUV02.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

#include "FrameControls.h"
#include "pins/PinColumn.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/FullTextComboBox.h"

namespace {
using enum TDuv02Control;

// The entries pack the header by byte, shift and mask. Byte 3 holds cbBehindert at bit 0,
// cbSelektiv at bit 1, ComboBox5 to ComboBox7 at bits 2 to 4, ComboBox3 at bits 5 and 6, and
// ComboBox8 at bit 7. Byte 22 holds the QPX letter in bits 0 to 2 and CheckBox1 at bit 3. An index
// into this table is also an index into TDuv02Values.
constexpr TDuv02Field kFields[kDuv02FieldCount] = {
    {"ComboBox1", Combo, 0, 0, 0xFF, 64, true},
    {"ComboBox2", Combo, 1, 0, 0xFF, 3, true},
    {"ComboBox4", Combo, 2, 0, 0xFF, 8, true},
    {"ComboBox3", Combo, 3, 5, 3, 3, false},
    {"cbBehindert", CheckBox, 3, 0, 1, 0, false},
    {"cbSelektiv", CheckBox, 3, 1, 1, 0, false},
    {"ComboBox5", Combo, 3, 2, 1, 2, false},
    {"ComboBox6", Combo, 3, 3, 1, 2, false},
    {"ComboBox7", Combo, 3, 4, 1, 2, false},
    {"ComboBox8", Combo, 3, 7, 1, 2, false},
    {"cbPfeilOption1", CheckBox, 4, 0, 1, 0, false},
    {"cbPfeilOption2", CheckBox, 4, 1, 1, 0, false},
    {"cbPfeilOption3", CheckBox, 4, 2, 1, 0, false},
    {"clbQpx", Letters, 22, 0, 7, 8, false},
    {"CheckBox1", CheckBox, 22, 3, 1, 0, false},
};

// Port p occupies bytes 7 + 3p to 9 + 3p as code, P and X; for example, port 4 occupies bytes 19
// to 21, which lie between the header bytes 0 to 4 and byte 22.
constexpr int kFirstPortByte = 7;
constexpr int kPortBytes = 3;
constexpr int kFloorCount = 64;

// The frame's client panel and the places of the ports.
constexpr int kPanelWidth = 917;
constexpr int kPanelHeight = 661;
// Each column sits 168 pixels after the previous one: its width of 161 plus a 7-pixel gap.
constexpr int kPortLeft[TRecordDUV02::kPortCount] = {16, 184, 352, 520, 688};
constexpr int kPortWidth = 161;
constexpr int kPortPanelHeight = 193;
const QColor kDirectionColour(255, 0, 128);
const QColor kSilver(192, 192, 192);

// The captions that follow the language.
constexpr TCaptionText kCaptions[] = {
    {"Label1", "KOB-Etage:", "KOB floor:"},
    {"Label2", "KOB-Türseite:", "KOB door-side:"},
    {"Label3", "KOB-Ruftaster:", "KOB call buttons:"},
    {"Label4", "KOB-Busnummer:", "KOB bus number:"},
    {"Label5", "KOB-Optionen:", "KOB options:"},
    {"Label6", "Pfeil-Optionen:", "arrow options:"},
    {"Label7", "Besetzt-Anzeige:", "occupation indication:"},
    {"Label8", "Gruben-Reset:", "shaft pit reset:"},
    {"cbBehindert", "behindert", "disabled"},
    {"cbSelektiv", "selektiv", "selective"},
    {"cbPfeilOption1", "Fahrtrichtungspfeil blinkt während der Fahrt", "drive direction arrow flashes while driving"},
    {"cbPfeilOption2", "Weiterfahrtspfeil blinkt dauerhaft", "departure arrows always flash"},
    {"cbPfeilOption3", "Weiterfahrtspfeil blinkt bei Ausßenprio", "departure arrows flash while landing priority"},
    {"CheckBox1", "Modul ist kein Feuerwehr-Haupttableau nach EN81-72:2015 5.8.9.1/2",
     "Module is not used for a Fire-fighting Switch Panel (EN81-72:2015 5.8.9.1/2)"},
};

// The items of the header combos that follow the language, in the order they are filled.
const std::initializer_list<TListTexts> kComboItems = {
    {"ComboBox2", {"Tür A", "Tür B", "Tür C"}, {"door A", "door B", "door C"}},
    {"ComboBox3",
     {"über Außenruf-Freigabe", "über Soft-Output 0", "über Soft-Output 1"},
     {"via landing call enable", "via soft-output 0", "via soft-output 1"}},
    {"ComboBox4",
     {"Bus 0", "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6", "Bus 7"},
     {"Bus 0", "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6", "Bus 7"}},
    {"ComboBox5",
     {"Pfeile sind QPX-gesteuert", "Pfeile sind PYR-gesteuert"},
     {"arrows are QPX controlled", "arrows are PYR controlled"}},
    {"ComboBox6",
     {"Pfeile zeigen Fahrtrichtung", "Pfeile zeigen Weiterfahrt"},
     {"arrows show drive direction", "arrows show departure direction"}},
    {"ComboBox7", {"Außer Betrieb / Sonderfahrt", "Außer Betrieb"}, {"out of order / special drive", "out of order"}},
    {"ComboBox8",
     {"über Außenruf-Taster (\"Morde-Code\")", "über Schlüsseltaster an Pin X6.21"},
     {"via landing call button (\"Morse code\")", "via key-switch on pin X6.21"}},
};

QLabel* PlacedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top) {
  QLabel* label = NewLabel(parent, name, text);
  label->move(left, top);
  return label;
}

// The combo is editable with NoInsert, so typed text is never added as an item; what it reads as
// is left to ChosenComboItem.
QComboBox* NewCombo(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* combo = new TFullTextComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setGeometry(left, top, width, 21);
  return combo;
}

QCheckBox* PlacedCheckBox(QWidget* parent, const QString& name, int left, int top, int width) {
  QCheckBox* box = NewCheckBox(parent, name, QString());
  box->setGeometry(left, top, width, 17);
  return box;
}

QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

// For example, ComboBox3 with byte 3 = 0xA5 gives (0xA5 >> 5) & 3 = 1.
int FieldBits(const std::uint8_t* data, const TDuv02Field& field) { return (data[field.Byte] >> field.Shift) & field.Mask; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// The record
std::span<const TDuv02Field> Duv02Fields() { return kFields; }

// Every field is masked to its own bits, while port bytes are copied unchanged.
TRecordDUV02 TRecordDUV02::Decode(const std::uint8_t* data) {
  TRecordDUV02 r;
  for (int i = 0; i < kDuv02FieldCount; ++i) r.Fields[i] = FieldBits(data, kFields[i]);
  for (int p = 0; p < kPortCount; ++p) {
    const std::uint8_t* port = data + kFirstPortByte + kPortBytes * p;
    r.Ports[p] = TPinBytes{port[0], port[1], port[2]};
  }
  return r;
}

// The buffer starts at zero and each field is masked before it is shifted. Bits outside every
// field are therefore 0, and a value wider than its mask loses its high bits; for example,
// ComboBox3 = 2 ORs 0x40 into byte 3.
QByteArray TRecordDUV02::Encode() const {
  std::uint8_t b[kLength] = {};
  for (int i = 0; i < kDuv02FieldCount; ++i) {
    const TDuv02Field& field = kFields[i];
    b[field.Byte] |= static_cast<std::uint8_t>((Fields[i] & field.Mask) << field.Shift);
  }
  for (int p = 0; p < kPortCount; ++p) {
    std::uint8_t* port = b + kFirstPortByte + kPortBytes * p;
    port[0] = Ports[p].Code;
    port[1] = Ports[p].P;
    port[2] = Ports[p].X;
  }
  return QByteArray(reinterpret_cast<const char*>(b), kLength);
}

// A check box shows the low bit, and an in-range combo or letter value shows as itself. An
// out-of-range value without NearestItem shows as kNoDuv02Choice; for example, ComboBox3 bits 3
// against 3 items leave the combo empty.
TDuv02Values ShowDuv02Header(const TDuv02Values& bits, const TDuv02Values& before) {
  TDuv02Values shown{};
  for (int i = 0; i < kDuv02FieldCount; ++i) {
    const TDuv02Field& field = kFields[i];
    const int value = bits[i];
    if (field.Kind == CheckBox)
      shown[i] = value & 1;
    else if (value >= 0 && value < field.Items)
      shown[i] = value;
    else if (field.NearestItem)
      shown[i] = before[i] > 0 ? 0 : 1;
    else
      shown[i] = kNoDuv02Choice;
  }
  return shown;
}

TDuv02Values ReadDuv02Header(const TDuv02Values& shown, const TDuv02Values& held) {
  TDuv02Values bits{};
  // A field showing no choice keeps its held bits, so the ComboBox3 value 3 from the example above
  // is encoded back as 3.
  for (int i = 0; i < kDuv02FieldCount; ++i) bits[i] = shown[i] == kNoDuv02Choice ? held[i] : shown[i];
  // When ComboBox5's field reads 0, ComboBox6's field is forced to 0, which matches ReadRecord
  // setting that combo back to its first item.
  if (bits[dfArrowControl] == 0) bits[dfArrowMeaning] = 0;
  return bits;
}

const TPinProfile& Duv02PinProfile() {
  // Built once, on first use. It adds a check box for function 0x0C and repositions X-byte check
  // boxes of four functions; codes not in PinFunctions map to TUnknownPinCode::NoFunction.
  static const TPinProfile profile = [] {
    std::vector<TPinFieldChange> changes;
    changes.push_back({0x0C, PinCheckBox('3', '2', TPinByte::X, 3, {"QPX-selektiv", "QPX selective"}, 160)});
    // The two B2 boxes of a function stand further down.
    const auto moveBoxes = [&changes](std::uint8_t code, int top0, int top1) {
      // Each X-byte check box is copied with a new Top: field '0' gets top0 and every other field
      // gets top1. The shared PinFunctions table itself is not changed.
      for (const TPinField& field : PinFunctions()[code].Controls()) {
        if (field.Byte != TPinByte::X || field.Control != TPinControl::CheckBox) continue;
        TPinField moved = field;
        moved.Top = static_cast<std::int16_t>(field.Field == '0' ? top0 : top1);
        changes.push_back({code, moved});
      }
    };
    moveBoxes(0x11, 120, 150);
    for (std::uint8_t code : {0x12, 0x3C, 0x3D}) moveBoxes(code, 125, 160);
    return TPinProfile(changes, TUnknownPinCode::NoFunction);
  }();
  return profile;
}

// ---------------------------------------------------------------------------------------------
// The frame
TFrameDUV02::TFrameDUV02(QWidget* parent) : TRecordFrame(parent) { Build(); }

TFrameDUV02::TFrameDUV02(int languageId, QWidget* owner) : TRecordFrame(languageId, owner) {
  // Build comes first so that SetLanguageId finds the combos, labels and port columns to fill.
  Build();
  FProgId = QStringLiteral("DUV02");
  SetLanguageId(languageId);
}

void TFrameDUV02::Build() {
  QFont frameFont = font();
  // The fixed pixel coordinates below assume this 11-pixel font.
  frameFont.setPixelSize(11);
  setFont(frameFont);

  // The client panel scrolls when the frame is smaller than it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  sbDUV02 = new QScrollArea(this);
  sbDUV02->setObjectName(QStringLiteral("sbDUV02"));
  sbDUV02->setFrameShape(QFrame::NoFrame);
  // With a fixed-size panel and no resizing, a frame smaller than the panel shows scroll bars
  // instead of squeezing the controls.
  sbDUV02->setWidgetResizable(false);
  layout->addWidget(sbDUV02);
  pnl_DUV02 = new QWidget;
  pnl_DUV02->setObjectName(QStringLiteral("pnl_DUV02"));
  // The panel keeps its size: a combo box narrower than its items shows each of them whole in its
  // list and the chosen one in its tool tip.
  pnl_DUV02->setFixedSize(kPanelWidth, kPanelHeight);
  sbDUV02->setWidget(pnl_DUV02);
  QWidget* box = pnl_DUV02;

  for (int i = 0; i < 8; ++i) {
    static constexpr int kTops[8] = {12, 36, 60, 84, 108, 156, 220, 244};
    // The labels are named Label1 to Label8 so that SetCaptions finds them through kCaptions.
    HeaderLabels[i] = PlacedLabel(box, QStringLiteral("Label%1").arg(i + 1), QString(), 22, kTops[i]);
  }
  ComboBox1 = NewCombo(box, QStringLiteral("ComboBox1"), 200, 8, 265);
  ComboBox2 = NewCombo(box, QStringLiteral("ComboBox2"), 200, 32, 265);
  ComboBox3 = NewCombo(box, QStringLiteral("ComboBox3"), 200, 56, 265);
  ComboBox4 = NewCombo(box, QStringLiteral("ComboBox4"), 200, 80, 265);
  cbBehindert = PlacedCheckBox(box, QStringLiteral("cbBehindert"), 200, 108, 97);
  cbSelektiv = PlacedCheckBox(box, QStringLiteral("cbSelektiv"), 312, 108, 97);
  ComboBox5 = NewCombo(box, QStringLiteral("ComboBox5"), 200, 128, 265);
  ComboBox6 = NewCombo(box, QStringLiteral("ComboBox6"), 472, 128, 225);
  cbPfeilOption1 = PlacedCheckBox(box, QStringLiteral("cbPfeilOption1"), 200, 156, 273);
  cbPfeilOption2 = PlacedCheckBox(box, QStringLiteral("cbPfeilOption2"), 200, 175, 273);
  cbPfeilOption3 = PlacedCheckBox(box, QStringLiteral("cbPfeilOption3"), 200, 195, 273);
  ComboBox7 = NewCombo(box, QStringLiteral("ComboBox7"), 200, 216, 265);
  ComboBox8 = NewCombo(box, QStringLiteral("ComboBox8"), 200, 240, 265);

  static constexpr const char* kPortCaptions[TRecordDUV02::kPortCount] = {
      "Port #1 (X6.16):", "Port #2 (X6.17):", "Port #3 (X6.18):", "Port #4 (X6.19):", "Port #5 (X6.21):"};
  // The columns get `Lists` by pointer, so the lists rebuilt by SetLanguageId reach them. They
  // share the frame's loading test and Report, so a pin edit reports only outside a load.
  const TPinColumnHost host{&Lists, [this] { return Loading(); }, [this] { Report(); }};
  for (int port = 0; port < TRecordDUV02::kPortCount; ++port) {
    const int left = kPortLeft[port];
    // Port 0's label is LabelPin0 and the others are Label9 to Label12, which keeps Label13 free
    // for the QPX-ID caption.
    PortLabels[port] = PlacedLabel(box, port == 0 ? QStringLiteral("LabelPin0") : QStringLiteral("Label%1").arg(8 + port),
                                QString::fromLatin1(kPortCaptions[port]), left - 2, 283);
    TPinColumnLook look;
    look.LabelAt = QPoint(left, 300);
    look.LabelWidth = kPortWidth;
    look.LabelText = QStringLiteral("--");
    look.LabelColour = kDirectionColour;
    look.Combo = QRect(left, 320, kPortWidth, 21);
    look.Panel = QRect(left, 344, kPortWidth, kPortPanelHeight);
    look.PanelColour = kSilver;
    Ports[port] = NewPinColumn(box, port, look, Duv02PinProfile(), host);
    lbPin[port] = Ports[port]->Label;
    cb[port] = Ports[port]->Combo;
  }

  Label13 = PlacedLabel(box, QStringLiteral("Label13"), QStringLiteral("QPX-ID:"), 14, 551);
  clbQpx = NewQpxLetterList(box);
  clbQpx->setGeometry(77, 552, 236, 40);
  CheckBox1 = PlacedCheckBox(box, QStringLiteral("CheckBox1"), 77, 593, 612);

  // The controls are found by object name; a kFields name with no matching child gives a null
  // control to ShownHeader and ShowHeader.
  for (int i = 0; i < kDuv02FieldCount; ++i)
    fieldControls_[static_cast<std::size_t>(i)] = box->findChild<QWidget*>(QString::fromLatin1(kFields[i].Control));

  for (QComboBox* combo : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7, ComboBox8}) {
    connect(combo, &QComboBox::activated, this, &TFrameDUV02::ReportEdit);
    // Text typed into a combo reports as well, not only a choice from its list.
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, &TFrameDUV02::ReportEdit);
  }
  for (QCheckBox* box : {cbBehindert, cbSelektiv, cbPfeilOption1, cbPfeilOption2, cbPfeilOption3, CheckBox1})
    connect(box, &QCheckBox::clicked, this, &TFrameDUV02::ReportEdit);
  // The letter list goes through clbQpxClick, which keeps a single letter checked before
  // reporting.
  connect(clbQpx, &TCheckListBox::clickCheck, this, [this](int) { clbQpxClick(); });
}

void TFrameDUV02::SetLanguageId(int value) {
  // What the header holds now; the new items show it again.
  const TDuv02Values held = ReadDuv02Header(ShownHeader(), held_);
  TFrameTelvar::SetLanguageId(value);
  QStringList floors;
  for (int i = 0; i < kFloorCount; ++i) floors << QString::number(i);
  // The floor numbers are the same in every language, so they are refilled even for a language
  // with no texts.
  RefillCombo(ComboBox1, floors, 0);
  // Any other language keeps the captions, items and pin lists it had.
  if (value == 0 || value == 1) {
    SetCaptions(this, kCaptions, value);
    for (const TListTexts& items : kComboItems)
      RefillCombo(pnl_DUV02->findChild<QComboBox*>(QString::fromLatin1(items.Name)),
                  Texts(value == 0 ? items.German : items.English), 0);
    Lists = TPinOptionLists::Build(value);
    for (TPinColumn* port : Ports) port->SetFunctionNames(Lists.PortFunctionNames);
  }
  // Restoring the header raises no report. After a refused load the page stays empty rather than
  // showing `held_`.
  TLoadingGuard guard(*this);
  if (IsRefused())
    ShowNothing();
  else
    ShowHeader(ShowDuv02Header(held, ShownHeader()));
}

// The count is ignored, because Decode reads from the same fixed positions every time.
TRecordDUV02 TFrameDUV02::DecodeRecord(const std::uint8_t* data, int) { return TRecordDUV02::Decode(data); }

void TFrameDUV02::ShowRecord(const TRecordDUV02& record) {
  pnl_DUV02->setEnabled(true);
  // `held_` keeps the decoded bits, so a field that shows no choice still encodes its original
  // value.
  held_ = record.Fields;
  ShowHeader(ShowDuv02Header(record.Fields, ShownHeader()));
  for (int port = 0; port < TRecordDUV02::kPortCount; ++port)
    Ports[port]->Show(DecodePin(Duv02PinProfile(), record.Ports[port]), Lists);
}

void TFrameDUV02::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(TRecordDUV02::kDefaultData)); }

TDuv02Values TFrameDUV02::ShownHeader() const {
  TDuv02Values shown{};
  for (int i = 0; i < kDuv02FieldCount; ++i) {
    QWidget* control = FieldControl(i);
    switch (kFields[i].Kind) {
      case Combo:
        shown[i] = ChosenComboItem(static_cast<QComboBox*>(control));
        break;
      case CheckBox:
        shown[i] = static_cast<QCheckBox*>(control)->isChecked() ? 1 : 0;
        break;
      case Letters: {
        const int letter = FirstCheckedIndex(static_cast<TCheckListBox*>(control));
        shown[i] = letter < kFields[i].Items ? letter : kNoDuv02Choice;
        break;
      }
    }
  }
  return shown;
}

// Combo signals are blocked; the check boxes report only on `clicked`, which setChecked does not
// emit. The line after setCurrentIndex clears the edit text whenever no item is current.
void TFrameDUV02::ShowHeader(const TDuv02Values& values) {
  for (int i = 0; i < kDuv02FieldCount; ++i) {
    QWidget* control = FieldControl(i);
    const int value = values[i];
    switch (kFields[i].Kind) {
      case Combo: {
        auto* combo = static_cast<QComboBox*>(control);
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(value < combo->count() ? value : -1);
        if (combo->currentIndex() < 0) combo->setEditText(QString());
        break;
      }
      case CheckBox:
        static_cast<QCheckBox*>(control)->setChecked(value > 0);
        break;
      case Letters: {
        auto* list = static_cast<TCheckListBox*>(control);
        ClearChecks(list);
        // A negative value leaves every letter unchecked after ClearChecks.
        if (value >= 0) list->SetChecked(value, true);
        break;
      }
    }
  }
  // The arrows' meaning can be chosen only while a PYR module drives them.
  ComboBox6->setEnabled(values[dfArrowControl] != 0);
}

// Combos and letters become empty and check boxes unchecked, `held_` stays unchanged, and only
// ShowRecord enables the panel again.
void TFrameDUV02::ShowNothing() {
  TDuv02Values none;
  none.fill(kNoDuv02Choice);
  for (int i = 0; i < kDuv02FieldCount; ++i)
    if (kFields[i].Kind == CheckBox) none[i] = 0;
  ShowHeader(none);
  for (TPinColumn* port : Ports) port->Clear();
  pnl_DUV02->setEnabled(false);
}

QString TFrameDUV02::BuildHexString() { return BytesToHexString(ReadRecord().Encode()); }

// Besides encoding, this stores the header in `held_` and brings ComboBox6's item and enabled
// state in line with the arrow rule, so each report also updates the page.
TRecordDUV02 TFrameDUV02::ReadRecord() {
  TRecordDUV02 record;
  record.Fields = ReadDuv02Header(ShownHeader(), held_);
  held_ = record.Fields;
  // While the lift control drives the arrows, they show the direction of travel.
  if (record.Fields[dfArrowControl] == 0) {
    const QSignalBlocker blocker(ComboBox6);
    ComboBox6->setCurrentIndex(0);
    ComboBox6->setEnabled(false);
  } else {
    ComboBox6->setEnabled(true);
  }
  for (int port = 0; port < TRecordDUV02::kPortCount; ++port) record.Ports[port] = Ports[port]->Encode();
  return record;
}

// ---------------------------------------------------------------------------------------------
// Handlers
void TFrameDUV02::clbQpxClick() {
  if (Loading()) return;
  // Only one letter stays checked, which matches ShownHeader reading the first checked letter.
  CheckOnlySelected(clbQpx);
  Report();
}
