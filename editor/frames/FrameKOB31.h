#pragma once
// The editor of the KOP31 and KOP33 modules: the KOB header, three display options, who drives
// the direction arrows and what they show, input pins 8 and 9 and the multi-purpose pins 5, 6, 11
// and 12. The control's form holds two instances that behave alike.
//
// The record (18 bytes, then the module data tail):
//   0-3    KOB header
//   4      not used (written 0)
//   5      display: bit 0 always set, 1 "Selektiv", 2 arrows driven by the display, 3 those arrows
//          show "Weiterfahrt", 4 "Kein Klickgeräusch", 7 "Behindert"
//   6, 7   pin bytes of input pins 8 and 9
//   8      codes of multi-purpose pins 5 (bits 0-3) and 6 (bits 4-7)
//   9, 10  parameter bytes of input pins 8 and 9
//   11     codes of multi-purpose pins 11 (bits 0-3) and 12 (bits 4-7)
//   12-13  not used (written 0)
//   14-17  parameter bytes of multi-purpose pins 5, 6, 11 and 12
//   18 on  module data tail
//
// TRecordKOB31 is the record apart from the widgets: the frame's decoder shows what it decodes,
// and the encoder reads the controls into it and encodes that.
#include <QByteArray>
#include <array>
#include <cstdint>

#include "kob/FrameKOB.h"
#include "kob/KobInputPin.h"
#include "kob/KobMultiPin.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TCheckListBox;
class TKobInputPins;
class TKobMultiPins;

// Byte 5: the display options.
struct TKob31Display {
  bool Behindert = false;    // clbModi item 0, bit 7
  bool Selektiv = false;     // clbModi item 1, bit 1
  bool KeinKlick = false;    // clbModi item 2, bit 4
  bool PfeilePYR = false;    // clbPfeile item 1 ("Pfeile PYR-gesteuert"; item 0 its opposite), bit 2
  bool Weiterfahrt = false;  // clbPfeilePYR item 1 ("Weiterfahrt"; item 0 its opposite), bit 3

  static TKob31Display Decode(std::uint8_t byte5);
  // Bit 0 is always set; bits 5 and 6 are 0.
  std::uint8_t Encode() const;
  bool operator==(const TKob31Display&) const = default;
};

struct TRecordKOB31 {
  static constexpr int kLength = 18;
  static constexpr const char* kDefaultData = "000000000000000000000000000000000000";
  // The multi-purpose pins in record order, and where their codes and parameters lie.
  static constexpr std::array<int, 4> kMultiPinNumbers = {5, 6, 11, 12};
  static constexpr std::array<int, 4> kMultiCodeByte = {8, 8, 11, 11};
  static constexpr std::array<int, 4> kMultiCodeShift = {0, 4, 0, 4};
  static constexpr std::array<int, 4> kMultiParameterByte = {14, 15, 16, 17};

  TKobHeader Header;
  TKob31Display Display;
  std::array<TKobInputPin, 2> Inputs;  // pin 8 (bytes 6 and 9), pin 9 (bytes 7 and 10)
  std::array<TKobMultiPin, 4> Multi;   // pins 5, 6, 11, 12

  // Missing bytes read as 0; nothing past `count` is read.
  static TRecordKOB31 Decode(const std::uint8_t* data, int count);
  // Rettung over Phase 1 on every pin. True when a multi-purpose pin's checked Phase-1 box was
  // cleared.
  bool ApplyEncodeRules();
  // The 18 bytes.
  QByteArray Encode() const;
};

class TFrameKOB31 : public TFrameKOB {
  Q_OBJECT

 public:
  explicit TFrameKOB31(QWidget* parent = nullptr);
  TFrameKOB31(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "KOP31"

  // Ignores its argument: rebuilds the whole record from the controls and reports it.
  void SetHexString(const QString& value) override;
  void SetLanguageId(int value) override;
  void InitializeDataBin(const std::uint8_t* data, int count) override;
  // The default record, always reported; the tail stays.
  void InitializeDefaultData() override;

  // Bytes 4 to 17 followed by the tail.
  QString BuildHexString();
  // The record as the controls hold it, and back.
  TRecordKOB31 ReadRecord() const;
  void ShowRecord(const TRecordKOB31& record);

  // Published operations on the pins.
  static int GetIOFunctionID(TCheckListBox* list);
  static int GetIOFunctionIDIndex(int id);
  void SetSpecialOptions(TCheckListBox* list);
  void SetDefaultValues(TCheckListBox* list);
  static int GetValueFromCheckListBoxBitwise(TCheckListBox* list);
  bool IsLoading() const { return Loading(); }

  // Handlers.
  void OnClickCheckKOB31(QObject* sender);
  void OnCheckboxClick();
  void clbFuncPin8_QPXClickCheck();
  void cbFuncPin8_SpecialChange();
  void cbFuncPin9_SpecialChange();
  void cbGen1Click();
  void btnInitDefaultsClick();

  QPushButton* btnInitDefaults = nullptr;
  QGroupBox* kob31_gb1 = nullptr;
  QLabel* kob31_lbOptions = nullptr;
  TCheckListBox* clbModi = nullptr;
  QLabel* kob31_lbArrows = nullptr;
  TCheckListBox* clbPfeile = nullptr;
  QLabel* kob31_lbPYRArrows = nullptr;
  TCheckListBox* clbPfeilePYR = nullptr;
  QGroupBox* kob31_gb2 = nullptr;
  QLabel* Label82 = nullptr;
  QLabel* Label83 = nullptr;
  TKobInputPins* Pins = nullptr;       // 8 and 9
  TKobMultiPins* MultiPins = nullptr;  // 5, 6, 11 and 12

 private:
  void Build();
  void ShowDisplay(const TKob31Display& display);
  TKob31Display ReadDisplay() const;
  // "PYR-gesteuerte Pfeile zeigen:" only while the display drives the arrows.
  void EnablePYRArrows();
  void SoftSwitchChange(int pin);
  // To rebuild and report.
  void Report() { SetHexString(QString()); }

  TModuleDataTail Tail;
};
