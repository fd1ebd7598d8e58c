// The controls of the two input pins of a KOB frame.
#include "kob/KobInputPins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "FrameControls.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "FrameTelvar.h"
#include "kob/FrameKOB.h"

namespace {
// Name endings of the panel widgets, indexed by TKobPinPanel, so the order must follow the enum.
// The letters panel of pin 12, for example, is named "pnlFuncPin12_QPX", and its soft-switch panel
// "pnlFuncPin12_Special".
constexpr const char* kPanelSuffix[ppPanelCount] = {"AutoRepeat", "Secure",  "Inverted", "QPX",       "Special",
                                                     "Phase1",     "Rettung", "Selectiv", "SoftSwitch"};

}  // namespace

// Frame is the QObject parent, so the frame's lifetime bounds these controls. The constructor sets
// up exactly two pins, the first and second number given.
TKobInputPins::TKobInputPins(QWidget* frame, int first, int second, const QString& prefix, const TKobPinScheme& scheme,
                             const QString& headlineName)
    : QObject(frame), scheme_(scheme) {
  Init(frame, {first, second}, prefix, headlineName);
}

TKobInputPins::TKobInputPins(QWidget* frame, std::initializer_list<int> numbers, const QString& prefix,
                             const TKobPinScheme& scheme, const QString& headlineName)
    : QObject(frame), scheme_(scheme) {
  Init(frame, numbers, prefix, headlineName);
}

void TKobInputPins::Init(QWidget* frame, std::initializer_list<int> numbers, const QString& prefix,
                         const QString& headlineName) {
  // Every pin's Number and Second are set before any pin is built, because Build works out a pin's
  // index from its address in pins_. Second is true for every pin after the first, which matches
  // the presets' "any pin but the frame's first".
  pins_.resize(numbers.size());
  int index = 0;
  for (int number : numbers) {
    pins_[index].Number = number;
    pins_[index].Second = index > 0;
    ++index;
  }
  for (TKobInputPinControls& pin : pins_) Build(pin, frame, prefix, headlineName);
}

// Builds one pin's controls and the signals from them. The controls are the function list, a
// pnlFunc holding the headline and one panel per option kind, the boxes and lists inside those
// panels, and the signal connections.
void TKobInputPins::Build(TKobInputPinControls& pin, QWidget* frame, const QString& prefix, const QString& headlineName) {
  const QString n = QString::number(pin.Number);
  pin.clbFunc = NewList(frame, QStringLiteral("clbFuncPin") + n);

  pin.pnlFunc = new QWidget(frame);
  pin.pnlFunc->setObjectName(prefix + QStringLiteral("pnlPin") + n + QStringLiteral("Func"));
  pin.pnlFuncLayout = new QVBoxLayout(pin.pnlFunc);
  pin.pnlFuncLayout->setContentsMargins(0, 0, 0, 0);
  // The headline's object name comes from headlineName with the pin number. Its text is the
  // scheme's German headline until SetLanguageId replaces it.
  pin.pnlHeadline = NewLabel(pin.pnlFunc, headlineName.arg(pin.Number), QString::fromUtf8(scheme_.Headline[0]).arg(pin.Number));
  pin.pnlFuncLayout->addWidget(pin.pnlHeadline);

  // Panel kinds the scheme lacks get no widget. Later code tests Panels[ppSide] and
  // Panels[ppSoftOptions] for that, and every Panels loop skips empty entries.
  for (int p = 0; p < ppPanelCount; ++p) {
    if (p == ppSide && !scheme_.HasSideLists()) continue;
    if (p == ppSoftOptions && !scheme_.DebounceBit) continue;
    if (p == ppRettung && scheme_.RettungOnPhase1Panel) continue;
    auto* panel = new QWidget(pin.pnlFunc);
    // Example: with the default SidePanelPrefix, pin 12 gives "pnl_funcPin12_Selectiv" for the
    // side panel. Every other kind uses "pnlFuncPin", for example "pnlFuncPin12_Inverted".
    panel->setObjectName((p == ppSide ? QString::fromLatin1(scheme_.SidePanelPrefix) : QStringLiteral("pnlFuncPin")) + n +
                         QLatin1Char('_') + QLatin1String(kPanelSuffix[p]));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    pin.Panels[p] = panel;
    pin.pnlFuncLayout->addWidget(panel);
    // Every panel starts hidden; only Show makes one visible, from the pin's Panels.
    panel->hide();
  }
  const QString base = QStringLiteral("cbFuncPin") + n;
  const int index = static_cast<int>(&pin - pins_.data());
  // The German texts until the frame's language is set.
  const auto caption = [&](TKobPinTextKind kind) { return KobPinCaption(kind, index, 0, scheme_); };
  pin.cbAutoRepeat = NewCheckBox(pin.Panels[ppAutoRepeat], base + QStringLiteral("_AutoRepeat"), caption(ptAutoRepeat));
  pin.cbSecure = NewCheckBox(pin.Panels[ppSecure], base + QStringLiteral("_Secure"), caption(ptSecure));
  pin.cbInverted = NewCheckBox(pin.Panels[ppInverted], base + QStringLiteral("_Inverted"), caption(ptInverted));
  pin.cbPhase1 = NewCheckBox(pin.Panels[ppPhase1], base + QStringLiteral("_Phase1"), caption(ptPhase1));
  // With RettungOnPhase1Panel the Rettung box sits on the Phase 1 panel as cbFuncPinN_Rettung.
  // Otherwise it sits on its own panel as chbRettungPinN. Its caption is the same in both
  // languages.
  QWidget* rettungPanel = scheme_.RettungOnPhase1Panel ? pin.Panels[ppPhase1] : pin.Panels[ppRettung];
  pin.chbRettung = NewCheckBox(rettungPanel,
                          scheme_.RettungOnPhase1Panel ? base + QStringLiteral("_Rettung") : QStringLiteral("chbRettungPin") + n,
                          QStringLiteral("EN81-76 Rettung"));
  pin.Panels[ppAutoRepeat]->layout()->addWidget(pin.cbAutoRepeat);
  pin.Panels[ppSecure]->layout()->addWidget(pin.cbSecure);
  pin.Panels[ppInverted]->layout()->addWidget(pin.cbInverted);
  pin.Panels[ppPhase1]->layout()->addWidget(pin.cbPhase1);
  rettungPanel->layout()->addWidget(pin.chbRettung);
  // This panel exists only when the scheme has a DebounceBit. The QPX Rechts box stays hidden
  // until Show gets a pin with QpxRightShown.
  if (QWidget* options = pin.Panels[ppSoftOptions]) {
    pin.cbQpxRight = NewCheckBox(options, base + QStringLiteral("_SW_QPXRechts"), QStringLiteral("QPX Rechts"));
    pin.cbDebounce = NewCheckBox(options, base + QStringLiteral("_Entprellung3s"), QStringLiteral("Entprellung 3s"));
    options->layout()->addWidget(pin.cbQpxRight);
    options->layout()->addWidget(pin.cbDebounce);
    pin.cbQpxRight->hide();  // a double unit's option
  }

  pin.lbQPX = NewLabel(pin.Panels[ppLetters], QStringLiteral("lbFuncPin") + n + QStringLiteral("_QPX"), QStringLiteral("QPX's :"));
  pin.clbQPX = NewList(pin.Panels[ppLetters], QStringLiteral("clbFuncPin") + n + QStringLiteral("_QPX"), KobLetterTexts(), 4);
  pin.Panels[ppLetters]->layout()->addWidget(pin.lbQPX);
  pin.Panels[ppLetters]->layout()->addWidget(pin.clbQPX);

  // The soft-switch label takes the scheme's own prefix if there is one, and otherwise the prefix
  // of the frame's option groups.
  const QString labelPrefix =
      scheme_.SoftSwitchLabelPrefix ? QString::fromLatin1(scheme_.SoftSwitchLabelPrefix) : prefix;
  pin.lbSpecial = NewLabel(pin.Panels[ppSoftSwitch], labelPrefix + QStringLiteral("lbSpecialPin") + n, caption(ptSoftSwitchLabel));
  pin.cbSpecial = NewEditableCombo(pin.Panels[ppSoftSwitch], base + QStringLiteral("_Special"));
  pin.Panels[ppSoftSwitch]->layout()->addWidget(pin.lbSpecial);
  pin.Panels[ppSoftSwitch]->layout()->addWidget(pin.cbSpecial);
  if (QWidget* side = pin.Panels[ppSide]) {
    // SideListNames holds two names, so a third pin (index 2) always gets the built name
    // "clbFuncPinN_Selectiv".
    const char* name = index < 2 ? scheme_.SideListNames[index] : nullptr;
    pin.clbSide = NewList(side, name ? QString::fromLatin1(name) : QStringLiteral("clbFuncPin") + n + QStringLiteral("_Selectiv"),
                          KobSideTexts(0), 2);
    side->layout()->addWidget(pin.clbSide);
    TCheckListBox* sideList = pin.clbSide;
    // A side list reports through FunctionClicked with itself as the list. ApplyClickRules then
    // finds it with PinOfSideList, makes it single choice and runs the pin rules with no sending
    // function list.
    connect(sideList, &TCheckListBox::clickCheck, this, [this, sideList](int) { emit FunctionClicked(sideList); });
  }
  pin.pnlFunc->hide();

  TCheckListBox* list = pin.clbFunc;
  // The list travels with the signal, so PinOfList can tell which pin's function was clicked.
  connect(list, &TCheckListBox::clickCheck, this, [this, list](int) { emit FunctionClicked(list); });
  // Boxes the scheme does not build (the soft-switch options) are null and are skipped.
  // QCheckBox::clicked comes only from the user, so Show's setChecked calls raise no
  // OptionClicked.
  for (QCheckBox* box : {pin.cbAutoRepeat, pin.cbSecure, pin.cbInverted, pin.cbPhase1, pin.chbRettung, pin.cbQpxRight,
                         pin.cbDebounce})
    if (box) connect(box, &QCheckBox::clicked, this, [this] { emit OptionClicked(); });
  connect(pin.clbQPX, &TCheckListBox::clickCheck, this, [this](int) { emit LettersClicked(); });
  // activated and textEdited come only from the user, so the blocked setCurrentIndex calls in
  // SetLanguageId and Show do not report a change. The pin's index is captured by value.
  connect(pin.cbSpecial, &QComboBox::activated, this, [this, index] { emit SoftSwitchChanged(index); });
  connect(pin.cbSpecial->lineEdit(), &QLineEdit::textEdited, this, [this, index] { emit SoftSwitchChanged(index); });
}

// Returns -1 for a null object or any object that is not one of the pins' function lists.
int TKobInputPins::PinOfList(const QObject* list) const {
  for (int i = 0; i < Count(); ++i)
    if (list && pins_[i].clbFunc == list) return i;
  return -1;
}

int TKobInputPins::PinOfSideList(const QObject* list) const {
  for (int i = 0; i < Count(); ++i)
    if (list && pins_[i].clbSide == list) return i;
  return -1;
}

// Empties every pin's lists and soft-switch items, reshows each pin with its panels worked out
// afresh, then refills lists, captions and headlines in the new language. No function stays
// checked afterwards.
void TKobInputPins::SetLanguageId(int languageId) {
  for (TKobInputPinControls& pin : pins_) {
    pin.clbFunc->Clear();
    if (pin.clbSide) pin.clbSide->Clear();
    const QSignalBlocker blocker(pin.cbSpecial);
    pin.cbSpecial->clear();
  }
  // With the function lists emptied no pin has a function: its options are not shown and so not
  // written.
  for (int i = 0; i < Count(); ++i) {
    TKobInputPin pin = Read(i);
    KobSetSpecialOptions(pin, pins_[i].Second, scheme_);
    Show(i, pin);
  }
  ShowOwnership();
  // Any language other than 0 or 1 leaves every list empty and keeps the earlier captions.
  if (languageId != 0 && languageId != 1) return;
  const QStringList functions = KobIOFunctionTexts(languageId, scheme_);
  for (const QString& text : functions) pins_[0].clbFunc->AddItem(text);
  // The other lists are copies of the first, with a pin's own wording of an item.
  for (int p = 1; p < Count(); ++p) {
    for (int i = 0; i < pins_[0].clbFunc->Count(); ++i) {
      const TKobPinText* own = nullptr;
      for (const TKobPinText& t : scheme_.Texts)
        if (t.Kind == ptFunction && t.Index == i && t.Pin == p && (languageId == 0 ? t.German : t.English)) own = &t;
      pins_[p].clbFunc->AddItem(own ? QString::fromUtf8(languageId == 0 ? own->German : own->English)
                                    : pins_[0].clbFunc->ItemText(i));
    }
  }
  for (int i = 0; i < Count(); ++i) {
    TKobInputPinControls& pin = pins_[i];
    {
      const QSignalBlocker blocker(pin.cbSpecial);
      // The soft-switch list has its scheme's count of items and starts with none selected. The
      // blocker keeps the combo's signals quiet while it is refilled.
      pin.cbSpecial->addItems(KobSoftSwitchTexts(languageId, i, scheme_));
      pin.cbSpecial->setCurrentIndex(-1);
    }
    if (pin.clbSide)
      for (const QString& text : KobSideTexts(languageId)) pin.clbSide->AddItem(text);
    pin.cbAutoRepeat->setText(KobPinCaption(ptAutoRepeat, i, languageId, scheme_));
    pin.cbSecure->setText(KobPinCaption(ptSecure, i, languageId, scheme_));
    pin.cbInverted->setText(KobPinCaption(ptInverted, i, languageId, scheme_));
    pin.cbPhase1->setText(KobPinCaption(ptPhase1, i, languageId, scheme_));
    pin.lbSpecial->setText(KobPinCaption(ptSoftSwitchLabel, i, languageId, scheme_));
    // languageId is 0 or 1 here, the two entries of Headline.
    pin.pnlHeadline->setText(QString::fromUtf8(scheme_.Headline[languageId]).arg(pin.Number));
  }
}

// Turns one pin's controls into a TKobInputPin that the shared rules and codec can work on. Show
// writes such a pin back.
TKobInputPin TKobInputPins::Read(int index) const {
  const TKobInputPinControls& c = pins_[index];
  TKobInputPin pin;
  pin.UseFunctions(scheme_);
  const int first = FirstCheckedIndex(c.clbFunc);
  // A FirstCheckedIndex at or past the count is taken as no checked item, which gives Position -1.
  pin.Position = first < c.clbFunc->Count() ? first : -1;
  // A list too short to have the "Aussen-Prio Selektiv" position (5) counts as that item enabled.
  pin.SelectiveEnabled = c.clbFunc->Count() <= kKobPosAussenPrioSelektiv || c.clbFunc->ItemEnabled(kKobPosAussenPrioSelektiv);
  // The shown panels in the order they are stacked.
  if (!c.pnlFunc->isHidden()) {
    // Panels are collected in layout order. Show stacks the shown ones first, so a read after Show
    // gives back the same order.
    for (int i = 0; i < c.pnlFuncLayout->count(); ++i) {
      QWidget* w = c.pnlFuncLayout->itemAt(i)->widget();
      for (int p = 0; p < ppPanelCount; ++p)
        if (w && w == c.Panels[p] && !w->isHidden()) pin.Panels.Add(static_cast<TKobPinPanel>(p));
    }
    // "EN81-76 Rettung" on the Phase 1 panel is shown with it.
    if (scheme_.RettungOnPhase1Panel && pin.Panels.Has(ppPhase1)) pin.Panels.Add(ppRettung);
  }
  pin.AutoRepeat = c.cbAutoRepeat->isChecked();
  pin.AutoRepeatEnabled = c.cbAutoRepeat->isEnabled();
  pin.Secure = c.cbSecure->isChecked();
  pin.Inverted = c.cbInverted->isChecked();
  pin.Letters = ChecksToLetterBits(c.clbQPX);
  // The letter flags are kept on the controls rather than read from clbQPX. The list's enabled
  // state is the AND of both flags and cannot be split back into them.
  pin.LettersEnabled = c.LettersEnabled;
  pin.LettersHeld = c.LettersHeld;
  pin.SoftSwitchHeld = c.SoftSwitchHeld;
  pin.SoftSwitch = ChosenComboItem(c.cbSpecial);
  pin.Phase1 = c.cbPhase1->isChecked();
  pin.Phase1Enabled = c.cbPhase1->isEnabled();
  pin.Rettung = c.chbRettung->isChecked();
  if (c.clbSide) {
    const int side = FirstCheckedIndex(c.clbSide);
    pin.Side = side < c.clbSide->Count() ? side : -1;
  }
  // Without soft-switch options, QpxRight, QpxRightShown and Debounce keep their defaults (false).
  if (c.cbQpxRight) {
    pin.QpxRight = c.cbQpxRight->isChecked();
    pin.QpxRightShown = !c.cbQpxRight->isHidden();
    pin.Debounce = c.cbDebounce->isChecked();
  }
  return pin;
}

// Writes a TKobInputPin into one pin's controls: function checks, panel order and visibility, the
// option boxes, letters, soft switch, side and the enabled states.
void TKobInputPins::Show(int index, const TKobInputPin& pin) {
  TKobInputPinControls& c = pins_[index];
  for (int i = 0; i < c.clbFunc->Count(); ++i) c.clbFunc->SetChecked(i, i == pin.Position);
  // Only with cross-pin rules is the Selektiv item enabled or disabled; otherwise its state is
  // left alone.
  if (scheme_.CrossPinRules) c.clbFunc->SetItemEnabled(kKobPosAussenPrioSelektiv, pin.SelectiveEnabled);
  c.clbFunc->viewport()->update();

  // Stack the shown panels under the headline in their order; the hidden ones follow.
  for (QWidget* panel : c.Panels)
    if (panel) c.pnlFuncLayout->removeWidget(panel);
  for (int i = 0; i < pin.Panels.Count; ++i)
    if (QWidget* panel = c.Panels[pin.Panels.Order[i]]) c.pnlFuncLayout->addWidget(panel);
  for (int p = 0; p < ppPanelCount; ++p) {
    if (!c.Panels[p]) continue;
    const bool shown = pin.Panels.Has(static_cast<TKobPinPanel>(p));
    if (!shown) c.pnlFuncLayout->addWidget(c.Panels[p]);
    c.Panels[p]->setHidden(!shown);
  }
  c.pnlFunc->setHidden(pin.Panels.Empty());

  // Setting a box from code raises no click.
  c.cbAutoRepeat->setChecked(pin.AutoRepeat);
  c.cbAutoRepeat->setEnabled(pin.AutoRepeatEnabled);
  c.cbSecure->setChecked(pin.Secure);
  c.cbInverted->setChecked(pin.Inverted);
  LetterBitsToChecks(c.clbQPX, pin.Letters);
  c.LettersEnabled = pin.LettersEnabled;
  c.LettersHeld = pin.LettersHeld;
  c.SoftSwitchHeld = pin.SoftSwitchHeld;
  // The letters can be edited only while the letter rule leaves them free and their byte is not
  // owned by another parameter.
  c.clbQPX->setEnabled(pin.LettersEnabled && pin.LettersHeld);
  {
    const QSignalBlocker blocker(c.cbSpecial);
    // A soft switch outside the list, or -1 for typed text, shows no selection.
    c.cbSpecial->setCurrentIndex(pin.SoftSwitch >= 0 && pin.SoftSwitch < c.cbSpecial->count() ? pin.SoftSwitch : -1);
  }
  c.cbSpecial->setEnabled(pin.SoftSwitchHeld);
  if (c.clbSide)
    for (int i = 0; i < c.clbSide->Count(); ++i) c.clbSide->SetChecked(i, i == pin.Side);
  c.cbPhase1->setChecked(pin.Phase1);
  c.cbPhase1->setEnabled(pin.Phase1Enabled);
  c.chbRettung->setChecked(pin.Rettung);
  if (c.cbQpxRight) {
    c.cbQpxRight->setChecked(pin.QpxRight);
    c.cbQpxRight->setHidden(!pin.QpxRightShown);
    c.cbDebounce->setChecked(pin.Debounce);
  }
}

// Loads both pins from their two bytes each. Exclusivity and ownership are settled on the decoded
// pins before anything is shown. Only pins 0 and 1 are loaded.
void TKobInputPins::Decode(std::uint8_t firstPinByte, std::uint8_t firstParameter, std::uint8_t secondPinByte,
                           std::uint8_t secondParameter) {
  TKobInputPin first = KobDecodeInputPin(firstPinByte, firstParameter, false, scheme_);
  TKobInputPin second = KobDecodeInputPin(secondPinByte, secondParameter, true, scheme_);
  KobApplySelectiveExclusivity(first, second);
  KobApplyParameterOwnership(first, second, scheme_);
  ClearLists();
  Show(0, first);
  Show(1, second);
}

void TKobInputPins::Decode(const std::uint8_t* record, int length) {
  // Here the record-level decoder already applies exclusivity and ownership, so the pins are shown
  // as they come.
  const std::array<TKobInputPin, 2> pins = KobDecodeInputPins(scheme_, record, length);
  ClearLists();
  Show(0, pins[0]);
  Show(1, pins[1]);
}

void TKobInputPins::ClearLists() {
  for (TKobInputPinControls& c : pins_) {
    ClearChecks(c.clbFunc);
    ClearChecks(c.clbQPX);
    if (c.clbSide) ClearChecks(c.clbSide);
  }
}

void TKobInputPins::ShowOwnership() {
  // This needs cross-pin rules and exactly two pins. It works out again which shown parameter owns
  // a shared byte, and then enables or disables the letters and soft-switch controls.
  if (!scheme_.CrossPinRules || Count() != 2) return;
  TKobInputPin first = Read(0);
  TKobInputPin second = Read(1);
  KobApplyParameterOwnership(first, second, scheme_);
  Show(0, first);
  Show(1, second);
}

// Only the Phase 1 box's check and enabled state are written back after the Rettung rule, so
// panels, lists and the other boxes stay as they are.
void TKobInputPins::ApplyEncodeRules() {
  for (int i = 0; i < Count(); ++i) {
    TKobInputPin pin = Read(i);
    KobApplyRettungRule(pin);
    pins_[i].cbPhase1->setChecked(pin.Phase1);
    pins_[i].cbPhase1->setEnabled(pin.Phase1Enabled);
  }
}

// Each call reads the controls afresh, so the byte follows their current state.
std::uint8_t TKobInputPins::PinByte(int index) const { return KobEncodePinByte(Read(index), scheme_); }

std::uint8_t TKobInputPins::ParameterByte(int index) const { return KobEncodeParameterByte(Read(index), scheme_); }

// Handles a click forwarded with its sender, which may be a function list, a side list or any
// other object. The sending list is made single choice before the pins are read.
void TKobInputPins::ApplyClickRules(QObject* sender) {
  const int senderPin = PinOfList(sender);
  if (senderPin >= 0) CheckOnlySelected(pins_[senderPin].clbFunc);
  const int sidePin = PinOfSideList(sender);
  if (sidePin >= 0) CheckOnlySelected(pins_[sidePin].clbSide);
  // Without cross-pin rules, only a function-list click changes anything. It recomputes that one
  // pin's panels, then its presets, and shows it; a side-list click stops after the single choice.
  if (!scheme_.CrossPinRules) {
    if (senderPin < 0) return;
    TKobInputPin pin = Read(senderPin);
    KobSetSpecialOptions(pin, pins_[senderPin].Second, scheme_);
    KobSetDefaultValues(pin, pins_[senderPin].Second, scheme_);
    Show(senderPin, pin);
    return;
  }
  TKobInputPin first = Read(0);
  TKobInputPin second = Read(1);
  // senderPin is -1 for a side list or any other sender, so the letter rule is applied to no pin.
  KobApplyInputPinClick(first, second, senderPin, scheme_);
  Show(0, first);
  Show(1, second);
}

// Returns 0 when nothing is checked. Otherwise it makes the checked item the current one and maps
// its position by the shared KOB30/KOB31 table, not by scheme_'s FunctionIds.
int TKobInputPins::GetIOFunctionID(TCheckListBox* list) {
  const int first = FirstCheckedIndex(list);
  if (first >= list->Count()) return 0;
  list->SetItemIndex(first);
  return KobIOFunctionId(first);
}

void TKobInputPins::SetSpecialOptions(TCheckListBox* list) {
  const int index = PinOfList(list);
  if (index < 0) return;
  TKobInputPin pin = Read(index);
  KobSetSpecialOptions(pin, pins_[index].Second, scheme_);
  Show(index, pin);
  // New panels can change which place owns a shared parameter byte, so ownership is worked out
  // again after the pin is shown.
  ShowOwnership();
}

// Applies the scheme's presets to the clicked pin only, leaving its panels as they are; a list
// that is no pin's function list is ignored.
void TKobInputPins::SetDefaultValues(TCheckListBox* list) {
  const int index = PinOfList(list);
  if (index < 0) return;
  TKobInputPin pin = Read(index);
  KobSetDefaultValues(pin, pins_[index].Second, scheme_);
  Show(index, pin);
}
