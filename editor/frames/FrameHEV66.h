#pragma once
// The editor of the HEV66 modules: floor number, door, lift-control letter and the selective flag.
//
// The record (4 bytes, then the module data tail):
//   0      floor number 0 to 63
//   1      door 0 "A" to 2 "C" (none checked: 0)
//   2      lift-control letter 0 "A" to 7 "H" (none checked: 0)
//   3      0x01 "Selektiv", else 0x00 (only 0x01 reads as selective)
//   4 on   module data tail
//
// TRecordHEV66 is the record apart from the widgets.
#include <QByteArray>
#include <cstdint>

#include "RecordFrame.h"
#include "frames/FrameModuleId.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class TCheckListBox;

struct TRecordHEV66 {
  static constexpr int kLength = 4;
  static constexpr const char* kDefaultData = "00000000";

  int Floor = 0;          // 0 to 63
  int Door = 0;           // 0 "A" to 2 "C"; -1 none
  int Letter = 0;         // 0 "A" to 7 "H"; -1 none
  bool Selektiv = false;

  // Missing bytes read as 0; nothing past `count` is read. Doors above "C" and letters above "H"
  // read as none, floors above 63 as 63 (the up-down's range).
  static TRecordHEV66 Decode(const std::uint8_t* data, int count);
  // The 4 bytes.
  QByteArray Encode() const;
  bool operator==(const TRecordHEV66&) const = default;
};

class TFrameHEV66 : public TRecordFrame<TRecordHEV66, TLengthRule::Tail, TFrameModuleId> {
  Q_OBJECT

 public:
  explicit TFrameHEV66(QWidget* parent = nullptr);
  TFrameHEV66(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "HEV66"
  ~TFrameHEV66() override;

  // The default record, always reported; the tail stays.
  void InitializeDefaultData() override;

  // The record from the controls, then the tail.
  QString BuildHexString() override;
  TRecordHEV66 ReadRecord() const;
  void ShowRecord(const TRecordHEV66& record) override;

  // Handlers.
  void OnClickCheckHEV66(TCheckListBox* sender);

  QWidget* pnl_HEV66 = nullptr;
  QGroupBox* HEV66_gb1 = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* cbSelektiv = nullptr;

 private:
  void Build();
};
