#pragma once
// The shared frame of the KOP30/KOP32 and KOP31/KOP33 editors: the KOB header, the display
// options ("Behindert", "Selektiv" and a third option of the frame's own), who drives the
// direction arrows and what they show, input pins 8 and 9 and the multi-purpose pins. Each frame
// gives its table (Kob3xRecord.h): its byte layout, lists, texts and the tables of its pins; this
// class walks it. A frame class adds only its name, its table and the names of its handlers.
//
// A load shows a TKob3xRecord; every handler reads the controls into one, applies the rules and
// shows it back; the encoder encodes it.
#include <cstdint>

#include "RecordFrame.h"
#include "kob/FrameKOB.h"
#include "kob/Kob3xRecord.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class TCheckListBox;
class TKobInputPins;
class TKobMultiPins;

class TFrameKOB3x : public TRecordFrame<TKob3xRecord, TLengthRule::Tail, TFrameKOB> {
  Q_OBJECT

 public:
  TFrameKOB3x(const TKob3xTable& table, QWidget* parent);
  // CreateWithLanguage: ProgId from the table.
  TFrameKOB3x(const TKob3xTable& table, int languageId, QWidget* owner);

  const TKob3xTable& Table() const { return table_; }

  // Ignores its argument: rebuilds the whole record from the controls and reports it.
  void SetHexString(const QString& value) override;
  void SetLanguageId(int value) override;
  // The table's default record, always reported; the tail stays.
  void InitializeDefaultData() override;

  // The bytes from byte 4 on, followed by the tail.
  QString BuildHexString() override;
  // The record as the controls hold it, and back.
  TKob3xRecord ReadRecord() const;
  void ShowRecord(const TKob3xRecord& record) override;

  // Published operations on the pins.
  static int GetIOFunctionID(TCheckListBox* list);
  static int GetIOFunctionIDIndex(int id);
  void SetSpecialOptions(TCheckListBox* list);
  void SetDefaultValues(TCheckListBox* list);
  static int GetValueFromCheckListBoxBitwise(TCheckListBox* list);
  bool IsLoading() const { return Loading(); }

  // Handlers. OnClickCheck is the general check handler, which each frame publishes under its
  // own name.
  void OnClickCheck(QObject* sender);
  void cbFuncPin8_SpecialChange();
  void cbFuncPin9_SpecialChange();
  void btnInitDefaultsClick();

  // The controls; their objectNames carry the table's prefix ("kob31_gb1", "KOB30_gb1").
  QPushButton* btnInitDefaults = nullptr;
  QGroupBox* gb1 = nullptr;
  QLabel* lbOptions = nullptr;
  TCheckListBox* clbModi = nullptr;
  QLabel* lbArrows = nullptr;
  TCheckListBox* clbPfeile = nullptr;
  QLabel* lbPYRArrows = nullptr;
  TCheckListBox* clbPfeilePYR = nullptr;
  QGroupBox* gb2 = nullptr;
  QLabel* Label82 = nullptr;
  QLabel* Label83 = nullptr;
  TKobInputPins* Pins = nullptr;
  TKobMultiPins* MultiPins = nullptr;

 private:
  void Build();
  // "PYR-gesteuerte Pfeile zeigen:" only while the display drives the arrows.
  void EnablePYRArrows();
  void SoftSwitchChange(int pin);
  TKob3xRecord DecodeRecord(const std::uint8_t* data, int count) override;
  int RecordLength() const override { return table_.Length; }
  void Report() override { SetHexString(QString()); }

  const TKob3xTable& table_;
};
