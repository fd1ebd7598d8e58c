#pragma once
// The editor of the PYR24 floor indicator (hardware QLD.110): its base values (floor, door, two
// flags, the left and right lift-control letters, mounting location, call acknowledgement) and ten
// pin slots on connector X4, each a function code with a parameter byte P. The parameters of a
// slot live in controls that the frame builds at run time on the slot's panel for the chosen
// function; they are found by name: "Input_" (check list), "Input_Cb_" (combo box),
// "Input_UpDwn_" (up-down) and "Input_Edit_" (the up-down's edit), each followed by the slot, a
// field digit, "_" and a byte digit (1 for P, 0 for the code byte).
//
// The record and its codec are in Pyr24Codec.h; the frame shows a decoded record and reads its
// controls back into one. Besides the module data the frame keeps the installation's bus in the
// bus file (Pyr24BusFile.h), which the program's label printing reads.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

#include "RecordFrame.h"
#include "frames/Pyr24Codec.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TCheckListBox;
class TUpDown;

// Where a run-time control stands on its pin panel.
struct TPinControlPlace {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

class TFramePYR24 : public TRecordFrame<TRecordPYR24> {
  Q_OBJECT

 public:
  explicit TFramePYR24(QWidget* parent = nullptr);
  TFramePYR24(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "PYR24"

  // Ignores its argument: rebuilds the record from the controls and reports it.
  void SetHexString(const QString& value) override;
  // Builds the texts of a language once in the frame's life; a language built before changes
  // nothing.
  void SetLanguageId(int value) override;
  // Reads the bus file, then loads the record (bytes past it are the tail).
  void InitializeDataBin(const std::uint8_t* data, int count) override;
  // The GUW default, always reported; the tail stays.
  void InitializeDefaultData() override;

  // The record and the tail as hex; fills the hex panel.
  QString BuildHexString() override;
  static std::uint8_t GetBits(std::uint8_t value, int shift, std::uint8_t mask) { return Pyr24GetBits(value, shift, mask); }
  // The record as the controls hold it, and back.
  TRecordPYR24 ReadRecord() const;
  void ShowRecord(const TRecordPYR24& record) override;

  // The run-time controls of the pin panels.
  void ClearPortPanel(QWidget* panel);
  TCheckListBox* AddInputCheckList(QWidget* panel, int left, int top, int height, int width, int columns,
                                   int byteDigit, int fieldDigit, int tag, int value, int slot,
                                   const QString& caption, const QStringList& items);
  QComboBox* AddInputComboBox(QWidget* panel, int left, int top, int dropDownHeight, int width, const QStringList& items,
                              int fieldDigit, int byteDigit, int itemIndex, int slot, const QString& caption);
  TUpDown* AddInputUpDown(QWidget* panel, int left, int top, int height, int width, int fieldDigit, int byteDigit,
                          int position, int slot, const QString& caption, int maximum);
  void AddNoteMemo(QWidget* panel, int left, int top, int height, int width, const QString& text);
  // Empties the slot's panel and builds the controls of its function with the slot's values.
  void BuildPinPanel(int slot, const TPyr24Slot& values);

  // Handlers.
  void cbx0Change(QComboBox* sender);
  void InputCheckClick(TCheckListBox* sender);
  void InputComboClick(QComboBox* sender);
  // clbDoorClick, clbQpxClick, clbQpx2Click, clbLocationClick, clbConfirmationClick.
  void BaseListClick(TCheckListBox* sender);
  void btnGuwFefaultClick();
  void btnKobDefaultClick();
  void btnSetOnNullClick();
  void Button1Click();
  // Enter in either field of the hex panel applies them; true when the key was taken.
  bool Edit1KeyPress(int key);
  bool Edit3KeyPress(int key);
  void clbBusClickCheck();

  bool IsLoading() const { return Loading(); }
  // The texts built last.
  const TPyr24Lists& Lists() const { return Texts; }

  QScrollArea* ScrollBox1 = nullptr;
  QLabel* lblHardwareType = nullptr;
  QGroupBox* gpBaseParam = nullptr;
  QLabel* pyr_lblFloor = nullptr;
  TUpDown* udEtageNr = nullptr;
  QLineEdit* edEtageNr = nullptr;  // the up-down's own read-only edit
  QLabel* lblDoor = nullptr;
  TCheckListBox* clbDoor = nullptr;
  QLabel* lblQpx = nullptr;
  TCheckListBox* clbQpx = nullptr;
  QLabel* lblQpx2 = nullptr;
  TCheckListBox* clbQpx2 = nullptr;
  QLabel* lblLocation = nullptr;
  TCheckListBox* clbLocation = nullptr;
  QLabel* lblConfirmation = nullptr;
  TCheckListBox* clbConfirmation = nullptr;
  QLabel* lblBus = nullptr;
  TCheckListBox* clbBus = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QPushButton* btnGuwFefault = nullptr;
  QPushButton* btnKobDefault = nullptr;
  QPushButton* btnSetOnNull = nullptr;
  std::array<QLabel*, kPyr24SlotCount> lblPin{};
  std::array<QComboBox*, kPyr24SlotCount> cb{};
  std::array<QWidget*, kPyr24SlotCount> pnl{};
  QWidget* Panel1 = nullptr;
  QLabel* LabelHexStringQPX = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QPushButton* Button1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void BuildBaseValues(QWidget* parent);
  void BuildPins(QWidget* parent);
  void BuildHexPanel(QWidget* parent);
  // Reads the bus file into clbBus; creates it when it is missing.
  void BusFileStep();
  // Shows a message once the running load or click has ended.
  void ShowMessageLater(const QString& text);
  void ReadSlot(int slot, TPyr24Slot& values) const;
  void FillHexPanel(const QByteArray& record);
  // To rebuild and report.
  void Report() override { SetHexString(QString()); }

  TPyr24Lists Texts;
  // The bytes each slot was loaded with; a run-time combo without a chosen item keeps its bits.
  std::array<std::uint8_t, kPyr24SlotCount> LoadedCode{};
  std::array<std::uint8_t, kPyr24SlotCount> LoadedP{};
  // The panels' size and where each function's controls stand on them, in the font in use.
  int PanelWidth = 150;
  int PanelHeight = 170;
  std::array<std::vector<TPinControlPlace>, kPyr24FunctionCount> Places;
  QString PendingMessage;
};
