/*
 * Edits the KOW01 module record: one byte of door and floor and one byte of call bits per pin,
 * byte 28 the bus and byte 29 the options. DecodeKow01 and EncodeKow01 convert between those bytes
 * and TKow01Values, and TKowPanel shows the values in one framed group of controls per pin, a bus
 * edit and an option list. TKowPage builds the panel on its sheet, fills it from a module's data,
 * and on apply turns the controls back into bytes through hex text. Leaving any pin control asks
 * the page to apply.
 */
#include "pages/KowPanel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QValidator>

#include <algorithm>

#include "widgets/CheckListBox.h"
#include "win/HexConversions.h"
#include "pages/PageControls.h"

namespace {
quint8 ByteAt(const QByteArray& data, int index) {
  // A short or empty record reads as if it were padded with zero bytes.
  return index < data.size() ? static_cast<quint8>(data[index]) : 0;
}

// A decimal number from 0 to 255, else 0.
int BusByte(const QString& text) {
  bool ok = false;
  // Out-of-range or non-numeric text becomes 0, not the nearest limit: "300" and "x" both give 0,
  // " 7 " gives 7.
  const int value = text.trimmed().toInt(&ok, 10);
  return ok && value >= 0 && value <= 255 ? value : 0;
}

// The bus edit takes digits only, up to a number that fits byte 28.
class TBusValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    // Empty is only intermediate, so the edit can be cleared while typing.
    if (input.isEmpty()) return Intermediate;
    bool ok = false;
    const int value = input.toInt(&ok, 10);
    // The digit check turns away signs and blanks that toInt would take, so "+5" or "-0" cannot be
    // typed.
    const bool digits = std::all_of(input.begin(), input.end(), [](QChar c) { return c.isDigit(); });
    return digits && ok && value <= 255 ? Acceptable : Invalid;
  }
};

// The hexadecimal value of the text, 0 when it is no number.
uint HexValue(const QString& text) {
  bool ok = false;
  const uint value = text.trimmed().toUInt(&ok, 16);
  return ok ? value : 0;
}
}  // namespace

TKow01Values DecodeKow01(const QByteArray& data) {
  TKow01Values values;
  for (int k = 0; k < kKow01PinCount; ++k) {
    const quint8 place = ByteAt(data, 2 * k);
    const quint8 call = ByteAt(data, 2 * k + 1);
    TKow01Pin& pin = values.Pins[k];
    // The upper two bits are the door, the lower six the floor: 0x85 gives door 2 and floor 5.
    pin.Door = place >> 6;
    pin.Floor = place & 0x3F;
    pin.Direction = (call >> 4) & 1;
    pin.Disabled = (call & 0x20) != 0;
    // Bit 0 says selective, bits 1 to 3 the letter, bit 4 the direction, bit 5 disabled: 0x37
    // gives Selective 3 + 1 = 4, Direction 1, Disabled true.
    pin.Selective = (call & 1) ? ((call >> 1) & 7) + 1 : 0;
  }
  values.Bus = QString::number(ByteAt(data, 28));
  const quint8 options = ByteAt(data, 29);
  // Byte 29 as two upper-case hex digits: 0x0A gives "0A".
  values.Opt = QStringLiteral("%1").arg(options, 2, 16, QChar('0')).toUpper();
  for (int i = 0; i < kKow01OptionCount; ++i) values.Options[i] = (options >> i) & 1;
  return values;
}

QByteArray EncodeKow01(const TKow01Values& values) {
  // Bytes that are not set below stay zero.
  QByteArray out(kKow01RecordLen, '\0');
  for (int k = 0; k < kKow01PinCount; ++k) {
    const TKow01Pin& pin = values.Pins[k];
    out[2 * k] = char(((pin.Door & 3) << 6) | (pin.Floor & 0x3F));
    int call = pin.Disabled ? 0x20 : 0;
    call += (pin.Direction & 1) * 16;
    // This reverses the decoding: Selective 4 with Direction 1 and Disabled gives 3 * 2 + 1 + 16 +
    // 0x20 = 0x37.
    if (pin.Selective > 0) call += ((pin.Selective - 1) & 7) * 2 + 1;
    out[2 * k + 1] = char(call);
  }
  out[28] = char(BusByte(values.Bus));
  // Only the upper four bits come from the hidden options text, the others from the option list:
  // Opt "A5" with options 0 and 2 checked gives 0xA0 | 0x05 = 0xA5.
  int options = int(HexValue(values.Opt) & 0xF0);
  for (int i = 0; i < kKow01OptionCount; ++i)
    if (values.Options[i]) options |= 1 << i;
  out[29] = char(options);
  return out;
}

TKowPanel::TKowPanel(QWidget* page) : QWidget(nullptr) {
  setObjectName("pnl_KOW");
  setAutoFillBackground(true);

  EmbedPanel(this, page);

  auto* column = new QVBoxLayout(this);
  auto* pins = new QGridLayout;
  column->addLayout(pins);

  const QStringList doors = {tr("Tür A"), tr("Tür B"), tr("Tür C"), tr("Tür ??")};
  const QStringList directions = {tr("Abwärts"), tr("Aufwärts")};
  const QStringList letters = {tr("nicht sel."), "QPX-A", "QPX-B", "QPX-C", "QPX-D",
                               "QPX-E",          "QPX-F", "QPX-G", "QPX-H"};
  for (int k = 0; k < kKow01PinCount; ++k) {
    // The caption shows the pin number from kKow01Pins, while the KOP label beside it shows the
    // index k.
    const QString pin = QString::number(kKow01Pins[k]);
    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel("PIN " + pin, box), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("(KOP-%1)").arg(k), box), 0, 1);

    cbDoor[k] = new QComboBox(box);
    cbDoor[k]->setObjectName("cbDoor_kow_pin" + pin);
    cbDoor[k]->addItems(doors);
    grid->addWidget(cbDoor[k], 1, 0, 1, 2);

    grid->addWidget(new QLabel(tr("Etage:"), box), 2, 0);
    udEtage[k] = new QSpinBox(box);
    udEtage[k]->setObjectName("udEtage_kow_pin" + pin);
    udEtage[k]->setRange(0, 63);
    // The up-down's edit shows the floor and cannot be typed into.
    edEtage[k] = udEtage[k]->findChild<QLineEdit*>();
    edEtage[k]->setObjectName("edEtage_kow_pin" + pin);
    edEtage[k]->setReadOnly(true);
    grid->addWidget(udEtage[k], 2, 1);

    grid->addWidget(new QLabel(tr("Richtung:"), box), 3, 0);
    cbRichtung[k] = new QComboBox(box);
    cbRichtung[k]->setObjectName("cbRichtung_kow_pin" + pin);
    cbRichtung[k]->addItems(directions);
    grid->addWidget(cbRichtung[k], 3, 1);

    cbBehindert[k] = new QCheckBox(tr("Behindert :"), box);
    cbBehindert[k]->setObjectName("cbBehindert_kow_pin" + pin);
    cbBehindert[k]->setLayoutDirection(Qt::RightToLeft);
    grid->addWidget(cbBehindert[k], 4, 0, 1, 2);

    grid->addWidget(new QLabel(tr("Selectiv :"), box), 5, 0);
    cbSelectiv[k] = new QComboBox(box);
    cbSelectiv[k]->setObjectName("cbSelectiv_kow_pin" + pin);
    cbSelectiv[k]->addItems(letters);
    grid->addWidget(cbSelectiv[k], 5, 1);

    // Every control of every pin runs the same handler, which only asks for the panel to be
    // applied.
    for (QWidget* control : {static_cast<QWidget*>(cbDoor[k]), static_cast<QWidget*>(udEtage[k]),
                             static_cast<QWidget*>(cbRichtung[k]), static_cast<QWidget*>(cbBehindert[k]),
                             static_cast<QWidget*>(cbSelectiv[k])})
      OnExit(control, [this] { cbDoor_kow_pin2Exit(); });
    // Five pin groups per row: k = 7 lands in row 1, column 2.
    pins->addWidget(box, k / 5, k % 5);
  }

  auto* bottom = new QHBoxLayout;
  column->addLayout(bottom);
  auto* busColumn = new QVBoxLayout;
  busColumn->addWidget(new QLabel(tr("Bus (0=Alle, 1-7)"), this));
  ed_kow_bus = new QLineEdit(this);
  ed_kow_bus->setObjectName("ed_kow_bus");
  // Byte 28: only numbers from 0 to 255 can be typed.
  ed_kow_bus->setValidator(new TBusValidator(ed_kow_bus));
  ed_kow_bus->setMaxLength(3);
  busColumn->addWidget(ed_kow_bus);
  busColumn->addStretch(1);
  bottom->addLayout(busColumn);

  auto* optionColumn = new QVBoxLayout;
  optionColumn->addWidget(new QLabel(tr("Options :"), this));
  ed_kow_opt = new QLineEdit(this);
  ed_kow_opt->setObjectName("ed_kow_opt");
  // Never shown; it keeps byte 29 as hex text so that its upper bits survive until EncodeKow01.
  ed_kow_opt->hide();
  optionColumn->addWidget(ed_kow_opt);
  clbOptions = NewCheckList(this, "clbOptions",
                            {tr("Kein Einfahrts-Blinken"), tr("Lampenmodus"), tr("Nur Quittierungen, keine Rufgabe"),
                             tr("Besetzanzeige durch alle Quittungen gleichzeitig")});
  clbOptions->SetShowAllRows(true);  // the page scrolls, not the list
  optionColumn->addWidget(clbOptions);
  bottom->addLayout(optionColumn, 1);

  Button1 = new QPushButton(tr("Alles auf Standardwerte"), this);
  Button1->setObjectName("Button1");
  connect(Button1, &QPushButton::clicked, this, &TKowPanel::Button1Click);
  bottom->addWidget(Button1, 0, Qt::AlignBottom);
  column->addStretch(1);

  // The same default values that the reset button restores through ResetKowPanel.
  SetValues(TKow01Values{});
}

TKow01Values TKowPanel::Values() const {
  TKow01Values values;
  for (int k = 0; k < kKow01PinCount; ++k) {
    TKow01Pin& pin = values.Pins[k];
    // A combo box with no item chosen counts as its item 0.
    pin.Door = std::max(cbDoor[k]->currentIndex(), 0);
    pin.Floor = udEtage[k]->value();
    pin.Direction = std::max(cbRichtung[k]->currentIndex(), 0);
    pin.Disabled = cbBehindert[k]->isChecked();
    // The combo's index is the Selective value as it stands: 0 is "not selective", 1 to 8 the
    // letters A to H.
    pin.Selective = std::max(cbSelectiv[k]->currentIndex(), 0);
  }
  values.Bus = ed_kow_bus->text();
  values.Opt = ed_kow_opt->text();
  for (int i = 0; i < kKow01OptionCount; ++i) values.Options[i] = clbOptions->Checked(i);
  return values;
}

void TKowPanel::SetValues(const TKow01Values& values) {
  // Only the focus leaving a control is connected, so setting them raises nothing.
  for (int k = 0; k < kKow01PinCount; ++k) {
    const TKow01Pin& pin = values.Pins[k];
    // Decoded values always fit their controls: door 0 to 3 for four items, floor 0 to 63 for the
    // spin box, direction 0 or 1, selective 0 to 8 for nine items.
    cbDoor[k]->setCurrentIndex(pin.Door);
    udEtage[k]->setValue(pin.Floor);
    cbRichtung[k]->setCurrentIndex(pin.Direction);
    cbBehindert[k]->setChecked(pin.Disabled);
    cbSelectiv[k]->setCurrentIndex(pin.Selective);
  }
  ed_kow_bus->setText(values.Bus);
  ed_kow_opt->setText(values.Opt);
  for (int i = 0; i < kKow01OptionCount; ++i) clbOptions->SetChecked(i, values.Options[i]);
}

void TKowPanel::FillKowPanel(const QByteArray& data) { SetValues(DecodeKow01(data)); }

QString TKowPanel::BuildKowData() const {
  // The record as hex text; TKowPage::Apply turns it back into bytes.
  const QByteArray record = EncodeKow01(Values());
  return BytesToHex(record.constData(), record.size());
}

void TKowPanel::ResetKowPanel() { SetValues(TKow01Values{}); }

void TKowPanel::SetPanelColor(const QColor& colour) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, colour);
  setPalette(pal);
}

void TKowPanel::Button1Click() { ResetKowPanel(); }

void TKowPanel::cbDoor_kow_pin2Exit() { emit ApplyRequested(); }

TKowPage::TKowPage(QWidget* sheet) : TOwnPage(sheet, {{"KOW01"}}) {}

QWidget* TKowPage::Panel() const { return panel_; }

void TKowPage::Build() {
  panel_ = new TKowPanel(Sheet());
  connect(panel_, &TKowPanel::ApplyRequested, this, &TOwnPage::ApplyRequested);
}

bool TKowPage::Fill(QByteArray& data, const QString&) {
  // The data is only read here; false is returned for every record.
  panel_->FillKowPanel(data);
  return false;
}

QByteArray TKowPage::Apply(const QString&, const QByteArray& present) const {
  // When the hex text cannot be turned back into bytes, the bytes already present are kept.
  return HexStringToByteString(panel_->BuildKowData()).value_or(present);
}
