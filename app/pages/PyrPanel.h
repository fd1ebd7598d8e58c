#pragma once
// The main window's PYR30 page: a floor indicator with 64 floor texts of two characters, an input
// mode, nine programmable inputs and one option bit.
//
// TPyr30Values is the page's content as a plain value; DecodePyr30 and EncodePyr30 turn it into
// the 139-byte record and back; RepairPyr30 sets out-of-range mode and function bytes of a node to
// 0. TPyrPanel (pnl_PYR) shows it on the page tsPYR.
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <array>

#include "pages/OwnPage.h"

class QColor;
class TCheckListBox;
class QPushButton;
class QTableWidget;

inline constexpr int kPyr30RecordLen = 139;
inline constexpr int kPyr30FloorCount = 64;
inline constexpr int kPyr30ModeByte = 128;
inline constexpr int kPyr30FunctionByte = 129;  // first of the nine function bytes
inline constexpr int kPyr30OptionByte = 138;
inline constexpr int kPyr30ModeCount = 3;       // "Hex", "Gray", "1 aus N"
inline constexpr int kPyr30FunctionCount = 14;  // codes 0..13
inline constexpr int kPyr30MoreOptionCount = 1;
// The input of each function byte, in record order (bytes 129..137).
inline constexpr std::array<int, 9> kPyr30FunctionPins = {16, 17, 19, 18, 14, 7, 8, 4, 6};

struct TPyr30Values {
  std::array<QString, kPyr30FloorCount> FloorTexts;  // row 1 of the grid
  int InputMode = 0;                                 // checked item of clbIPMode, -1 none
  std::array<int, 9> Functions{};                    // checked item of each function list, -1 none
  std::array<bool, kPyr30MoreOptionCount> MoreOptions{};
  bool operator==(const TPyr30Values&) const = default;
};

// Bytes missing from data read as 0; nothing past data is read. A floor text holds the two
// Windows-1252 characters of its bytes; a mode or function byte out of range shows item 0.
TPyr30Values DecodePyr30(const QByteArray& data);
// Always the 139 bytes of the record: each floor text cut or filled with blanks to two characters
// (a character Windows-1252 lacks becomes '?'); a list with no checked item gives 0.
QByteArray EncodePyr30(const TPyr30Values& values);
// Sets the mode byte when above 2 and each function byte when above 13 to 0, for the bytes data
// holds; true when it changed data.
bool RepairPyr30(QByteArray& data);

class TPyrPanel : public QWidget {
  Q_OBJECT

 public:
  // Creates the panel pnl_PYR on the page, filling it. settingsFile is the settings file from which
  // the default floor texts are read.
  TPyrPanel(QWidget* page, QString settingsFile);

  // The page from the node's data (missing bytes read as 0). Repairs the node's out-of-range mode
  // and function bytes in data itself; true when it changed them.
  bool FillPyrPanel(QByteArray& data);
  // The record as hexadecimal text, two digits per byte.
  QString BuildPyrData() const;
  void SetPanelColor(const QColor& colour);

  TPyr30Values Values() const;
  void SetValues(const TPyr30Values& values);

  // The grid's cells: column = floor, row 0 the floor number, row 1 its text.
  QString Cells(int column, int row) const;
  void SetCells(int column, int row, const QString& text);
  static QString sgEtagenGetEditMask(int column, int row);

  // Handlers.
  // Default floor texts: [PYR30] DEFFLTXT of the settings file, two characters per floor, or the
  // floor numbers when it is empty; then applies.
  void btnEtagenSetDefaultClick();
  void sgEtagenExit();
  void sgEtagenSetEditText();
  void clbMoreOptionsClickCheck();
  // Single choice on the list after the user toggled an item, then applies.
  void clbPin08ClickCheck(TCheckListBox* list);

  QTableWidget* sgEtagen = nullptr;
  QPushButton* btnEtagenSetDefault = nullptr;
  TCheckListBox* clbIPMode = nullptr;
  TCheckListBox* clbPin02 = nullptr;
  TCheckListBox* clbPin03 = nullptr;
  TCheckListBox* clbPin09 = nullptr;
  // The nine programmable lists in record order: clbPin16, 17, 19, 18, 14, 07, 08, 04, 06.
  std::array<TCheckListBox*, 9> FunctionLists{};
  TCheckListBox* clbMoreOptions = nullptr;

 signals:
  // The page's content is to be written into the node now.
  void ApplyRequested();

 private:
  QString settingsFile_;
};

// The page tsPYR: its panel pnl_PYR is built the first time the page is needed; its handlers apply
// every change at once.
class TPyrPage final : public TOwnPage {
  Q_OBJECT

 public:
  TPyrPage(QWidget* sheet, QString settingsFile);

  QWidget* Panel() const override;
  bool Fill(QByteArray& data, const QString& typeCode) override;
  QByteArray Apply(const QString& typeCode, const QByteArray& present) const override;
  void ReadLabel(TLabelSource& source, const QString& typeCode) const override;

 protected:
  void Build() override;

 private:
  TPyrPanel* panel_ = nullptr;
  QString settingsFile_;
};
