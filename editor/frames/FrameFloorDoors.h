#pragma once
// The editors of the KOW02, GUW02 and GUW03 modules: one frame class, configured by its type code,
// its number of entries, its connector labels and how it reads the door bits. The whole module
// configuration is a table of floor and door assignments, one byte per connector.
//
// The record (exactly 14 bytes for KOW02, 16 for GUW02 and GUW03; the frame refuses any other
// length and has no tail): byte i-1 is entry i,
//   bits 0-5   floor number 0 to 63
//   bits 6-7   door: written 00 A (or none checked), 01 B, 10 C; read as the frame's door table says
//              (KOW02, GUW02: 00 A, 01 B, 10 C, 11 none; GUW03: 00 A, anything else B)
//
// TRecordFloorDoors is the record apart from the widgets.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

#include "RecordFrame.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TCheckListBox;
class TUpDown;

// The door shown for each value of bits 6-7 (0 "A", 1 "B", 2 "C", -1 none checked).
using TDoorReading = std::array<int, 4>;
constexpr TDoorReading kThreeDoors = {0, 1, 2, -1};
constexpr TDoorReading kDoorAOrB = {0, 1, 1, 1};

struct TRecordFloorDoors {
  static constexpr int kMaxFloor = 63;
  static constexpr std::uint8_t kFloorBits = 0x3F;
  static constexpr std::uint8_t kDoorB = 0x40;
  static constexpr std::uint8_t kDoorC = 0x80;

  struct TEntry {
    int Floor = 0;  // 0 to 63
    int Door = 0;   // 0 "A", 1 "B", 2 "C"; -1 none checked (written as A)
    bool operator==(const TEntry&) const = default;
  };
  std::vector<TEntry> Entries;

  // `entries` entries from the bytes; missing bytes read as 0, nothing past `count` is read.
  static TRecordFloorDoors Decode(const std::uint8_t* data, int count, int entries, const TDoorReading& doors);
  // One byte per entry.
  QByteArray Encode() const;
  bool operator==(const TRecordFloorDoors&) const = default;
};

// What tells the three editors apart.
struct TFloorDoorsConfig {
  const char* TypeCode;       // ProgId of the CreateWithLanguage constructor
  int Entries;                // the record length
  const char* PanelName;      // the panel filling the frame
  const char* SecondBoxName;  // the group box of the second half of the entries
  TDoorReading Doors;
  bool HasStandard;           // the "Standard-Einstellung" button
  // The connector label of entry i (1-based) and, where the module has one, the second label
  // beside it with the column headings above both; empty when there is none.
  QString (*Connector)(int entry);
  QString (*Terminal)(int entry);
  const char* ConnectorHeading;
  const char* TerminalHeading;
};
extern const TFloorDoorsConfig kKow02Config;
extern const TFloorDoorsConfig kGuw02Config;
extern const TFloorDoorsConfig kGuw03Config;

class TFrameFloorDoors : public TRecordFrame<TRecordFloorDoors, TLengthRule::Exact> {
  Q_OBJECT

 public:
  // Entries 1 to 8 floors 0 to 7 with door A, entries 9 to 16 floors 0 to 7 with door B.
  static constexpr const char* kStandardData = "00010203040506074041424344454647";

  TFrameFloorDoors(const TFloorDoorsConfig& config, QWidget* parent);
  TFrameFloorDoors(const TFloorDoorsConfig& config, int languageId, QWidget* owner);  // CreateWithLanguage

  // "Etage"/"Floor" and "Tür"/"Door" on the four headings.
  void SetLanguageId(int value) override;
  // All zero bytes, always reported.
  void InitializeDefaultData() override;

  QString BuildHexString() override;
  TRecordFloorDoors ReadRecord() const;
  // Also enables the page, which a refused load disables.
  void ShowRecord(const TRecordFloorDoors& record) override;
  const TFloorDoorsConfig& Config() const { return config_; }

  // Handlers: a check click in any door list; the standard button, which loads the standard
  // assignment without forcing a report. A step of any up-down only reports (ReportEdit).
  void OnClickCheck(TCheckListBox* sender);
  void ButtonStandardClick();

  QWidget* pnl = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;  // KOW02_gb1, GUW02_gb1 or GUW03_gb1
  std::array<QLabel*, 2> lblFloor{};
  std::array<QLabel*, 2> lblDoor{};
  std::vector<TUpDown*> udEtageNr;       // entry i at i-1
  std::vector<TCheckListBox*> clbDoor;   // entry i at i-1
  QPushButton* ButtonStandard = nullptr;  // GUW02 and GUW03 only

 private:
  void Build();
  void BuildBox(QGroupBox* box, int half, int first, int last);
  TRecordFloorDoors DecodeRecord(const std::uint8_t* data, int count) override;
  int RecordLength() const override { return config_.Entries; }
  // After a load of another length than the record's: every floor 0, no door checked.
  void ShowNothing() override;

  const TFloorDoorsConfig& config_;
};

// KOW02: 14 entries "X1" .. "X14" beside "X1.27/28" .. "X1.53/54".
class TFrameKOW02 : public TFrameFloorDoors {
  Q_OBJECT

 public:
  explicit TFrameKOW02(QWidget* parent = nullptr);
  TFrameKOW02(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "KOW02"
  void OnClickCheckKOW02(TCheckListBox* sender) { OnClickCheck(sender); }
};

// GUW02: 16 entries "X1.2" .. "X1.9", "X2.2" .. "X2.9".
class TFrameGUW02 : public TFrameFloorDoors {
  Q_OBJECT

 public:
  explicit TFrameGUW02(QWidget* parent = nullptr);
  TFrameGUW02(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "GUW02"
  void OnClickCheckGUW02(TCheckListBox* sender) { OnClickCheck(sender); }
};

// GUW03: 16 entries "S1.3" .. "S1.10", "S2.3" .. "S2.10"; any door bits but 00 read as B.
class TFrameGUW03 : public TFrameFloorDoors {
  Q_OBJECT

 public:
  explicit TFrameGUW03(QWidget* parent = nullptr);
  TFrameGUW03(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "GUW03"
  void OnClickCheckGUW03(TCheckListBox* sender) { OnClickCheck(sender); }
};
