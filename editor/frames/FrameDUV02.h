#pragma once
// The editor of the DUV02 modules: the call-button options of the module's landing station, five
// I/O ports that each take one lift function with two parameter bytes (the pin functions of
// pins/), the letter of the lift control and the fire-fighter panel flag.
//
// The record (exactly 23 bytes; the frame refuses data of any other length):
//   0       floor 0 to 63                                   ComboBox1
//   1       door side A to C                                ComboBox2
//   2       bus number 0 to 7                               ComboBox4
//   3       bit 0 "behindert"                               cbBehindert
//           bit 1 "selektiv"                                cbSelektiv
//           bit 2 a PYR module drives the arrows (else the lift control)   ComboBox5
//           bit 3 the arrows show the onward direction, only while bit 2 is set   ComboBox6
//           bit 4 the occupied display shows "out of order" only           ComboBox7
//           bits 5-6 what enables the call buttons (0 to 2)                ComboBox3
//           bit 7 the shaft reset comes from the key switch on X6.21        ComboBox8
//   4       bits 0-2 the arrow options                      cbPfeilOption1 .. 3
//   5, 6    written 0
//   7 + 3p  port p (p = 0 to 4): function code, then B1 and B2 (what the pin functions call P and X)
//   22      bits 0-2 the letter of the lift control        clbQpx
//           bit 3 the module is not a fire-fighter main panel   CheckBox1
// Bits that no field holds are written 0.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <span>

#include "RecordFrame.h"
#include "pins/PinCodec.h"
#include "pins/PinFunctions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class TCheckListBox;
class TPinColumn;

// ---------------------------------------------------------------------------------------------
// The header fields, one row each: where their bits lie and which control shows them.
enum class TDuv02Control : std::uint8_t {
  Combo,     // the chosen item's index
  CheckBox,  // one bit
  Letters,   // a single-choice check list: the checked item's index
};

struct TDuv02Field {
  const char* Control;  // objectName
  TDuv02Control Kind;
  std::uint8_t Byte;
  std::uint8_t Shift;  // the field's bits: (byte >> Shift) & Mask
  std::uint8_t Mask;
  std::uint8_t Items;  // combo boxes and check lists: their number of items
  // A loaded value beyond the items chooses item 0 when the combo showed an item above 0, else
  // item 1; without it, the combo shows no choice.
  bool NearestItem;
};

// The rows of Duv02Fields().
enum TDuv02FieldIndex : int {
  dfFloor,
  dfDoor,
  dfBus,
  dfCallButtons,
  dfBehindert,
  dfSelektiv,
  dfArrowControl,
  dfArrowMeaning,
  dfOccupied,
  dfShaftReset,
  dfArrowOption1,
  dfArrowOption2,
  dfArrowOption3,
  dfLetter,
  dfNotFireMainPanel,
  kDuv02FieldCount
};

std::span<const TDuv02Field> Duv02Fields();

// Per header field: its bits, or what its control shows: the item, the box's check (0 or 1);
// kNoDuv02Choice for a combo box or list without a choice.
using TDuv02Values = std::array<int, kDuv02FieldCount>;
constexpr int kNoDuv02Choice = -1;

// The record as plain values.
struct TRecordDUV02 {
  static constexpr int kLength = 23;
  static constexpr int kPortCount = 5;
  static constexpr const char* kDefaultData = "00000000000000FF0000FF0000FF0000FF0000FF000000";

  TDuv02Values Fields{};                      // the bits of each header field
  std::array<TPinBytes, kPortCount> Ports{};  // code, B1 (as P) and B2 (as X) of each port

  // The record of exactly kLength bytes at `data` (the frame refuses any other length).
  static TRecordDUV02 Decode(const std::uint8_t* data);
  // The 23 bytes.
  QByteArray Encode() const;
  bool operator==(const TRecordDUV02&) const = default;
};

// What the header controls show after a load of `bits` when they showed `before`: a combo the
// field's value, or by the nearest-item rule item 0 or 1, or no choice.
TDuv02Values ShowDuv02Header(const TDuv02Values& bits, const TDuv02Values& before);
// The bits the header controls give: a control without a choice gives the bits it held last
// (`held`); while the lift control drives the arrows, their meaning is 0.
TDuv02Values ReadDuv02Header(const TDuv02Values& shown, const TDuv02Values& held);

// The ports' functions as the DUV02 editor lays them out: a fourth box "QPX-selektiv" on function
// 0x0C (B2 bit 3), the B2 boxes of 0x11, 0x12, 0x3C and 0x3D further down, and a code that names
// no function shown and written as "keine Funktion".
const TPinProfile& Duv02PinProfile();

// ---------------------------------------------------------------------------------------------
class TFrameDUV02 : public TRecordFrame<TRecordDUV02, TLengthRule::Exact> {
  Q_OBJECT

 public:
  explicit TFrameDUV02(QWidget* parent = nullptr);
  TFrameDUV02(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "DUV02"

  // The texts, the header lists and the option lists of German (0) or English (1); the floor list
  // for every id. The header and the ports keep what they hold; nothing is reported.
  void SetLanguageId(int value) override;
  // The default record, always reported.
  void InitializeDefaultData() override;

  // The record from the controls. Ties the arrow meaning to the arrow control on the way.
  QString BuildHexString() override;
  TRecordDUV02 ReadRecord();
  // Also enables the page, which a refused load disables.
  void ShowRecord(const TRecordDUV02& record) override;
  bool IsLoading() const { return Loading(); }

  // Handlers; the combos and check boxes only report (ReportEdit).
  void clbQpxClick();

  QScrollArea* sbDUV02 = nullptr;
  QWidget* pnl_DUV02 = nullptr;
  std::array<QLabel*, 8> HeaderLabels{};  // Label1 .. Label8
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QComboBox* ComboBox4 = nullptr;
  QComboBox* ComboBox5 = nullptr;
  QComboBox* ComboBox6 = nullptr;
  QComboBox* ComboBox7 = nullptr;
  QComboBox* ComboBox8 = nullptr;
  QCheckBox* cbBehindert = nullptr;
  QCheckBox* cbSelektiv = nullptr;
  QCheckBox* cbPfeilOption1 = nullptr;
  QCheckBox* cbPfeilOption2 = nullptr;
  QCheckBox* cbPfeilOption3 = nullptr;
  std::array<QLabel*, TRecordDUV02::kPortCount> PortLabels{};  // LabelPin0, Label9 .. Label12
  std::array<QLabel*, TRecordDUV02::kPortCount> lbPin{};
  std::array<QComboBox*, TRecordDUV02::kPortCount> cb{};
  std::array<TPinColumn*, TRecordDUV02::kPortCount> Ports{};
  QLabel* Label13 = nullptr;
  TCheckListBox* clbQpx = nullptr;
  QCheckBox* CheckBox1 = nullptr;

 private:
  void Build();
  // The control of a header field.
  QWidget* FieldControl(int field) const { return fieldControls_[static_cast<std::size_t>(field)]; }
  TDuv02Values ShownHeader() const;
  void ShowHeader(const TDuv02Values& values);
  TRecordDUV02 DecodeRecord(const std::uint8_t* data, int count) override;
  // After a load of another length than 23 bytes: every control empty, the ports without a
  // function.
  void ShowNothing() override;

  TPinOptionLists Lists;
  std::array<QWidget*, kDuv02FieldCount> fieldControls_{};
  // The bits each header field held at the last load or encode: a combo without a choice keeps them.
  TDuv02Values held_{};
};
