#pragma once
// The editor of the KOP22 modules: the KOB header, who drives the direction arrows and what they
// show, the display code, output pin 7 (the gong or the second penthouse call) and the two
// penthouse calls ("Attika-Ruf"), each a floor with a door. While pin 7 is the gong the second
// call's group is disabled and grey; its values stay in the record.
//
// The record (11 bytes, then the module data tail):
//   0-3    KOB header
//   4      not used (written 0)
//   5      display: bit 0 always set, 2 arrows driven by the display, 3 those arrows show
//          "Weiterfahrt", bits 4-5 the display code (0 "Hex", 1 "Gray", 2 "1 aus N"; 3 shows none
//          and is written 0); bits 1, 6, 7 not used (written 0)
//   6, 7   not used (written 0)
//   8      bits 4-7 output pin 7: 1 "Gong", 2 "Attika-Ruf 2" (others show none, written 0);
//          bits 0-3 not used (written 0)
//   9, 10  penthouse calls 1 and 2: bits 0-5 the floor, bits 6-7 the door (0 "A", 1 "B", 2 "C";
//          3 shows none and is written 0)
//   11 on  module data tail
#include <cstdint>

#include "RecordFrame.h"
#include "kob/FrameKOB.h"
#include "kob/KobOptionItems.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TCheckListBox;
class TUpDown;

// The record apart from the widgets.
struct TRecordKOB22 {
  static constexpr int kLength = 11;
  static constexpr const char* kDefaultData = "0020000000010000100000";

  TKobHeader Header;
  TKobOptionChecks Options = 0;  // the checked option rows: arrows, display code, pin 7, doors
  int FloorA1 = 0;               // 0..63
  int FloorA2 = 0;

  // Missing bytes read as 0; nothing past `count` is read.
  static TRecordKOB22 Decode(const std::uint8_t* data, int count);
  // The kLength bytes.
  QByteArray Encode() const;
  // Pin 7's function: 1 "Gong", 2 "Attika-Ruf 2", 0 none.
  int Pin7Mode() const;
  bool operator==(const TRecordKOB22&) const = default;
};

class TFrameKOB22 : public TRecordFrame<TRecordKOB22, TLengthRule::Tail, TFrameKOB> {
  Q_OBJECT

 public:
  explicit TFrameKOB22(QWidget* parent = nullptr);
  TFrameKOB22(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "KOP22"

  // Ignores its argument: rebuilds the whole record from the controls and reports it.
  void SetHexString(const QString& value) override;
  void SetLanguageId(int value) override;
  // The default record, always reported; the tail stays.
  void InitializeDefaultData() override;

  // The bytes from byte 4 on, followed by the tail.
  QString BuildHexString() override;
  TRecordKOB22 ReadRecord() const;
  void ShowRecord(const TRecordKOB22& record) override;

  // Mode 1 (pin 7 is the gong) disables the second call's group and greys it, mode 2 enables it
  // in navy; any other mode changes nothing.
  void SetFuncPin7(int mode);

  // Handlers.
  void OnClickCheckKOB22(QObject* sender);

  QGroupBox* KOB22_gb1 = nullptr;
  QLabel* KOB22_lbArrows = nullptr;
  TCheckListBox* clbPfeile = nullptr;
  QLabel* KOB22_lbPYRArrows = nullptr;
  TCheckListBox* clbPfeilePYR = nullptr;
  QLabel* KOB22_lbPyrCode = nullptr;
  TCheckListBox* clbPYRCode = nullptr;
  QGroupBox* KOB22_gb2 = nullptr;
  QLabel* Label1 = nullptr;
  TCheckListBox* clbFuncPin7 = nullptr;
  QGroupBox* kob22_gb3 = nullptr;
  QLabel* lbFloorA1 = nullptr;
  QLabel* lbDoorA1 = nullptr;
  TUpDown* udFloorA1 = nullptr;
  QLineEdit* edFloorA1 = nullptr;
  TCheckListBox* clbAttikaRuf1 = nullptr;
  QGroupBox* kob22_gb4 = nullptr;
  QLabel* lbFloorA2 = nullptr;
  QLabel* lbDoorA2 = nullptr;
  TUpDown* udFloorA2 = nullptr;
  QLineEdit* edFloorA2 = nullptr;
  TCheckListBox* clbAttikaRuf2 = nullptr;

 private:
  void Build();
  void EnablePYRArrows();
  void Report() override { SetHexString(QString()); }
};
