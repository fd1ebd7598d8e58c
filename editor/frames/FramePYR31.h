#pragma once
// The editor of the PYR31 floor indicator: the two-character texts it shows for floors 0 to 63,
// the coding of its floor inputs, the function of its eleven further inputs and the departure
// arrows.
//
// The record (141 bytes, then the module data tail):
//   0-127  floor n in bytes 2n and 2n + 1, one Windows-1252 character code each; a missing
//          character is written as a blank, a zero byte is kept as it was loaded
//   128    floor-input mode: 0 "Hex", 1 "Gray", 2 "1 aus N" (none: 0)
//   129-139  function of input I0 to I10: index 0 to 13 of the input list (none: 0)
//   140    bit 0 "Weiterfahrtspfeile"; bits 1 to 7 written 0
//   141 on module data tail
//
// TRecordPYR31 is the record apart from the widgets.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "RecordFrame.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class TCheckListBox;

struct TRecordPYR31 {
  static constexpr int kLength = 141;
  static constexpr int kFloorCount = 64;
  static constexpr int kInputCount = 11;
  static constexpr int kModeCount = 3;
  static constexpr int kFunctionCount = 14;
  static constexpr int kModeByte = 128;
  static constexpr int kInputByte = 129;  // I0; I i at 129 + i
  static constexpr int kOptionByte = 140;

  // Row 1 of the grid: two characters per floor, a character of code 0 for a zero byte.
  std::array<QString, kFloorCount> FloorTexts;
  int Mode = -1;                      // 0 to 2; -1 none
  std::array<int, kInputCount> Inputs{};  // 0 to 13; -1 none
  bool DepartureArrows = false;

  // Missing bytes read as 0; nothing past `count` is read. A mode above 2 or a function above 13
  // reads as none.
  static TRecordPYR31 Decode(const std::uint8_t* data, int count);
  // The 141 bytes: each text cut or filled with blanks to two characters (a character that
  // Windows-1252 lacks is written as '?'), none as 0.
  QByteArray Encode() const;
  // Texts "0 " to "9 ", "10" to "63"; mode "1 aus N"; I0 "Brandfall", I1 to I10 their floor
  // input; departure arrows on.
  static TRecordPYR31 Default();
  // The default text of a floor: its number, filled with a blank to two characters.
  static QString DefaultFloorText(int floor);
  bool operator==(const TRecordPYR31&) const = default;
};

class TFramePYR31 : public TRecordFrame<TRecordPYR31> {
  Q_OBJECT

 public:
  explicit TFramePYR31(QWidget* parent = nullptr);
  TFramePYR31(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "PYR31"
  ~TFramePYR31() override;

  // Row 0 of the grid shows the floor numbers in any case; 0 and 1 set the German or English
  // texts (the input lists' items 2 to 11 in place, their checks stay).
  void SetLanguageId(int value) override;
  // The default record, always reported; the tail stays.
  void InitializeDefaultData() override;

  // The record from the controls, then the tail.
  QString BuildHexString() override;
  TRecordPYR31 ReadRecord() const;
  void ShowRecord(const TRecordPYR31& record) override;
  // The edit mask of every cell: two characters of any kind.
  static QString sgEtagenGetEditMask(int column, int row);

  // Handlers.
  // A key in the grid: Enter moves on to the next column (not past the last); every key reports.
  void sgEtagenKeyDown(int key);
  // The grid lost the focus.
  void sgEtagenExit();
  // The user changed a cell's text: reported at once.
  void sgEtagenSetEditText();
  void btnDefTxtClick();
  void clbIPModeClickCheck();
  void clbI0ClickCheck(TCheckListBox* sender);

  QLabel* lbFlrTxt = nullptr;
  QPushButton* btnDefTxt = nullptr;
  QScrollArea* sbPYR31 = nullptr;
  QTableWidget* sgEtagen = nullptr;
  QLabel* Label3 = nullptr;
  TCheckListBox* clbIPMode = nullptr;
  QLabel* Label40 = nullptr;
  TCheckListBox* clbMoreOptions = nullptr;
  QLabel* lbFixInput = nullptr;
  QLabel* lbFixInput1 = nullptr;
  QLabel* lbFixInput4 = nullptr;
  QLabel* lbFixInput5 = nullptr;
  QLabel* Label1 = nullptr;
  std::array<TCheckListBox*, TRecordPYR31::kInputCount> clbI{};

 private:
  void Build();
};
