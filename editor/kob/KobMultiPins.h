#pragma once
// The controls of the multi-purpose pins of a KOB30 or KOB31 frame. The state of each pin is a
// TKobMultiPin (KobMultiPin.h): the controls are read into it, the codec and the rules run on it
// and it is shown back, so the widgets mirror the value model one to one.
//
// A frame builds it with its frame kind and its pins, places Pin(i).lblPin, .cb and .pnl, and
// connects the signals to its handlers:
//   CheckClicked(sender)   -> its general check handler (OnClickCheckKOB31, OnClickCheckKOB30),
//                             which ends with ApplyVisibility(), then rebuilds and reports;
//   ParameterChanged()     -> ReportEdit: rebuild and report unless Loading;
//   LettersClicked(list)   -> TFrameKOB::OnClickCheckKOB(list): single choice, rebuild and report.
// Its decoder shows what KobDecodeMultiPin gives for each pin; its encoder calls ApplyEncodeRules
// once, then reads the pins. While the user switches a pin's code, the controls of the other
// codes keep their state.
#include <QObject>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "kob/KobMultiPin.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;
class TCheckListBox;

// The controls of one multi-purpose pin; N is the pin number.
struct TKobMultiPinControls {
  int Number = 0;
  QLabel* lblPin = nullptr;            // "PIN N" (its name is the frame's)
  QComboBox* cb = nullptr;             // cbN: the code
  QWidget* pnl = nullptr;              // pnlN: the parameter controls
  QLabel* lblPnl = nullptr;            // lblPnlN "Function:"
  QComboBox* cbPnl = nullptr;          // cbPnlN: the programmable output
  QCheckBox* chbPnl = nullptr;         // chbPnlN "Invertiert"
  QCheckBox* chbPhase1Pnl = nullptr;   // chbPhase1PnlN "Brandfall-Phase 1"
  QCheckBox* chbRettungPnl = nullptr;  // chbRettungPnlN "EN81-76 Rettung"
  TCheckListBox* clbQpxPnl = nullptr;  // clbQpxPnlN: "A" to "H"
  QCheckBox* chbAutoPnl = nullptr;     // chbAutoPnlN "Autowiederholung"
  QCheckBox* chbInvPnl = nullptr;      // chbInvPnlN "invertiert"
  QComboBox* cbSSPnl = nullptr;        // cbSSPnlN: the soft switch
};

class TKobMultiPins : public QObject {
  Q_OBJECT

 public:
  // Creates the controls of the pins as children of `parent`.
  TKobMultiPins(QWidget* parent, TKobMultiPinFrame frame, std::span<const TKobMultiPinSpec> pins);

  int Count() const { return static_cast<int>(pins_.size()); }
  TKobMultiPinControls& Pin(int index) { return pins_[index]; }
  const TKobMultiPinControls& Pin(int index) const { return pins_[index]; }
  TKobMultiPinFrame Frame() const { return frame_; }

  // For 0 (German) or 1 (English): refills every code combo with the pin's list and selects code
  // 0, refills every programmable-output combo and selects item 0, copies the soft-switch list
  // into every soft-switch combo. Any other language changes nothing.
  void SetLanguageId(int languageId);

  // A pin as its controls hold it, and back (the visibility rule included).
  TKobMultiPin Read(int index) const;
  void Show(int index, const TKobMultiPin& pin);

  // The visibility rule for every pin, by the code selected in its combo.
  void ApplyVisibility();
  // Rettung over Phase 1 on every pin. A checked Phase-1 box that is cleared acts like a user's
  // click on it: CheckClicked is raised for it.
  void ApplyEncodeRules();

  // 1 shifted left by the position of the first checked item of a list; 0 when none is checked.
  static int GetValueFromCheckListBoxBitwise(const TCheckListBox* list);

 signals:
  void CheckClicked(QObject* sender);
  void ParameterChanged();
  void LettersClicked(TCheckListBox* list);

 private:
  void Build(TKobMultiPinControls& pin, QWidget* parent, const char* labelName);
  void ApplyVisibility(TKobMultiPinControls& pin, int code);

  TKobMultiPinFrame frame_;
  std::vector<TKobMultiPinControls> pins_;
};
