#pragma once
// A KOB frame that exists only in the tests, built the way the KOB frames are: the KOB header in
// bytes 0-3, then the pin bytes of input pins 8 and 9 (bytes 4 and 5), their parameter bytes
// (bytes 6 and 7), then the module data tail.
#include <array>
#include <cstdint>

#include "RecordFrame.h"
#include "kob/FrameKOB.h"

class QGroupBox;
class TCheckListBox;
class TKobInputPins;

// The record apart from the widgets.
struct TRecordKobTest {
  static constexpr int kLength = 8;
  TKobHeader Header;
  std::array<std::uint8_t, 4> Pins{};  // bytes 4 to 7
  // Missing bytes read as 0; nothing past `count` is read.
  static TRecordKobTest Decode(const std::uint8_t* data, int count);
};

class TFrameKobTest : public TRecordFrame<TRecordKobTest, TLengthRule::Tail, TFrameKOB> {
  Q_OBJECT

 public:
  static constexpr int kLength = TRecordKobTest::kLength;
  static constexpr const char* kDefaultData = "0000000000000000";

  explicit TFrameKobTest(QWidget* parent = nullptr);
  TFrameKobTest(int languageId, QWidget* owner);  // CreateWithLanguage

  // Ignores its argument: rebuilds the whole record from the controls and reports it.
  void SetHexString(const QString& value) override;
  void SetLanguageId(int value) override;
  void InitializeDefaultData() override;
  // Bytes 4 to 7 and the tail.
  QString BuildHexString() override;
  void ShowRecord(const TRecordKobTest& record) override;

  // Handlers.
  void OnClickCheckKobTest(TCheckListBox* sender);
  void OnCheckboxClick();
  void clbFuncPin8_QPXClickCheck();
  void cbFuncPinSpecialChange(int pin);

  bool IsLoading() const { return Loading(); }

  QGroupBox* tst_gb2 = nullptr;
  TKobInputPins* Pins = nullptr;

 private:
  void Build();
  void Report() override { SetHexString(QString()); }
};
