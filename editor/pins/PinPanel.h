#pragma once
// The parameter controls of one pin (or port), created at run time on the pin's panel from the
// rows of the pin-function table, and read back into a TPinState.
//
// How the column of a pin (TPinColumn; KOW03: 16 pins, DUV02: five ports) uses it:
//   * one TPinPanel per pin, on the pin's panel "pnl" + n, with the editor's TPinProfile;
//   * a load: Show(DecodePin(profile, bytes), true, lists); the column sets the function combo and
//     direction label (PinDirectionLabel) itself;
//   * the user's choice of a function: Show(ChoosePin(profile, position), false, lists);
//   * its encoder: Encode() gives the pin's code, P and X;
//   * its signals go to the column's handlers: CheckClicked (unless loading: KeepSingleChoice,
//     encode and report, then ApplyEn8176Rule), ComboClicked (report), UpDownClicked (unless
//     loading: report).
// Setting a control from code raises none of the signals.
#include <QObject>
#include <QStringList>
#include <optional>
#include <vector>

#include "pins/PinCodec.h"

class QCheckBox;
class QComboBox;
class QWidget;

// An editable combo narrower than its item texts shows the start of the chosen text, not its end,
// from now on (once per combo).
void ShowTextStart(QComboBox* combo);

class TPinPanel : public QObject {
  Q_OBJECT

 public:
  TPinPanel(QWidget* panel, int pin, const TPinProfile& profile);

  QWidget* Panel() const { return panel_; }
  const TPinProfile& Profile() const { return *profile_; }

  // Shows the state's function with its values, captions in the lists' language (`loaded`: the
  // captions of a panel rebuilt from data). When the panel shows that function with the same
  // captions and item lists, its controls stay and only take the new values, as new controls would
  // hold them; else every control of the panel is freed, one at a time, and the function's controls
  // are created.
  void Show(const TPinState& state, bool loaded, const TPinOptionLists& lists);

  // The pin as its controls hold it, and its bytes.
  TPinState Read() const;
  TPinBytes Encode() const { return EncodePin(*profile_, Read()); }

  // After a user's click on a single-choice list of this panel: only its selected item stays
  // checked. Any other control: nothing.
  void KeepSingleChoice(QObject* control);
  // The EN81-76 rule after a user's click on a check box of this panel: while the box "4_2" whose
  // caption holds "EN81-76" is checked, the Phase-1 box "5_2" is unchecked and disabled, else it is
  // enabled. Returns the Phase-1 box when the rule has just unchecked it (which counts as a click
  // on it), else null.
  QCheckBox* ApplyEn8176Rule(QObject* control);

 signals:
  void CheckClicked(QObject* control);
  void ComboClicked(QObject* control);
  void UpDownClicked(QObject* control);

 private:
  // What the controls of a function look like: the function, and per field its caption and items.
  struct TLayout {
    int Position = kNoFunctionPosition;
    std::vector<QString> Captions;
    std::vector<QStringList> Items;
    bool operator==(const TLayout&) const = default;
  };

  // Frees every control of the panel, one at a time (a control may own others, which go with it).
  void Clear();
  // A new control of the field, without its value.
  QWidget* Create(const TPinField& field, const QString& caption, const QStringList& items);
  // The field's value into its control, which is then enabled, as a new control would be.
  static void SetValue(QWidget* control, const TPinField& field, int value);

  QWidget* panel_;
  int pin_;
  const TPinProfile* profile_;
  TPinState shown_;
  std::optional<TLayout> layout_;   // of the controls on the panel; none before the first Show
  std::vector<QWidget*> controls_;  // per field of the shown function, in table order
};
