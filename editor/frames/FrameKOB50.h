#pragma once
// The editor of the KOP50 modules: its own identity controls (floor, door, mode, hardware variant,
// bus and the letters of a single or double unit), the display options, output pins 7, 14, 0
// and 21 with their parameter groups, the function of pin 19, the five programmable outputs and
// the three input pins 12, 13 and 18. The record is TRecordKOB50 (Kob50Record.h).
//
// The encoder reads the controls into a record, applies the record's rules ("Richtungsgong" with
// pins 7, 0 and 21, "EN81-76 Rettung" over "Brandfall Phase 1"), shows back what the rules
// changed and encodes; every rebuild therefore re-establishes them.
#include <QStringList>
#include <array>
#include <cstdint>

#include "RecordFrame.h"
#include "frames/Kob50Record.h"
#include "kob/KobIdentity.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TCheckListBox;
class TKobInputPins;
class TUpDown;

// The controls of one output pin (0, 7, 14 or 21) and its parameter groups; the floor selection
// exists on pins 0 and 21 only.
struct TKob50OutputControls {
  int Number = 0;
  QLabel* lbPin = nullptr;
  TCheckListBox* clbFunc = nullptr;      // clbFuncPinN
  QWidget* pnlParam = nullptr;           // pnlPinNParam
  QGroupBox* gbAttika = nullptr;         // gbPinNAttika
  QLabel* lbAttikaFloor = nullptr;
  QLabel* lbAttikaDoor = nullptr;
  TUpDown* udAttikaFloor = nullptr;      // udPinNAttikaFloor
  QLineEdit* edAttikaFloor = nullptr;
  TCheckListBox* clbAttikaDoor = nullptr;  // clbPinNAttikaDoor
  QGroupBox* gbBank = nullptr;           // gbPinNBank
  QLabel* lbBankGroup = nullptr;         // none on pin 7
  TUpDown* udBankGroup = nullptr;        // udPinNBankGroup
  QLineEdit* edBankGroup = nullptr;
  TCheckListBox* clbBankDir = nullptr;   // clbPinNBankDir
  QGroupBox* gbSel = nullptr;            // gbPinNSel
  QLabel* lbSelBus = nullptr;
  TUpDown* udSelBus = nullptr;           // udPinNSelBus
  QLineEdit* edSelBus = nullptr;
  TCheckListBox* clbSelDir = nullptr;    // clbPinNSelDir
  QGroupBox* gbFloor = nullptr;          // gbPinNFloor (pins 0 and 21)
  QLabel* lbFloor = nullptr;
  TUpDown* udFloor = nullptr;            // udPinNFloor
  QLineEdit* edFloor = nullptr;
};

// The controls of one programmable output.
struct TKob50ProgramControls {
  QGroupBox* gb = nullptr;             // gbPin0Output1 .. gbPin21Output5
  QLabel* lbSide = nullptr;            // "QPX-Seite:"
  QComboBox* cbb = nullptr;            // cbbPin0Output1 ..: the functions, ProgramOutputNames
  TCheckListBox* clbSide = nullptr;    // clbPin0Output1 ..: "Links", "Rechts"
};

class TFrameKOB50 : public TRecordFrame<TRecordKOB50> {
  Q_OBJECT

 public:
  explicit TFrameKOB50(QWidget* parent = nullptr);
  TFrameKOB50(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "KOP50"

  void SetLanguageId(int value) override;
  // The default data of the variant the last load showed ("KOB-M" or else "KOB-3"), always
  // reported; the tail stays.
  void InitializeDefaultData() override;

  // The whole record, its rules applied to the controls, followed by the tail.
  QString BuildHexString() override;
  TRecordKOB50 ReadRecord() const;
  void ShowRecord(const TRecordKOB50& record) override;

  // The option panels and the presets of the input pin whose function list `list` is.
  void SetSpecialOptions(TCheckListBox* list);
  void SetDefaultValues(TCheckListBox* list);
  // The parameter groups of the output pin whose list `list` is (pin 19: clbOptionsB5_3).
  void SetSpecialOutputOptions(TCheckListBox* list);

  // Handlers.
  void KOB50ClickCheck(QObject* sender);
  void cbIsDoubleClick();
  void cbFuncPin12_SpecialChange() { SoftSwitchChange(0); }
  void cbFuncPin13_SpecialChange() { SoftSwitchChange(1); }
  void cbFuncPin18_SpecialChange() { SoftSwitchChange(2); }
  void clbPinAttikaDoorClick(TCheckListBox* sender);
  void btnInitDefaultsClick() { InitializeDefaultData(); }
  // The floor text follows the floor number's text (bound to every change of the position).
  void edEtageNrChange();
  // Bound to no control.
  void cbLampModeClick() { Report(); }
  void cb20EMode2Click() { Report(); }

  // The 32 functions of the programmable outputs in the frame's language.
  QStringList ProgramOutputNames;

  QScrollArea* sbKOB50 = nullptr;
  // Identity: the header's controls in the group kob_gb1, then its own
  TKobIdentity Identity;
  QLabel* Label5 = nullptr;
  QLabel* LabelHardware = nullptr;
  QPushButton* btnInitDefaults = nullptr;
  QLabel* KOB50_lbPin19 = nullptr;
  TCheckListBox* clbOptionsB5_3 = nullptr;
  QWidget* pnlPin19Param = nullptr;
  // Display
  QGroupBox* KOB50_gb1 = nullptr;
  QLabel* KOB50_lbOptions = nullptr;
  TCheckListBox* clbModi = nullptr;
  QLabel* KOB50_lbArrows = nullptr;
  TCheckListBox* clbPfeile = nullptr;
  QLabel* KOB50_lbPYRArrows = nullptr;
  TCheckListBox* clbPfeilePYR = nullptr;
  QLabel* KOB50_lbBesetztAnzeige = nullptr;
  TCheckListBox* clbBesetzt = nullptr;
  QLabel* KOB50_lbOptions2 = nullptr;
  TCheckListBox* clbOptionsB5_1 = nullptr;
  QLabel* KOB50_lbPyrGong = nullptr;
  TCheckListBox* clbOptionsB5_2 = nullptr;
  QCheckBox* cbLampMode2 = nullptr;
  // Outputs, in the order of TKob50Output (pins 0, 7, 14, 21), and the programmable outputs in
  // the order of TKob50Program (pins 0, 7, 14, 19, 21)
  QGroupBox* KOB50_gb2 = nullptr;
  std::array<TKob50OutputControls, kob50OutputCount> Outputs;
  std::array<TKob50ProgramControls, kob50ProgramCount> Programs;
  // Inputs
  QGroupBox* KOB50_gb3 = nullptr;
  std::array<QLabel*, 3> lbFuncPin{};  // lbFuncPin12, lbFuncPin13, lbFuncPin18
  TKobInputPins* Pins = nullptr;

 private:
  void Build();
  QWidget* BuildIdentity(QWidget* parent);
  QWidget* BuildDisplay(QWidget* parent);
  QWidget* BuildOutputs(QWidget* parent);
  QWidget* BuildInputs(QWidget* parent);
  void BuildOutput(TKob50Output output, QWidget* parent);
  void BuildProgram(TKob50Program program, QWidget* parent);
  void Connect();

  void SoftSwitchChange(int pin);
  // Shows what the encoder's rules changed.
  void ShowRules(const TRecordKOB50& before, const TRecordKOB50& after);
  void ShowOutput(TKob50Output output, const TKob50OutputPin& pin);
  void ShowProgram(TKob50Program program, const TKob50ProgramOutput& value, bool isDouble);
  // The parameter groups of an output pin by its list's code; of pin 19 by clbOptionsB5_3's.
  void ShowOutputGroups(TKob50Output output);
  void ShowPin19Group();
  // A change of the floor number's position changes its edit's text, which the floor text
  // follows; the up-down sets that text with the edit's signals blocked.
  void FloorMoved();
  void EnablePYRArrows();
  // "Rechts" offered in the programmable outputs' side lists only on a double unit; a single unit
  // has "Links" checked.
  void ApplySides(bool isDouble);
  void SetQpxRightCaptions();
  int OutputOfList(const QObject* list) const;

  int floorOfText_ = 0;  // the floor number whose text the floor text last followed
};
