#pragma once
// The main window's KOW01 page: a call input module with fourteen inputs ("pins"), each assigned a
// door, a floor, a direction, the call for the disabled and an optional lift-control letter, plus
// the bus and four option bits.
//
// TKow01Values is the page's content as a plain value; DecodeKow01 and EncodeKow01 turn it into
// the 30-byte record and back. TKowPanel (pnl_KOW) shows it on the page tsKOW.
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <array>

#include "pages/OwnPage.h"

class QCheckBox;
class QColor;
class QComboBox;
class QLineEdit;
class TCheckListBox;
class QPushButton;
class QSpinBox;

inline constexpr int kKow01RecordLen = 30;
inline constexpr int kKow01PinCount = 14;
// The pin of pair k (bytes 2k and 2k+1), in record order.
inline constexpr std::array<int, kKow01PinCount> kKow01Pins = {2, 3, 9, 8, 4, 6, 16, 17, 19, 18, 14, 12, 13, 21};
inline constexpr int kKow01OptionCount = 4;

struct TKow01Pin {
  int Door = 0;           // 0..3: "Tür A", "Tür B", "Tür C", "Tür ??"
  int Floor = 0;          // 0..63
  int Direction = 0;      // 0 down, 1 up
  bool Disabled = false;  // call for the disabled
  int Selective = 0;      // 0 not selective; j = 1..8 the letter j - 1 (A..H)
  bool operator==(const TKow01Pin&) const = default;
};

struct TKow01Values {
  std::array<TKow01Pin, kKow01PinCount> Pins{};
  QString Bus = QStringLiteral("0");   // text of ed_kow_bus, decimal
  QString Opt = QStringLiteral("00");  // text of ed_kow_opt: the whole option byte in hex
  std::array<bool, kKow01OptionCount> Options{};
  bool operator==(const TKow01Values&) const = default;
};

// Bytes missing from data read as 0; nothing past data is read.
TKow01Values DecodeKow01(const QByteArray& data);
// Always the 30 bytes of the record. A bus text that is no number from 0 to 255 gives 0; the upper
// four bits of the option byte come from Opt read as hexadecimal (0 when it is no number).
QByteArray EncodeKow01(const TKow01Values& values);

class TKowPanel : public QWidget {
  Q_OBJECT

 public:
  // Creates the panel pnl_KOW on the page, filling it.
  explicit TKowPanel(QWidget* page);

  // The page from the node's data (missing bytes read as 0).
  void FillKowPanel(const QByteArray& data);
  // The record as hexadecimal text, two digits per byte.
  QString BuildKowData() const;
  // Every pin to its standard values; the node changes at the next apply only.
  void ResetKowPanel();
  void SetPanelColor(const QColor& colour);

  TKow01Values Values() const;
  void SetValues(const TKow01Values& values);

  // Handlers.
  void Button1Click();
  // A pin control has lost the focus: asks for an apply.
  void cbDoor_kow_pin2Exit();

  // Controls of pair k (record order, see kKow01Pins).
  std::array<QComboBox*, kKow01PinCount> cbDoor{};
  std::array<QSpinBox*, kKow01PinCount> udEtage{};
  std::array<QLineEdit*, kKow01PinCount> edEtage{};
  std::array<QComboBox*, kKow01PinCount> cbRichtung{};
  std::array<QCheckBox*, kKow01PinCount> cbBehindert{};
  std::array<QComboBox*, kKow01PinCount> cbSelectiv{};
  QLineEdit* ed_kow_bus = nullptr;
  QLineEdit* ed_kow_opt = nullptr;
  TCheckListBox* clbOptions = nullptr;
  QPushButton* Button1 = nullptr;

 signals:
  // The page's content is to be written into the node now.
  void ApplyRequested();
};

// The page tsKOW: its panel pnl_KOW is built the first time the page is needed; its handlers apply
// every change at once.
class TKowPage final : public TOwnPage {
  Q_OBJECT

 public:
  explicit TKowPage(QWidget* sheet);

  QWidget* Panel() const override;
  bool Fill(QByteArray& data, const QString& typeCode) override;
  QByteArray Apply(const QString& typeCode, const QByteArray& present) const override;

 protected:
  void Build() override;

 private:
  TKowPanel* panel_ = nullptr;
};
