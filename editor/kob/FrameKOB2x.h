#pragma once
// The shared frame of the KOP21 and KOP20 editors: the KOB header, the display lists (options,
// who drives the direction arrows and what they show, what the busy display shows), input pins 12
// and 13 with their option panels, and the output pins. Each frame gives its table
// (Kob2xRecord.h); this class walks it. A frame class adds only its name, its table and the name
// of its general check handler.
//
// A load shows a TKob2xRecord; every handler applies its rules to the controls; the encoder reads
// them into a record and encodes it.
#include <cstdint>
#include <vector>

#include "RecordFrame.h"
#include "kob/FrameKOB.h"
#include "kob/Kob2xRecord.h"

class QGroupBox;
class QLabel;
class TCheckListBox;
class TKobInputPins;

class TFrameKOB2x : public TRecordFrame<TKob2xRecord, TLengthRule::Tail, TFrameKOB> {
  Q_OBJECT

 public:
  TFrameKOB2x(const TKob2xTable& table, QWidget* parent);
  // CreateWithLanguage: ProgId from the table.
  TFrameKOB2x(const TKob2xTable& table, int languageId, QWidget* owner);

  const TKob2xTable& Table() const { return table_; }

  // Ignores its argument: rebuilds the whole record from the controls and reports it.
  void SetHexString(const QString& value) override;
  void SetLanguageId(int value) override;
  // The table's default record, always reported; the tail stays.
  void InitializeDefaultData() override;

  // The bytes from byte 4 on, followed by the tail.
  QString BuildHexString() override;
  TKob2xRecord ReadRecord() const;
  void ShowRecord(const TKob2xRecord& record) override;

  // Published operations on the pins.
  static int GetIOFunctionID(TCheckListBox* list);
  static int GetIOFunctionIDIndex(int id);
  void SetSpecialOptions(TCheckListBox* list);
  void SetDefaultValues(TCheckListBox* list);

  // Handlers. OnClickCheck is the general check handler, which each frame publishes under its
  // own name.
  void OnClickCheck(QObject* sender);
  void cbFuncPin12_SpecialChange();
  void cbFuncPin13_SpecialChange();

  // The list of the table's name; null when the frame has none.
  TCheckListBox* List(const char* name) const;

  // The controls; the objectNames of groups and labels carry the table's prefix ("KOB21_gb1").
  QGroupBox* gb1 = nullptr;
  QGroupBox* gb2 = nullptr;
  QGroupBox* gb3 = nullptr;
  QLabel* Label82 = nullptr;
  QLabel* Label83 = nullptr;
  TKobInputPins* Pins = nullptr;

 private:
  void Build();
  // "PYR-gesteuerte Pfeile zeigen:" only while the display drives the arrows.
  void EnablePYRArrows();
  void SoftSwitchChange(int pin);
  TKob2xRecord DecodeRecord(const std::uint8_t* data, int count) override;
  void Report() override { SetHexString(QString()); }

  const TKob2xTable& table_;
  std::vector<TCheckListBox*> lists_;  // in the table's order
};
