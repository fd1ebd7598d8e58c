// The controls of the multi-purpose pins of a KOB30 or KOB31 frame.
#include "kob/KobMultiPins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include "FrameControls.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "FrameTelvar.h"
#include "kob/FrameKOB.h"
#include "kob/KobInputPin.h"

namespace {
// Letters "A" to "H", one per bit of the parameter byte.
constexpr int kLetterCount = 8;

// Selects an item (-1 or a position beyond the list: none; typed text is replaced). Raises nothing.
void Select(QComboBox* combo, int index) {
  // Blocks every signal of the combo while its selection and edit text change, so handlers of
  // currentIndexChanged or editTextChanged do not run.
  const QSignalBlocker blocker(combo);
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  // For an editable combo, writing the chosen item's text into the edit field overwrites text
  // typed earlier.
  if (combo->isEditable() && combo->currentIndex() >= 0) combo->setEditText(combo->currentText());
}

}  // namespace

// One control set per spec, in the spec order, so index i in Read and Show is the i-th pin of the
// record. Every widget becomes a child of parent.
TKobMultiPins::TKobMultiPins(QWidget* parent, TKobMultiPinFrame frame, std::span<const TKobMultiPinSpec> pins)
    : QObject(parent), frame_(frame), pins_(pins.size()) {
  for (std::size_t i = 0; i < pins.size(); ++i) {
    pins_[i].Number = pins[i].Number;
    Build(pins_[i], parent, pins[i].LabelName);
  }
}

void TKobMultiPins::Build(TKobMultiPinControls& pin, QWidget* parent, const char* labelName) {
  const QString n = QString::number(pin.Number);
  // The label takes its objectName from the spec; the other widgets are named from the pin number,
  // for example "cb6", "pnl6" and "chbPnl6" for pin 6.
  pin.lblPin = NewLabel(parent, QString::fromLatin1(labelName), QStringLiteral("PIN ") + n);
  pin.cb = NewCombo(parent, QStringLiteral("cb") + n);

  pin.pnl = new QWidget(parent);
  pin.pnl->setObjectName(QStringLiteral("pnl") + n);
  // The parameter controls of each code stand in one row beside the pin's combo; only the
  // controls of one code are shown at a time.
  auto* row = new QHBoxLayout(pin.pnl);
  row->setContentsMargins(0, 0, 0, 0);
  QWidget* p = pin.pnl;

  pin.lblPnl = NewLabel(p, QStringLiteral("lblPnl") + n, QStringLiteral("Function:"));
  pin.cbPnl = NewEditableCombo(p, QStringLiteral("cbPnl") + n);
  pin.chbPnl = NewCheckBox(p, QStringLiteral("chbPnl") + n, QStringLiteral("Invertiert"));
  pin.chbPhase1Pnl = NewCheckBox(p, QStringLiteral("chbPhase1Pnl") + n, QStringLiteral("Brandfall-Phase 1"));
  pin.chbRettungPnl = NewCheckBox(p, QStringLiteral("chbRettungPnl") + n, QStringLiteral("EN81-76 Rettung"));
  QStringList letters;
  for (int i = 0; i < kLetterCount; ++i) letters << QString(QChar(u'A' + i));
  pin.clbQpxPnl = NewList(p, QStringLiteral("clbQpxPnl") + n, letters, kLetterCount);
  pin.chbAutoPnl = NewCheckBox(p, QStringLiteral("chbAutoPnl") + n, QStringLiteral("Autowiederholung"));
  pin.chbInvPnl = NewCheckBox(p, QStringLiteral("chbInvPnl") + n, QStringLiteral("invertiert"));
  pin.cbSSPnl = NewEditableCombo(p, QStringLiteral("cbSSPnl") + n);

  for (QWidget* w : std::initializer_list<QWidget*>{pin.lblPnl, pin.cbPnl, pin.chbPnl, pin.chbPhase1Pnl, pin.chbRettungPnl,
                                                    pin.clbQpxPnl, pin.chbAutoPnl, pin.chbInvPnl, pin.cbSSPnl})
    row->addWidget(w);
  row->addStretch(1);
  // Starts with code 0's visibility, which shows no parameter control.
  ApplyVisibility(pin, 0);

  // Only activated, a user's choice, is forwarded, so Select does not raise CheckClicked. The
  // combo itself is passed as the sender.
  connect(pin.cb, &QComboBox::activated, this, [this, combo = pin.cb] { emit CheckClicked(combo); });
  for (QCheckBox* box : {pin.chbPnl, pin.chbPhase1Pnl, pin.chbRettungPnl, pin.chbAutoPnl, pin.chbInvPnl})
    connect(box, &QCheckBox::clicked, this, [this, box] { emit CheckClicked(box); });
  for (QComboBox* combo : {pin.cbPnl, pin.cbSSPnl})
    connect(combo, &QComboBox::activated, this, [this] { emit ParameterChanged(); });
  connect(pin.clbQpxPnl, &TCheckListBox::clickCheck, this, [this, list = pin.clbQpxPnl](int) { emit LettersClicked(list); });
}

// Other languages return before anything changes. Visibility is reset for code 0 on every pin,
// whatever item the refilled combo holds.
void TKobMultiPins::SetLanguageId(int languageId) {
  if (languageId != 0 && languageId != 1) return;
  const QStringList outputs = KobProgOutputTexts(frame_, languageId);
  const QStringList softSwitches = KobSoftSwitchTexts(languageId);
  for (TKobMultiPinControls& pin : pins_) {
    RefillCombo(pin.cb, KobMultiPinCodeTexts(frame_, pin.Number, languageId), 0);
    RefillCombo(pin.cbPnl, outputs, 0);
    RefillCombo(pin.cbSSPnl, softSwitches, -1);
    ApplyVisibility(pin, 0);
  }
}

TKobMultiPin TKobMultiPins::Read(int index) const {
  const TKobMultiPinControls& c = pins_[index];
  TKobMultiPin pin;
  pin.Code = ChosenComboItem(c.cb);
  // Locked lives only in the combo's enabled state and is read back from it.
  pin.Locked = !c.cb->isEnabled();
  pin.Output = ChosenComboItem(c.cbPnl);
  pin.Inverted = c.chbPnl->isChecked();
  pin.Phase1 = c.chbPhase1Pnl->isChecked();
  pin.Phase1Enabled = c.chbPhase1Pnl->isEnabled();
  pin.Rettung = c.chbRettungPnl->isChecked();
  // Only the first eight items fit the parameter byte.
  pin.Letters = static_cast<std::uint8_t>(ChecksToBits(c.clbQpxPnl) & 0xFF);
  pin.AutoRepeat = c.chbAutoPnl->isChecked();
  pin.SoftInverted = c.chbInvPnl->isChecked();
  pin.SoftSwitch = ChosenComboItem(c.cbSSPnl);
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
  // Visibility follows the item the combo ends up with, not pin.Code, so an out-of-range code
  // selects nothing and shows no parameter controls.
  ApplyVisibility(c, ChosenComboItem(c.cb));
}

void TKobMultiPins::ApplyVisibility() {
  for (TKobMultiPinControls& pin : pins_) ApplyVisibility(pin, ChosenComboItem(pin.cb));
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
    // The pin's index comes from the element's position in pins_.
    TKobMultiPin pin = Read(static_cast<int>(&c - pins_.data()));
    const bool cleared = KobApplyMultiPinRettungRule(pin);
    c.chbPhase1Pnl->setChecked(pin.Phase1);
    c.chbPhase1Pnl->setEnabled(pin.Phase1Enabled);
    // Emitted after the box is updated, so the handler reads the cleared state as if the user had
    // clicked it.
    if (cleared) emit CheckClicked(c.chbPhase1Pnl);
  }
}

// Returns the bit of the first checked item only; for example, items 1 and 3 checked give 2. Items
// from 31 on are ignored so the shift stays within int, and nothing checked gives 0.
int TKobMultiPins::GetValueFromCheckListBoxBitwise(const TCheckListBox* list) {
  for (int i = 0; i < list->Count() && i < 31; ++i)
    if (list->Checked(i)) return 1 << i;
  return 0;
}
