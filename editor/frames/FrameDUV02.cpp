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
#include "widgets/FullTextComboBox.h"

namespace {
using enum TDuv02Control;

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

constexpr int kFirstPortByte = 7;
constexpr int kPortBytes = 3;
constexpr int kFloorCount = 64;

// The frame's client panel and the places of the ports.
constexpr int kPanelWidth = 917;
constexpr int kPanelHeight = 661;
constexpr int kPortLeft[TRecordDUV02::kPortCount] = {16, 184, 352, 520, 688};
constexpr int kPortWidth = 161;
constexpr int kPortPanelHeight = 193;
const QColor kDirectionColour(255, 0, 128);
const QColor kSilver(192, 192, 192);

// The texts that follow the language, German and English.
struct TTexts {
  const char* Labels[8];  // Label1 .. Label8
  const char* Behindert;
  const char* Selektiv;
  const char* ArrowOptions[3];
  const char* NotFireMainPanel;
  std::initializer_list<const char*> Items[7];  // ComboBox2 .. ComboBox8
};

const TTexts kGerman = {
    {"KOB-Etage:", "KOB-Türseite:", "KOB-Ruftaster:", "KOB-Busnummer:", "KOB-Optionen:", "Pfeil-Optionen:",
     "Besetzt-Anzeige:", "Gruben-Reset:"},
    "behindert",
    "selektiv",
    {"Fahrtrichtungspfeil blinkt während der Fahrt", "Weiterfahrtspfeil blinkt dauerhaft",
     "Weiterfahrtspfeil blinkt bei Ausßenprio"},
    "Modul ist kein Feuerwehr-Haupttableau nach EN81-72:2015 5.8.9.1/2",
    {{"Tür A", "Tür B", "Tür C"},
     {"über Außenruf-Freigabe", "über Soft-Output 0", "über Soft-Output 1"},
     {"Bus 0", "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6", "Bus 7"},
     {"Pfeile sind QPX-gesteuert", "Pfeile sind PYR-gesteuert"},
     {"Pfeile zeigen Fahrtrichtung", "Pfeile zeigen Weiterfahrt"},
     {"Außer Betrieb / Sonderfahrt", "Außer Betrieb"},
     {"über Außenruf-Taster (\"Morde-Code\")", "über Schlüsseltaster an Pin X6.21"}},
};

const TTexts kEnglish = {
    {"KOB floor:", "KOB door-side:", "KOB call buttons:", "KOB bus number:", "KOB options:", "arrow options:",
     "occupation indication:", "shaft pit reset:"},
    "disabled",
    "selective",
    {"drive direction arrow flashes while driving", "departure arrows always flash",
     "departure arrows flash while landing priority"},
    "Module is not used for a Fire-fighting Switch Panel (EN81-72:2015 5.8.9.1/2)",
    {{"door A", "door B", "door C"},
     {"via landing call enable", "via soft-output 0", "via soft-output 1"},
     {"Bus 0", "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6", "Bus 7"},
     {"arrows are QPX controlled", "arrows are PYR controlled"},
     {"arrows show drive direction", "arrows show departure direction"},
     {"out of order / special drive", "out of order"},
     {"via landing call button (\"Morse code\")", "via key-switch on pin X6.21"}},
};

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(left, top);
  return label;
}

QComboBox* NewCombo(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* combo = new TFullTextComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setGeometry(left, top, width, 21);
  return combo;
}

QCheckBox* NewCheckBox(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(name);
  box->setGeometry(left, top, width, 17);
  return box;
}

// Empties a combo and fills it with the items; the first item is chosen. Raises nothing.
void Refill(QComboBox* combo, const QStringList& items) {
  const QSignalBlocker blocker(combo);
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(0);
}

QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

int FieldBits(const std::uint8_t* data, const TDuv02Field& field) { return (data[field.Byte] >> field.Shift) & field.Mask; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// The record
std::span<const TDuv02Field> Duv02Fields() { return kFields; }

TRecordDUV02 TRecordDUV02::Decode(const std::uint8_t* data) {
  TRecordDUV02 r;
  for (int i = 0; i < kDuv02FieldCount; ++i) r.Fields[i] = FieldBits(data, kFields[i]);
  for (int p = 0; p < kPortCount; ++p) {
    const std::uint8_t* port = data + kFirstPortByte + kPortBytes * p;
    r.Ports[p] = TPinBytes{port[0], port[1], port[2]};
  }
  return r;
}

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
  for (int i = 0; i < kDuv02FieldCount; ++i) bits[i] = shown[i] == kNoDuv02Choice ? held[i] : shown[i];
  if (bits[dfArrowControl] == 0) bits[dfArrowMeaning] = 0;
  return bits;
}

const TPinProfile& Duv02PinProfile() {
  static const TPinProfile profile = [] {
    std::vector<TPinFieldChange> changes;
    changes.push_back({0x0C, PinCheckBox('3', '2', TPinByte::X, 3, {"QPX-selektiv", "QPX selective"}, 160)});
    // The two B2 boxes of a function stand further down.
    const auto moveBoxes = [&changes](std::uint8_t code, int top0, int top1) {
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
TFrameDUV02::TFrameDUV02(QWidget* parent) : TFrameTelvar(parent) { Build(); }

TFrameDUV02::TFrameDUV02(int languageId, QWidget* owner) : TFrameTelvar(languageId, owner) {
  Build();
  FProgId = QStringLiteral("DUV02");
  SetLanguageId(languageId);
}

void TFrameDUV02::Build() {
  QFont frameFont = font();
  frameFont.setPixelSize(11);
  setFont(frameFont);

  // The client panel scrolls when the frame is smaller than it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  sbDUV02 = new QScrollArea(this);
  sbDUV02->setObjectName(QStringLiteral("sbDUV02"));
  sbDUV02->setFrameShape(QFrame::NoFrame);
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
    HeaderLabels[i] = NewLabel(box, QStringLiteral("Label%1").arg(i + 1), QString(), 22, kTops[i]);
  }
  ComboBox1 = NewCombo(box, QStringLiteral("ComboBox1"), 200, 8, 265);
  ComboBox2 = NewCombo(box, QStringLiteral("ComboBox2"), 200, 32, 265);
  ComboBox3 = NewCombo(box, QStringLiteral("ComboBox3"), 200, 56, 265);
  ComboBox4 = NewCombo(box, QStringLiteral("ComboBox4"), 200, 80, 265);
  cbBehindert = NewCheckBox(box, QStringLiteral("cbBehindert"), 200, 108, 97);
  cbSelektiv = NewCheckBox(box, QStringLiteral("cbSelektiv"), 312, 108, 97);
  ComboBox5 = NewCombo(box, QStringLiteral("ComboBox5"), 200, 128, 265);
  ComboBox6 = NewCombo(box, QStringLiteral("ComboBox6"), 472, 128, 225);
  cbPfeilOption1 = NewCheckBox(box, QStringLiteral("cbPfeilOption1"), 200, 156, 273);
  cbPfeilOption2 = NewCheckBox(box, QStringLiteral("cbPfeilOption2"), 200, 175, 273);
  cbPfeilOption3 = NewCheckBox(box, QStringLiteral("cbPfeilOption3"), 200, 195, 273);
  ComboBox7 = NewCombo(box, QStringLiteral("ComboBox7"), 200, 216, 265);
  ComboBox8 = NewCombo(box, QStringLiteral("ComboBox8"), 200, 240, 265);

  static constexpr const char* kPortCaptions[TRecordDUV02::kPortCount] = {
      "Port #1 (X6.16):", "Port #2 (X6.17):", "Port #3 (X6.18):", "Port #4 (X6.19):", "Port #5 (X6.21):"};
  const TPinColumnHost host{&Lists, [this] { return Loading(); }, [this] { Report(); }};
  for (int port = 0; port < TRecordDUV02::kPortCount; ++port) {
    const int left = kPortLeft[port];
    PortLabels[port] = NewLabel(box, port == 0 ? QStringLiteral("LabelPin0") : QStringLiteral("Label%1").arg(8 + port),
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

  Label13 = NewLabel(box, QStringLiteral("Label13"), QStringLiteral("QPX-ID:"), 14, 551);
  clbQpx = NewQpxLetterList(box);
  clbQpx->setGeometry(77, 552, 236, 40);
  CheckBox1 = NewCheckBox(box, QStringLiteral("CheckBox1"), 77, 593, 612);

  for (int i = 0; i < kDuv02FieldCount; ++i)
    fieldControls_[static_cast<std::size_t>(i)] = box->findChild<QWidget*>(QString::fromLatin1(kFields[i].Control));

  for (QComboBox* combo : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7, ComboBox8}) {
    connect(combo, &QComboBox::activated, this, [this] { ComboBoxChange(); });
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBoxChange(); });
  }
  connect(cbBehindert, &QCheckBox::clicked, this, [this] { cbBehindertClick(); });
  connect(cbSelektiv, &QCheckBox::clicked, this, [this] { cbSelektivClick(); });
  connect(cbPfeilOption1, &QCheckBox::clicked, this, [this] { cbPfeilOption1Click(); });
  connect(cbPfeilOption2, &QCheckBox::clicked, this, [this] { cbPfeilOption2Click(); });
  connect(cbPfeilOption3, &QCheckBox::clicked, this, [this] { cbPfeilOption3Click(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(clbQpx, &TCheckListBox::clickCheck, this, [this](int) { clbQpxClick(); });
}

void TFrameDUV02::SetLanguageId(int value) {
  // What the header holds now; the new items show it again.
  const TDuv02Values held = ReadDuv02Header(ShownHeader(), held_);
  TFrameTelvar::SetLanguageId(value);
  QStringList floors;
  for (int i = 0; i < kFloorCount; ++i) floors << QString::number(i);
  Refill(ComboBox1, floors);
  if (value == 0 || value == 1) {
    const TTexts& texts = value == 1 ? kEnglish : kGerman;
    for (int i = 0; i < 8; ++i) HeaderLabels[i]->setText(QString::fromUtf8(texts.Labels[i]));
    cbBehindert->setText(QString::fromUtf8(texts.Behindert));
    cbSelektiv->setText(QString::fromUtf8(texts.Selektiv));
    cbPfeilOption1->setText(QString::fromUtf8(texts.ArrowOptions[0]));
    cbPfeilOption2->setText(QString::fromUtf8(texts.ArrowOptions[1]));
    cbPfeilOption3->setText(QString::fromUtf8(texts.ArrowOptions[2]));
    CheckBox1->setText(QString::fromUtf8(texts.NotFireMainPanel));
    QComboBox* const lists[7] = {ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7, ComboBox8};
    for (int i = 0; i < 7; ++i) Refill(lists[i], Texts(texts.Items[i]));
    Lists = TPinOptionLists::Build(value);
    for (TPinColumn* port : Ports) port->SetFunctionNames(Lists.PortFunctionNames);
  }
  TLoadingGuard guard(*this);
  if (refused_)
    ShowNothing();
  else
    ShowHeader(ShowDuv02Header(held, ShownHeader()));
}

void TFrameDUV02::InitializeDataBin(const std::uint8_t* data, int count) {
  if (!data || count != TRecordDUV02::kLength) {
    // Nothing of the module before stays on the page, and no edit can report it for this one.
    TLoadingGuard guard(*this);
    ShowNothing();
    return;
  }
  // Everything is read from the input before anything is shown or reported.
  const TRecordDUV02 record = TRecordDUV02::Decode(data);
  {
    TLoadingGuard guard(*this);
    refused_ = false;
    pnl_DUV02->setEnabled(true);
    held_ = record.Fields;
    ShowHeader(ShowDuv02Header(record.Fields, ShownHeader()));
    for (int port = 0; port < TRecordDUV02::kPortCount; ++port)
      Ports[port]->Show(DecodePin(Duv02PinProfile(), record.Ports[port]), Lists);
  }
  Report();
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
        if (value >= 0) list->SetChecked(value, true);
        break;
      }
    }
  }
  // The arrows' meaning can be chosen only while a PYR module drives them.
  ComboBox6->setEnabled(values[dfArrowControl] != 0);
}

void TFrameDUV02::ShowNothing() {
  refused_ = true;
  TDuv02Values none;
  none.fill(kNoDuv02Choice);
  for (int i = 0; i < kDuv02FieldCount; ++i)
    if (kFields[i].Kind == CheckBox) none[i] = 0;
  ShowHeader(none);
  for (TPinColumn* port : Ports) port->Clear();
  pnl_DUV02->setEnabled(false);
}

QString TFrameDUV02::BuildHexString() { return BytesToHexString(ReadRecord().Encode()); }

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
void TFrameDUV02::ComboBoxChange() { ControlChanged(); }
void TFrameDUV02::cbBehindertClick() { ControlChanged(); }
void TFrameDUV02::cbSelektivClick() { ControlChanged(); }
void TFrameDUV02::cbPfeilOption1Click() { ControlChanged(); }
void TFrameDUV02::cbPfeilOption2Click() { ControlChanged(); }
void TFrameDUV02::cbPfeilOption3Click() { ControlChanged(); }
void TFrameDUV02::CheckBox1Click() { ControlChanged(); }

void TFrameDUV02::clbQpxClick() {
  if (Loading()) return;
  CheckOnlySelected(clbQpx);
  Report();
}

void TFrameDUV02::ControlChanged() {
  if (Loading()) return;
  Report();
}
