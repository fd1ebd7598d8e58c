#pragma once
// An editor frame that exists only in the tests, built by the frame pattern (RecordFrame.h): a
// two-byte record (byte 0: the lift-control letters of clbTest as letter bits; byte 1: the position
// of udTest) followed by the module data tail. A byte 1 of 0xEE makes the decoder fail part-way.
//
// It records every language identifier it is given in its dynamic property "LanguageCalls" (a
// list of ints), so tests that reach it only as a QObject can read them.
#include <QByteArray>
#include <cstdint>

#include "RecordFrame.h"

class QLabel;
class QLineEdit;
class TCheckListBox;
class TUpDown;

// The record, apart from the widgets.
struct TRecordTest {
  static constexpr int kLength = 2;
  std::uint8_t Letters = 0;
  std::uint8_t Count = 0;
  // Missing bytes read as 0; never reads past `count` bytes.
  static TRecordTest Decode(const std::uint8_t* data, int count);
  QByteArray Encode() const;
};

class TFrameTest : public TRecordFrame<TRecordTest> {
  Q_OBJECT

 public:
  static constexpr const char* kDefaultData = "0105";

  explicit TFrameTest(QWidget* parent = nullptr);
  TFrameTest(int languageId, QWidget* owner);  // CreateWithLanguage

  void SetLanguageId(int value) override;
  void InitializeDefaultData() override;
  QString BuildHexString() override;
  // A count of 0xEE makes it fail part-way.
  void ShowRecord(const TRecordTest& record) override;

  // For the tests: a preset the frame loads itself, and its parts.
  void LoadPreset(const QString& hexString) { LoadOwnData(hexString); }
  bool IsLoading() const { return Loading(); }
  const TModuleDataTail& DataTail() const { return Tail; }

  TCheckListBox* clbTest = nullptr;
  TUpDown* udTest = nullptr;
  QLineEdit* edEtageText = nullptr;
  QLabel* lbEtageText = nullptr;
  QLabel* lbTest = nullptr;

 private:
  void Build();
  void ControlChanged();
};
