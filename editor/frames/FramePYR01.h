#pragma once
// The editor of the PYR01 floor indicator: its lift-control letter, its door, its floor number and
// four display options. Its floor-text edit belongs to the control's floor text, not to the module
// data: it starts hidden and holds "EG".
//
// The record (8 bytes, then the module data tail):
//   0      lift-control letter 0 "A" to 7 "H" (none checked: 0)
//   1      door 0 "A" to 2 "C" (none checked: 0)
//   2      floor number 0 to 63
//   3      display: bit 0 "Außenanzeiger", 1 "EWG Modus", 2 the indicator drives its arrows,
//          3 those arrows show the direction; bits 4 to 7 written 0
//   4-7    written 00 01 00 00, not read
//   8 on   module data tail
//
// TRecordPYR01 is the record apart from the widgets.
#include <QByteArray>
#include <cstdint>

#include "RecordFrame.h"
#include "frames/FrameModuleId.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TCheckListBox;

struct TRecordPYR01 {
  static constexpr int kLength = 8;
  static constexpr const char* kDefaultData = "0000000000010000";
  // Byte 3.
  static constexpr std::uint8_t kAussenanzeiger = 0x01;
  static constexpr std::uint8_t kEwgModus = 0x02;
  static constexpr std::uint8_t kPfeilePYR = 0x04;
  static constexpr std::uint8_t kRichtung = 0x08;
  static constexpr std::uint8_t kDisplayBits = 0x0F;

  int Letter = 0;             // 0 "A" to 7 "H"; -1 none
  int Door = 0;               // 0 "A" to 2 "C"; -1 none
  int Floor = 0;              // 0 to 63
  std::uint8_t Display = 0;   // byte 3, bits 0 to 3

  // Missing bytes read as 0; nothing past `count` is read. Letters above "H" and doors above "C"
  // read as none, floors above 63 as 63 (the up-down's range).
  static TRecordPYR01 Decode(const std::uint8_t* data, int count);
  // The 8 bytes.
  QByteArray Encode() const;
  bool operator==(const TRecordPYR01&) const = default;
};

class TFramePYR01 : public TRecordFrame<TRecordPYR01, TLengthRule::Tail, TFrameModuleId> {
  Q_OBJECT

 public:
  explicit TFramePYR01(QWidget* parent = nullptr);
  TFramePYR01(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "PYR01"
  ~TFramePYR01() override;

  void SetLanguageId(int value) override;
  // The default record, always reported; the tail stays.
  void InitializeDefaultData() override;

  // The record from the controls, then the tail.
  QString BuildHexString() override;
  TRecordPYR01 ReadRecord() const;
  void ShowRecord(const TRecordPYR01& record) override;

  // Handlers.
  void OnClickCheckPYR01(TCheckListBox* sender);

  QWidget* pnl_pyr01 = nullptr;
  QGroupBox* pyr01_gb1 = nullptr;
  QGroupBox* pyr01_gb2 = nullptr;
  QLabel* lbEtageText = nullptr;
  QLineEdit* edEtageText = nullptr;
  QLabel* lbModi = nullptr;
  TCheckListBox* clbModi = nullptr;
  QLabel* lbArrows = nullptr;
  TCheckListBox* clbPfeile = nullptr;
  QLabel* lbPYRArrows = nullptr;
  TCheckListBox* clbPfeilePYR = nullptr;

 private:
  void Build();
  // "PYR-gesteuerte Pfeile zeigen:" only while the indicator drives its arrows.
  void EnablePYRArrows();
};
