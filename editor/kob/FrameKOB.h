#pragma once
// The common base of the KOB editor frames (KOB20, KOB21, KOB22, KOB30, KOB31). It owns the first
// four bytes of each of their records, the KOB header: floor, door, 20e mode, bus and the
// lift-control letters. A concrete KOB frame's record is: the 4 header bytes, its own bytes, its
// module data tail.
//
// How a concrete KOB frame uses it:
//   * InitializeDataBin: { TLoadingGuard guard(*this); TFrameKOB::InitializeDataBin(data, count);
//     ...its own bytes...; } then SetHexString(QString()) – the header decoder neither sets the
//     loading flag nor reports;
//   * SetHexString(ignored) override: TFrameKOB::SetHexString(BuildHexString()), where its own
//     BuildHexString encodes the bytes from byte 4 on plus its tail; TFrameKOB::SetHexString puts
//     the header in front and stores and reports. Handlers therefore call SetHexString(QString());
//   * SetLanguageId: TFrameKOB::SetLanguageId first (stores the value, the header captions);
//   * its widgets go into FrameLayout beside the header group kob_gb1 (HeaderLayout holds the
//     header's controls; a frame may add buttons there).
#include <QByteArray>
#include <cstdint>

#include "FrameTelvar.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class TCheckListBox;
class TUpDown;

// The KOB header, apart from the widgets: what the header controls hold.
struct TKobHeader {
  static constexpr int kLength = 4;
  static constexpr int kMaxFloor = 63;
  static constexpr int kNoDoor = 3;

  int Floor = 0;            // 0..63
  int Door = 0;             // 0 "A", 1 "B", 2 "C"; 3: none checked
  int Mode = 0;             // position of the mode combo: 0 "Standard", 1 "20E", 2 "20E2", 3 "20E3"; -1 typed text
  int Bus = 0;              // checked bus 0..7; -1: none
  int Letter = 0;           // checked left letter 0 "A" .. 7 "H"; -1: none
  bool IsDouble = false;    // double unit
  int RightLetter = -1;     // checked right letter 1 "B" .. 7 "H"; -1: none

  // Missing bytes read as 0; never reads past `count` bytes. A floor above 63 shows as 63 (the
  // range of the floor's up-down).
  static TKobHeader Decode(const std::uint8_t* data, int count);
  // Always the 4 bytes: bits 2-3 of byte 1 and "Standard" modes are written as 0, values that no
  // control holds as door 3, bus 0, letter 0 and no double unit.
  QByteArray Encode() const;
  bool operator==(const TKobHeader&) const = default;
};

// The mode bits (byte 1, bits 4-7) of a mode position; "Standard" and typed text: 0.
std::uint8_t KobModeBits(int position);
// The mode position of byte 1's high digit: 0x10 "20E", 0x20 "20E2", 0x50 "20E3", else "Standard".
int KobModePosition(std::uint8_t byte1);

class TFrameKOB : public TFrameTelvar {
  Q_OBJECT

 public:
  explicit TFrameKOB(QWidget* parent = nullptr);
  TFrameKOB(int languageId, QWidget* owner);  // CreateWithLanguage

  // The header in front of `value`, then stored and reported by the base frame.
  void SetHexString(const QString& value) override;
  void SetLanguageId(int value) override;
  // Decodes bytes 0 to 3 into the header controls; sets no loading flag and reports nothing.
  void InitializeDataBin(const std::uint8_t* data, int count) override;
  // "0000000000" through InitializeData, without forcing a report.
  void InitializeDefaultData() override;

  // The header as 8 hex digits.
  QString BuildHexString() const;
  // The header as its controls hold it, and back.
  TKobHeader ReadHeader() const;
  void ShowHeader(const TKobHeader& header);

  // Handlers of the header controls.
  void OnClickCheckKOB(TCheckListBox* sender);
  virtual void udEtageNrClick();
  void cbIsDoubleClick();
  void cbb20eModeChange();

  QGroupBox* kob_gb1 = nullptr;
  QLabel* kob_lblFloor = nullptr;
  QLineEdit* edEtageNr = nullptr;  // the up-down's own read-only edit
  TUpDown* udEtageNr = nullptr;
  QLabel* lbEtageText = nullptr;
  QLineEdit* edEtageText = nullptr;
  QLabel* kob_lblDoor = nullptr;
  TCheckListBox* clbDoor = nullptr;
  QLabel* Label6 = nullptr;
  QComboBox* cbb20eMode = nullptr;
  QLabel* Label48 = nullptr;
  TCheckListBox* clbBus = nullptr;
  QLabel* Label39 = nullptr;
  QLabel* kob_lblDouble_Left = nullptr;
  TCheckListBox* clbQpx = nullptr;
  QCheckBox* cbIsDouble = nullptr;
  QLabel* kob_lblDouble_Qpx = nullptr;
  QLabel* kob_lblDouble_Right = nullptr;
  TCheckListBox* clbQpxRight = nullptr;

 protected:
  QHBoxLayout* FrameLayout = nullptr;   // kob_gb1, then the derived frame's widgets
  QGridLayout* HeaderLayout = nullptr;  // inside kob_gb1

 private:
  void Build();
  void EnableDoubleControls(bool enabled);
};
