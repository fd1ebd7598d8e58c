#pragma once
// The identity of a KOB module: the KOB header of the KOB records (floor, door, 20e mode, bus and
// the lift-control letters of a single or a double unit in bytes 0 to 3), and the group of controls
// that shows it, which the KOB frames and the KOP50 editor share.
#include <QByteArray>
#include <QStringList>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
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

// The identity group "kob_gb1" ("Id :"): the floor number with its text, the door, the mode, the
// bus and the left and right lift-control letters, with their labels. The frame lays the controls
// out in the group box, connects their signals and decides which of them the user sees.
class TKobIdentity {
 public:
  // Where the mode combo stands among the controls, which are created in their focus order.
  enum TModePlace { ModeAfterDoor, ModeLast };

  TKobIdentity() = default;
  // The group box on `parent` and its controls, "EG" in the floor text, the mode combo with
  // `modes` and the first of them chosen.
  TKobIdentity(QWidget* parent, const QStringList& modes, TModePlace modePlace);

  // The header as the controls hold it: a door, bus or letter that is not checked as TKobHeader
  // says, typed text in the mode combo as mode -1.
  TKobHeader Read() const;
  // Clears the four lists and shows the header: item "A" of the right letters disabled (a right
  // letter 0 means no double unit), a right letter only for a double unit, the right letters'
  // controls enabled exactly for a double unit.
  void Show(const TKobHeader& header);
  // After a click on "Double": the right letter "B" for a double unit, none for a single one, and
  // the right letters' controls enabled exactly for a double unit.
  void ApplyDoubleUnit();
  void EnableDoubleControls(bool enabled);
  // The captions of 0 (German) and 1 (English); other values set none.
  void SetLanguageId(int languageId);

  QGroupBox* kob_gb1 = nullptr;
  QLabel* kob_lblFloor = nullptr;
  TUpDown* udEtageNr = nullptr;
  QLineEdit* edEtageNr = nullptr;  // the up-down's own read-only edit
  QLabel* lbEtageText = nullptr;
  QLineEdit* edEtageText = nullptr;
  QLabel* kob_lblDoor = nullptr;
  TCheckListBox* clbDoor = nullptr;
  QLabel* Label6 = nullptr;
  QComboBox* cbb20eMode = nullptr;
  QLabel* Label48 = nullptr;
  TCheckListBox* clbBus = nullptr;  // rows read 0 1 2 3 and 4 5 6 7
  QLabel* Label39 = nullptr;
  QLabel* kob_lblDouble_Left = nullptr;
  TCheckListBox* clbQpx = nullptr;  // rows read A B C D and E F G H
  QCheckBox* cbIsDouble = nullptr;
  QLabel* kob_lblDouble_Qpx = nullptr;
  QLabel* kob_lblDouble_Right = nullptr;
  TCheckListBox* clbQpxRight = nullptr;

 private:
  void BuildMode(const QStringList& modes);
};
