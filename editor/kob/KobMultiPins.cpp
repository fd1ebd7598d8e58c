// The controls of the multi-purpose pins of a KOB30 or KOB31 frame.
#include "kob/KobMultiPins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "FrameTelvar.h"
#include "kob/FrameKOB.h"
#include "kob/KobInputPin.h"

namespace {
constexpr int kLetterCount = 8;

QCheckBox* NewBox(QWidget* parent, const QString& name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

QComboBox* NewCombo(QWidget* parent, const QString& name, bool editable) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(editable);
  if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

// The selected item of a combo; -1 when nothing is selected or the text was typed.
int SelectedItem(const QComboBox* combo) {
  const int index = combo->currentIndex();
  if (index < 0) return -1;
  if (combo->isEditable() && combo->currentText() != combo->itemText(index)) return -1;
  return index;
}

// Selects an item (-1 or a position beyond the list: none; typed text is replaced). Raises nothing.
void Select(QComboBox* combo, int index) {
  const QSignalBlocker blocker(combo);
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  if (combo->isEditable() && combo->currentIndex() >= 0) combo->setEditText(combo->currentText());
}

// Refills a combo with items and selects one (-1: none). Raises nothing.
void Refill(QComboBox* combo, const QStringList& items, int selected) {
  const QSignalBlocker blocker(combo);
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(selected);
}
}  // namespace

TKobMultiPins::TKobMultiPins(QWidget* parent, TKobMultiPinFrame frame, std::span<const TKobMultiPinSpec> pins)
    : QObject(parent), frame_(frame), pins_(pins.size()) {
  for (std::size_t i = 0; i < pins.size(); ++i) {
    pins_[i].Number = pins[i].Number;
    Build(pins_[i], parent, pins[i].LabelName);
  }
}

void TKobMultiPins::Build(TKobMultiPinControls& pin, QWidget* parent, const char* labelName) {
  const QString n = QString::number(pin.Number);
  pin.lblPin = new QLabel(QStringLiteral("PIN ") + n, parent);
  pin.lblPin->setObjectName(QString::fromLatin1(labelName));
  pin.cb = NewCombo(parent, QStringLiteral("cb") + n, false);

  pin.pnl = new QWidget(parent);
  pin.pnl->setObjectName(QStringLiteral("pnl") + n);
  // The parameter controls of each code stand in one row beside the pin's combo; only the
  // controls of one code are shown at a time.
  auto* row = new QHBoxLayout(pin.pnl);
  row->setContentsMargins(0, 0, 0, 0);
  QWidget* p = pin.pnl;

  pin.lblPnl = new QLabel(QStringLiteral("Function:"), p);
  pin.lblPnl->setObjectName(QStringLiteral("lblPnl") + n);
  pin.cbPnl = NewCombo(p, QStringLiteral("cbPnl") + n, true);
  pin.chbPnl = NewBox(p, QStringLiteral("chbPnl") + n, QStringLiteral("Invertiert"));
  pin.chbPhase1Pnl = NewBox(p, QStringLiteral("chbPhase1Pnl") + n, QStringLiteral("Brandfall-Phase 1"));
  pin.chbRettungPnl = NewBox(p, QStringLiteral("chbRettungPnl") + n, QStringLiteral("EN81-76 Rettung"));
  pin.clbQpxPnl = new TCheckListBox(p);
  pin.clbQpxPnl->setObjectName(QStringLiteral("clbQpxPnl") + n);
  for (int i = 0; i < kLetterCount; ++i) pin.clbQpxPnl->AddItem(QString(QChar(u'A' + i)));
  pin.clbQpxPnl->SetColumns(kLetterCount);
  pin.chbAutoPnl = NewBox(p, QStringLiteral("chbAutoPnl") + n, QStringLiteral("Autowiederholung"));
  pin.chbInvPnl = NewBox(p, QStringLiteral("chbInvPnl") + n, QStringLiteral("invertiert"));
  pin.cbSSPnl = NewCombo(p, QStringLiteral("cbSSPnl") + n, true);

  for (QWidget* w : std::initializer_list<QWidget*>{pin.lblPnl, pin.cbPnl, pin.chbPnl, pin.chbPhase1Pnl, pin.chbRettungPnl,
                                                    pin.clbQpxPnl, pin.chbAutoPnl, pin.chbInvPnl, pin.cbSSPnl})
    row->addWidget(w);
  row->addStretch(1);
  ApplyVisibility(pin, 0);

  connect(pin.cb, &QComboBox::activated, this, [this, combo = pin.cb] { emit CheckClicked(combo); });
  for (QCheckBox* box : {pin.chbPnl, pin.chbPhase1Pnl, pin.chbRettungPnl, pin.chbAutoPnl, pin.chbInvPnl})
    connect(box, &QCheckBox::clicked, this, [this, box] { emit CheckClicked(box); });
  for (QComboBox* combo : {pin.cbPnl, pin.cbSSPnl})
    connect(combo, &QComboBox::activated, this, [this] { emit ParameterChanged(); });
  connect(pin.clbQpxPnl, &TCheckListBox::clickCheck, this, [this, list = pin.clbQpxPnl](int) { emit LettersClicked(list); });
}

void TKobMultiPins::SetLanguageId(int languageId) {
  if (languageId != 0 && languageId != 1) return;
  const QStringList outputs = KobProgOutputTexts(frame_, languageId);
  const QStringList softSwitches = KobSoftSwitchTexts(languageId);
  for (TKobMultiPinControls& pin : pins_) {
    Refill(pin.cb, KobMultiPinCodeTexts(frame_, pin.Number, languageId), 0);
    Refill(pin.cbPnl, outputs, 0);
    Refill(pin.cbSSPnl, softSwitches, -1);
    ApplyVisibility(pin, 0);
  }
}

TKobMultiPin TKobMultiPins::Read(int index) const {
  const TKobMultiPinControls& c = pins_[index];
  TKobMultiPin pin;
  pin.Code = SelectedItem(c.cb);
  pin.Locked = !c.cb->isEnabled();
  pin.Output = SelectedItem(c.cbPnl);
  pin.Inverted = c.chbPnl->isChecked();
  pin.Phase1 = c.chbPhase1Pnl->isChecked();
  pin.Phase1Enabled = c.chbPhase1Pnl->isEnabled();
  pin.Rettung = c.chbRettungPnl->isChecked();
  pin.Letters = static_cast<std::uint8_t>(ChecksToBits(c.clbQpxPnl) & 0xFF);
  pin.AutoRepeat = c.chbAutoPnl->isChecked();
  pin.SoftInverted = c.chbInvPnl->isChecked();
  pin.SoftSwitch = SelectedItem(c.cbSSPnl);
  return pin;
}

void TKobMultiPins::Show(int index, const TKobMultiPin& pin) {
  TKobMultiPinControls& c = pins_[index];
  // Setting a box, a combo or a list from code raises no click.
  Select(c.cb, pin.Code);
  c.cb->setEnabled(!pin.Locked);
  Select(c.cbPnl, pin.Output);
  c.chbPnl->setChecked(pin.Inverted);
  c.chbPhase1Pnl->setChecked(pin.Phase1);
  c.chbPhase1Pnl->setEnabled(pin.Phase1Enabled);
  c.chbRettungPnl->setChecked(pin.Rettung);
  BitsToChecks(c.clbQpxPnl, pin.Letters);
  c.chbAutoPnl->setChecked(pin.AutoRepeat);
  c.chbInvPnl->setChecked(pin.SoftInverted);
  Select(c.cbSSPnl, pin.SoftSwitch);
  ApplyVisibility(c, SelectedItem(c.cb));
}

void TKobMultiPins::ApplyVisibility() {
  for (TKobMultiPinControls& pin : pins_) ApplyVisibility(pin, SelectedItem(pin.cb));
}

void TKobMultiPins::ApplyVisibility(TKobMultiPinControls& pin, int code) {
  pin.lblPnl->setHidden(!KobMultiPinShows(code, mcOutput));
  pin.cbPnl->setHidden(!KobMultiPinShows(code, mcOutput));
  pin.chbPnl->setHidden(!KobMultiPinShows(code, mcInverted));
  pin.chbPhase1Pnl->setHidden(!KobMultiPinShows(code, mcPhase1));
  pin.chbRettungPnl->setHidden(!KobMultiPinShows(code, mcRettung));
  pin.clbQpxPnl->setHidden(!KobMultiPinShows(code, mcLetters));
  pin.chbAutoPnl->setHidden(!KobMultiPinShows(code, mcAutoRepeat));
  pin.chbInvPnl->setHidden(!KobMultiPinShows(code, mcSoftInverted));
  pin.cbSSPnl->setHidden(!KobMultiPinShows(code, mcSoftSwitch));
}

void TKobMultiPins::ApplyEncodeRules() {
  for (TKobMultiPinControls& c : pins_) {
    TKobMultiPin pin = Read(static_cast<int>(&c - pins_.data()));
    const bool cleared = KobApplyMultiPinRettungRule(pin);
    c.chbPhase1Pnl->setChecked(pin.Phase1);
    c.chbPhase1Pnl->setEnabled(pin.Phase1Enabled);
    if (cleared) emit CheckClicked(c.chbPhase1Pnl);
  }
}

int TKobMultiPins::GetValueFromCheckListBoxBitwise(const TCheckListBox* list) {
  for (int i = 0; i < list->Count() && i < 31; ++i)
    if (list->Checked(i)) return 1 << i;
  return 0;
}
