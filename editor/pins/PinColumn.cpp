// The fixed controls of one pin or port.
#include "pins/PinColumn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "FrameControls.h"
#include "widgets/FullTextComboBox.h"

namespace {
// How a combo shows a code that names no function.
QString RawCodeText(std::uint8_t code) {
  // Upper-case hex padded to two digits: code 0x5A gives "0x5A" and code 0x0A gives "0x0A".
  return QStringLiteral("0x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}
}  // namespace

// The column is a child of the panel, so it is destroyed with it. The panel controls live on the
// same panel.
TPinColumn::TPinColumn(int pin, QComboBox* combo, QLabel* label, QWidget* panel, const TPinProfile& profile,
                       const TPinColumnHost& host)
    : QObject(panel), Combo(combo), Label(label), Pins(new TPinPanel(panel, pin, profile)), host_(host) {
  Combo->setEditable(true);
  Combo->setInsertPolicy(QComboBox::NoInsert);
  ShowTextStart(Combo);
  connect(Combo, &QComboBox::activated, this, [this] { FunctionChosen(); });
  // textEdited comes only from the user's typing, not from setEditText, so Show and
  // SetFunctionNames setting the text do not call FunctionChosen.
  connect(Combo->lineEdit(), &QLineEdit::textEdited, this, [this] { FunctionChosen(); });
  connect(Pins, &TPinPanel::CheckClicked, this, [this](QObject* control) { CheckClick(control); });
  // A combo click on the panel reports even while loading, unlike the up-down, which reports only
  // when not loading.
  connect(Pins, &TPinPanel::ComboClicked, this, [this] { host_.Report(); });
  connect(Pins, &TPinPanel::UpDownClicked, this, [this] {
    if (!host_.Loading()) host_.Report();
  });
}

void TPinColumn::Show(const TPinState& state, const TPinOptionLists& lists) {
  Label->setText(QStringLiteral("-"));
  Label->setText(PinDirectionLabel(state.Position, true));
  Pins->Show(state, true, lists);
  // Blocks the combo's signals until Show returns, so the index and text changes below raise
  // nothing.
  const QSignalBlocker blocker(Combo);
  if (state.Position >= 0) {
    // A position past the combo's items, for example when its name list is shorter, shows no item
    // chosen.
    Combo->setCurrentIndex(state.Position < Combo->count() ? state.Position : -1);
  } else {
    Combo->setCurrentIndex(-1);
    Combo->setEditText(RawCodeText(state.Loaded.Code));
  }
  // Puts the cursor at the start so a narrow combo shows the beginning of the text.
  Combo->lineEdit()->setCursorPosition(0);
}

void TPinColumn::Clear() {
  Label->setText(QStringLiteral("-"));
  TPinState none;
  // A default TPinState holds no function and the default bytes, which is where the 0xFF 0 0
  // encoding comes from.
  Pins->Show(none, true, TPinOptionLists{});  // "keine Funktion": no controls
  const QSignalBlocker blocker(Combo);
  Combo->setCurrentIndex(-1);
  Combo->setEditText(QString());
}

void TPinColumn::FunctionChosen() {
  Label->setText(QStringLiteral("-"));
  // Typed text that matches no function gives a position outside the list. The label then stays
  // "-" while the panel keeps its function, and the report still follows.
  const int position = ChosenComboItem(Combo);
  if (position >= 0 && position < kPinFunctionCount) {
    Label->setText(PinDirectionLabel(position, false));
    // false marks the state as chosen, not loaded, so the direction label keeps "Input" and
    // "Output" capitalised.
    Pins->Show(ChoosePin(Pins->Profile(), position), false, *host_.Lists);
  }
  host_.Report();
}

void TPinColumn::SetFunctionNames(const QStringList& names) {
  const QSignalBlocker blocker(Combo);
  // The index and text are taken before clear() drops both. The old index is put back if it still
  // exists; otherwise the user's own text is.
  const int chosen = ChosenComboItem(Combo);
  const QString text = Combo->currentText();
  Combo->clear();
  Combo->addItems(names);
  Combo->setCurrentIndex(chosen >= 0 && chosen < Combo->count() ? chosen : -1);
  if (Combo->currentIndex() < 0) Combo->setEditText(text);
}

void TPinColumn::CheckClick(QObject* control) {
  if (host_.Loading()) return;
  Pins->KeepSingleChoice(control);
  host_.Report();
  // When the EN81-76 rule hands back the Phase-1 box it unchecked, that box goes through the same
  // path, so the data are reported a second time.
  if (QCheckBox* phase1 = Pins->ApplyEn8176Rule(control)) CheckClick(phase1);
}

TPinColumn* NewPinColumn(QWidget* parent, int pin, const TPinColumnLook& look, const TPinProfile& profile,
                         const TPinColumnHost& host) {
  const QString n = QString::number(pin);
  auto* label = new QLabel(look.LabelText, parent);
  // The object names "lbPin", "cb" and "pnl" plus the pin number let the editor find these
  // controls by name.
  label->setObjectName(QStringLiteral("lbPin") + n);
  label->move(look.LabelAt);
  if (look.BoldLabel) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }
  if (look.LabelColour.isValid()) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, look.LabelColour);
    label->setPalette(palette);
  }
  label->setFixedWidth(look.LabelWidth);

  auto* combo = new TFullTextComboBox(parent);
  combo->setObjectName(QStringLiteral("cb") + n);
  if (look.ComboFont) combo->setFont(*look.ComboFont);
  combo->setMaxVisibleItems(20);
  combo->setGeometry(look.Combo);

  auto* panel = new QFrame(parent);
  panel->setObjectName(QStringLiteral("pnl") + n);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  if (look.PanelColour.isValid()) {
    // Without auto-fill the frame does not paint its Window colour, so the panel colour would not
    // show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, look.PanelColour);
    panel->setPalette(palette);
  }
  panel->setGeometry(look.Panel);

  return new TPinColumn(pin, combo, label, panel, profile, host);
}
