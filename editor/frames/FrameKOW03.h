#pragma once
// The editor of the KOW03 modules: 16 connector pins, each with one lift function and its
// parameters (the pin functions of pins/), the letter of the lift control, the fire-fighter panel
// flag, and function templates that fill all 16 pins at once.
//
// The record (49 bytes, then the module data tail):
//   0-15        extra byte X of pin i (byte i)
//   16 + 2i     function code of pin i (i = 0 to 15)
//   17 + 2i     parameter byte P of pin i
//   48          bits 0-2 the letter of the lift control (A to H), bit 3 the module is not a
//               fire-fighter main panel; bits 4-7 written 0
//   49 on       module data tail
// Missing bytes read as 0.
//
// The frame reads three files from the folder of the host program (HostProgramFolder): the
// language of the settings file "progfiles/TelvarCenter.ini" (once), the template names
// "KOBF_Schablonen.txt" (German) or "KOBF_SchablonenEN.txt" (English) and the template data
// "KOBF_SchablonenBytes.txt": line n of the names and of the data form template n. A template
// whose data line does not hold exactly 49 bytes of hex is refused. The frame cannot be built
// without the names file and the data file: its first SetLanguageId throws and names the missing
// files.
#include <QByteArray>
#include <QLocale>
#include <QStringList>
#include <array>
#include <cstdint>

#include "RecordFrame.h"
#include "pins/PinCodec.h"
#include "pins/PinFunctions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class TCheckListBox;
class TPinColumn;

struct TRecordKOW03 {
  static constexpr int kLength = 49;
  static constexpr int kPinCount = 16;
  static constexpr int kLetterByte = 48;
  // The default: functions 0x00, 0x05, 0x07, 0x08, 0x0A, 0x0B, 0x0D, 0x0F, 0x10 to 0x13 and 0x1C
  // to 0x1F, every parameter 0; byte 48 is not given and reads as 0.
  static constexpr const char* kDefaultData =
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 07 00 08 00 0A 00 0B 00 0D 00 0F 00 10 00 11 00 "
      "12 00 13 00 1C 00 1D 00 1E 00 1F 00 ";

  std::array<TPinBytes, kPinCount> Pins{};
  int Letter = 0;                 // 0 "A" .. 7 "H"
  bool NotFireMainPanel = false;  // EN81-72

  // Missing bytes read as 0; nothing past `count` is read.
  static TRecordKOW03 Decode(const std::uint8_t* data, int count);
  // The 49 bytes.
  QByteArray Encode() const;
  bool operator==(const TRecordKOW03&) const = default;
};

// The template files beside the host program.
struct TKow03Templates {
  static constexpr const char* kNamesFile = "KOBF_Schablonen.txt";
  static constexpr const char* kEnglishNamesFile = "KOBF_SchablonenEN.txt";
  static constexpr const char* kDataFile = "KOBF_SchablonenBytes.txt";

  // The largest template file that is read (tens of thousands of templates).
  static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

  // The lines of a Windows-1252 text file (CR LF, LF or CR line ends; a last line end adds no
  // empty line). False when the file cannot be read: it is missing, larger than kMaxFileBytes, or
  // no regular file (a FIFO, a device or a folder under the name is never opened).
  static bool ReadLines(const QString& path, QStringList& lines);
  // The 48 pin bytes of a template data line followed by `byte48`, as hex text; empty when the line
  // does not hold exactly 49 bytes of hex (blanks between the pairs or not).
  static QString Apply(const QString& dataLine, std::uint8_t byte48);
  // Whether the program's settings file in `folder` chooses English: LANGUAGE "EN", or "AUTO" (the
  // default) for a user whose language is not German.
  static bool SettingsChooseEnglish(const QString& folder, QLocale::Language (*userLanguage)());
  // The template names of `languageId` (the English ones for any id but 0, when that file exists)
  // and the template data from `folder`; EFrameError naming every file that cannot be read.
  static void Read(const QString& folder, int languageId, QStringList& names, QStringList& data);
  // Throws what the frame's language setter would throw for `languageId` in the host program's
  // folder, without a frame; `firstCall` as the setter's first call, which follows the settings
  // file's language.
  static void Check(int languageId, bool firstCall);
};

class TFrameKOW03 : public TRecordFrame<TRecordKOW03> {
  Q_OBJECT

 public:
  explicit TFrameKOW03(QWidget* parent = nullptr);
  TFrameKOW03(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "KOW03"

  // Ignores its argument: rebuilds the record from the controls and reports it.
  void SetHexString(const QString& value) override;
  // Reads the settings file's language on the first call; loads the template names and data; sets
  // the captions, option lists and function names of German (0) or English (1) once each. Throws
  // EFrameError naming the template files it cannot read.
  void SetLanguageId(int value) override;
  // The default record, always reported; the tail stays.
  void InitializeDefaultData() override;

  // The record from the controls, then the tail.
  QString BuildHexString() override;
  TRecordKOW03 ReadRecord() const;
  void ShowRecord(const TRecordKOW03& record) override;
  bool IsLoading() const { return Loading(); }

  // Handlers.
  void cBFnktSchablonenChange();
  void btnSetOnNullClick();
  void clbQpxClick();

  // Where the frame reads its files (ends in '/') and the user's language that "AUTO" follows;
  // the host program's by default.
  QString HostFolder;
  QLocale::Language (*UserLanguage)() = nullptr;

  QScrollArea* sbPYR31 = nullptr;
  std::array<QComboBox*, TRecordKOW03::kPinCount> cb{};
  std::array<TPinColumn*, TRecordKOW03::kPinCount> Pins{};
  QLabel* Label13 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label9 = nullptr;
  QPushButton* btnSetOnNull = nullptr;
  QLabel* Label46 = nullptr;
  TCheckListBox* clbQpx = nullptr;
  QLabel* Label12 = nullptr;
  QComboBox* cBFnktSchablonen = nullptr;
  QComboBox* cBFnktSchablonenBytes = nullptr;
  QCheckBox* CheckBox1 = nullptr;

 private:
  void Build();
  void LoadTemplates();
  void BuildLanguage(int languageId);
  // Byte 48 as the controls hold it.
  std::uint8_t LetterByte() const;
  void Report() override { SetHexString(QString()); }

  bool LanguageSettingRead = false;
  TPinOptionLists Lists;
  int loadedLetter_ = 0;
  int appliedTemplate_ = -1;
};
