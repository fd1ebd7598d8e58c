#pragma once
// The fixed controls of one pin (KOW03) or port (DUV02) and what the editors do with them: the
// function combo "cb" + n, the direction label "lbPin" + n and the panel "pnl" + n with the
// function's parameter controls (TPinPanel).
//
// The editor creates and places the three controls (NewPinColumn, with its own look) and hands them
// over; the column makes the combo editable (typed text adds no item) and handles the user's input
// in the combo and on the panel itself, for the pin it was made for: it changes what it shows and
// has the editor report its data (TPinColumnHost). The editor's decoder calls Show, its encoder
// Encode.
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

// What a column needs of its editor: the option lists of the editor's language, whether the editor
// is loading, and its report of the data as the controls now hold them.
struct TPinColumnHost {
  const TPinOptionLists* Lists = nullptr;
  std::function<bool()> Loading;
  std::function<void()> Report;
};

class TPinColumn : public QObject {
  Q_OBJECT

 public:
  TPinColumn(int pin, QComboBox* combo, QLabel* label, QWidget* panel, const TPinProfile& profile,
             const TPinColumnHost& host);

  QComboBox* const Combo;
  QLabel* const Label;
  TPinPanel* const Pins;

  // A load: the label "-", then the function's direction label, its panel and the combo at its
  // position. A kept code that names no function shows no item chosen and the code as text ("0x5A").
  // Raises nothing.
  void Show(const TPinState& state, const TPinOptionLists& lists);
  // Shows no function and no choice at all: label "-", empty panel, empty combo; encodes 0xFF 0 0.
  void Clear();
  // New function names; the chosen function, or a text of the combo's own, stays. Raises nothing.
  void SetFunctionNames(const QStringList& names);

  // The pin's code, P and X as its panel holds them.
  TPinBytes Encode() const { return Pins->Encode(); }

 private:
  // The user chose an item of the combo or typed into it: the label "-", and for a function of the
  // list its direction label (as chosen) and its panel with every value zero; then the report.
  // Typed text chooses no function: the panel stays, and so does the function it shows.
  void FunctionChosen();
  // The user clicked a check list or box of the panel (ignored while loading): a single-choice
  // list keeps only its selected item, the report, then the EN81-76 rule; unchecking the Phase-1
  // box counts as a click on it and reports once more.
  void CheckClick(QObject* control);

  TPinColumnHost host_;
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

// Creates the label "lbPin" + n, the combo "cb" + n (at most 20 items shown at once, each whole in
// its list and the chosen one in its tool tip, however narrow the combo) and the raised
// panel "pnl" + n on `parent` as `look` says, and the column of pin n that drives them.
TPinColumn* NewPinColumn(QWidget* parent, int pin, const TPinColumnLook& look, const TPinProfile& profile,
                         const TPinColumnHost& host);
