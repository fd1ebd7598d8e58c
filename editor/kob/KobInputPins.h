#pragma once
// The controls of the input pins of a KOB frame (two, or three on the KOB50 frame) and the rules
// that tie them together. The state of each pin is a TKobInputPin (KobInputPin.h): the controls
// are read into it, the rules run on it and it is shown back, so the widgets mirror the value
// model one to one.
//
// A frame builds it with its pin numbers and the prefix of its option groups, places
// Pin(i).clbFunc and Pin(i).pnlFunc, and connects the signals to its handlers:
//   FunctionClicked(list) -> its general check handler, which calls ApplyClickRules(list) (the
//                            single choice of the sending list and the pin rules, in their order),
//                            then rebuilds and reports; a side list's clicks come this way too;
//   OptionClicked()       -> ReportEdit: rebuild and report unless Loading;
//   LettersClicked()      -> ReportEdit (the letter lists), or a handler of the frame's own;
//   SoftSwitchChanged(i)  -> unless Loading: SetDefaultValues(Pin(i).clbFunc), rebuild, report.
// Its decoder calls Decode with the record (the scheme's places) or with the two pin bytes and
// parameter bytes (under the loading flag); its encoder calls ApplyEncodeRules once, then
// KobEncodeInputPins with Read(0) and Read(1), or PinByte and ParameterByte.
//
// A control whose parameter the record cannot hold at the moment (its byte owned by the other
// pin's parameter, see TKobPinScheme::Parameters) is disabled.
//
// A frame whose scheme has no rules across the pins (the KOB50 frame's three pins) reads and
// shows each pin on its own: its decoder shows each decoded pin (Show), its encoder reads them
// (Read) and encodes each with KobEncodePinByte and KobEncodeParameterByte, and ApplyClickRules
// only makes the sending list single choice and, for a function list, sets that pin's panels and
// presets.
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "kob/KobInputPin.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;
class QWidget;
class TCheckListBox;

// The controls of one input pin; N is the pin number.
struct TKobInputPinControls {
  int Number = 0;
  bool Second = false;                   // the frame's second input pin
  TCheckListBox* clbFunc = nullptr;      // clbFuncPinN: the function list
  QWidget* pnlFunc = nullptr;            // <prefix>pnlPinNFunc: the option group
  QVBoxLayout* pnlFuncLayout = nullptr;
  QLabel* pnlHeadline = nullptr;         // pnl_funcPINN_Headline
  // pnlFuncPinN_AutoRepeat, _Secure, _Inverted, _QPX, _Special, _Phase1, _Rettung and, when the
  // scheme has side lists, pnl_funcPinN_Selectiv (else null)
  std::array<QWidget*, ppPanelCount> Panels{};
  QCheckBox* cbAutoRepeat = nullptr;     // cbFuncPinN_AutoRepeat
  QCheckBox* cbSecure = nullptr;         // cbFuncPinN_Secure
  QCheckBox* cbInverted = nullptr;       // cbFuncPinN_Inverted
  QLabel* lbQPX = nullptr;               // "QPX's :"
  TCheckListBox* clbQPX = nullptr;       // clbFuncPinN_QPX
  QLabel* lbSpecial = nullptr;           // <prefix>lbSpecialPinN
  QComboBox* cbSpecial = nullptr;        // cbFuncPinN_Special
  QCheckBox* cbPhase1 = nullptr;         // cbFuncPinN_Phase1
  QCheckBox* chbRettung = nullptr;       // chbRettungPinN, or cbFuncPinN_Rettung on the Phase 1 panel
  TCheckListBox* clbSide = nullptr;      // the scheme's side list name; null without side lists
  // On the soft-switch options panel pnlFuncPinN_SoftSwitch (null without it): "QPX Rechts",
  // shown for a double unit only, and "Entprellung 3s".
  QCheckBox* cbQpxRight = nullptr;       // cbFuncPinN_SW_QPXRechts
  QCheckBox* cbDebounce = nullptr;       // cbFuncPinN_Entprellung3s
  // The model's flags that the enabled state of a control mixes: the letter rule's lock and
  // whether the letters and the soft switch can be stored now.
  bool LettersEnabled = true;
  bool LettersHeld = true;
  bool SoftSwitchHeld = true;
};

class TKobInputPins : public QObject {
  Q_OBJECT

 public:
  // Creates the controls of the pins `first` and `second` as children of `frame`; the option groups
  // are named prefix + "pnlPin" + N + "Func", the soft-switch labels prefix + "lbSpecialPin" + N,
  // the headlines by `headlineName` with %1 for N.
  TKobInputPins(QWidget* frame, int first, int second, const QString& prefix,
                const TKobPinScheme& scheme = kKobPinSchemeKOB31,
                const QString& headlineName = QStringLiteral("pnl_funcPIN%1_Headline"));
  // The pins of the numbers given, in that order (the first one is the frame's first pin).
  TKobInputPins(QWidget* frame, std::initializer_list<int> numbers, const QString& prefix,
                const TKobPinScheme& scheme, const QString& headlineName);

  int Count() const { return static_cast<int>(pins_.size()); }
  TKobInputPinControls& Pin(int index) { return pins_[index]; }
  const TKobInputPinControls& Pin(int index) const { return pins_[index]; }
  // The pin whose function list `list` is; -1 for any other object.
  int PinOfList(const QObject* list) const;
  // The pin whose side list `list` is; -1 for any other object.
  int PinOfSideList(const QObject* list) const;
  const TKobPinScheme& Scheme() const { return scheme_; }

  // Empties the function lists and the soft-switch combos; for 0 (German) or 1 (English) fills
  // them (the other pins' function lists as copies of the first's, with a pin's own wording) and
  // sets the option captions.
  void SetLanguageId(int languageId);

  // A pin as its controls hold it, and back.
  TKobInputPin Read(int index) const;
  void Show(int index, const TKobInputPin& pin);

  // The decoder's part: both pins from their bytes, then "Aussen-Prio Selektiv" on one pin only.
  // No presets are applied.
  void Decode(std::uint8_t firstPinByte, std::uint8_t firstParameter, std::uint8_t secondPinByte,
              std::uint8_t secondParameter);
  // The decoder's part by the scheme's places in a record of `length` bytes.
  void Decode(const std::uint8_t* record, int length);
  // Unchecks the function, letter and side lists of every pin (a decoder's first step).
  void ClearLists();
  // The encoder's part: Rettung over Phase 1 on the boxes of every pin, then the bytes.
  void ApplyEncodeRules();
  std::uint8_t PinByte(int index) const;
  std::uint8_t ParameterByte(int index) const;

  // Steps 1 to 4 of the general check handler: single choice of a sending function list, the
  // exclusivity, option panels and presets of both pins, the letter rule of the sending pin.
  // Without rules across the pins: single choice of a sending function or side list, and the
  // panels and presets of the pin whose function list sent it.
  void ApplyClickRules(QObject* sender);

  // The frames' published operations on one pin, given its function list.
  static int GetIOFunctionID(TCheckListBox* list);
  static int GetIOFunctionIDIndex(int id) { return KobIOFunctionIdIndex(id); }
  void SetSpecialOptions(TCheckListBox* list);
  void SetDefaultValues(TCheckListBox* list);

 signals:
  void FunctionClicked(TCheckListBox* list);
  void OptionClicked();
  void LettersClicked();
  void SoftSwitchChanged(int index);

 private:
  void Build(TKobInputPinControls& pin, QWidget* frame, const QString& prefix, const QString& headlineName);
  // Which parameters can be stored now, shown on both pins.
  void ShowOwnership();

  void Init(QWidget* frame, std::initializer_list<int> numbers, const QString& prefix, const QString& headlineName);

  std::vector<TKobInputPinControls> pins_;
  TKobPinScheme scheme_;
};
