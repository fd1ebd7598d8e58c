#pragma once
// The fixed controls of one pin (KOW03) or port (DUV02) and what the editors do with them: the
// function combo "cb" + n, the direction label "lbPin" + n and the panel "pnl" + n with the
// function's parameter controls (TPinPanel).
//
// The editor creates and places the three controls (NewPinColumn, with its own look) and hands them
// over; the column makes the combo editable (typed text adds no item) and raises FunctionChosen
// when the user chooses an item or types into it. The editor's handlers then call Choose,
// CheckClick and Encode; its decoder calls Show.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <functional>
#include <optional>

#include "pins/PinPanel.h"

class QComboBox;
class QLabel;

class TPinColumn : public QObject {
  Q_OBJECT

 public:
  TPinColumn(int pin, QComboBox* combo, QLabel* label, QWidget* panel, const TPinProfile& profile);

  int Pin() const { return Pins->Pin(); }
  QComboBox* const Combo;
  QLabel* const Label;
  TPinPanel* const Pins;

  // A load: the label "-", then the function's direction label, its panel and the combo at its
  // position. A kept code that names no function shows no item chosen and the code as text ("0x5A").
  // Raises nothing.
  void Show(const TPinState& state, const TPinOptionLists& lists);
  // Shows no function and no choice at all: label "-", empty panel, empty combo; encodes 0xFF 0 0.
  void Clear();
  // After the user's choice in the combo: the label "-", and for a function of the list its
  // direction label (as chosen) and its panel with every value zero. Typed text chooses no
  // function: the panel stays, and so does the function it shows.
  void Choose(const TPinOptionLists& lists);
  // New function names; the chosen function, or a text of the combo's own, stays. Raises nothing.
  void SetFunctionNames(const QStringList& names);

  // The pin's code, P and X as its panel holds them.
  TPinBytes Encode() const { return Pins->Encode(); }
  // True for a run-time control on this column's panel.
  bool Holds(const QObject* control) const;
  // After the user's click on a check list or box of the panel: a single-choice list keeps only its
  // selected item, `report` runs, then the EN81-76 rule; unchecking the Phase-1 box counts as a
  // click on it and reports once more.
  void CheckClick(QObject* control, const std::function<void()>& report);

 signals:
  void FunctionChosen(QComboBox* combo);
};

// Where an editor places the fixed controls of one column and how they look.
struct TPinColumnLook {
  QPoint LabelAt;         // the direction label's top left
  int LabelWidth = 0;
  QString LabelText;      // what the label shows before the first load
  QColor LabelColour;
  bool BoldLabel = false;
  QRect Combo;
  std::optional<QFont> ComboFont;  // none: the parent's font
  QRect Panel;
  QColor PanelColour;      // invalid: the style's background
};

// The editor's handlers that a column's signals go to.
struct TPinColumnHandlers {
  std::function<void(QObject*)> CheckClicked;
  std::function<void(QObject*)> ComboClicked;
  std::function<void(QObject*)> UpDownClicked;
  std::function<void(QComboBox*)> FunctionChosen;
};

// Creates the label "lbPin" + n, the combo "cb" + n (at most 20 items shown at once, each whole in
// its list and the chosen one in its tool tip, however narrow the combo) and the raised
// panel "pnl" + n on `parent` as `look` says, the column that drives them, and connects the panel's
// and the column's signals to the handlers (in `receiver`'s lifetime).
TPinColumn* NewPinColumn(QWidget* parent, int pin, const TPinColumnLook& look, const TPinProfile& profile,
                         QObject* receiver, const TPinColumnHandlers& handlers);
