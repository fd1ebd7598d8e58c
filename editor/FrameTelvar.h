#pragma once
// The base of every editor frame: a panel of controls for one module type that decodes the
// module's configuration bytes (module data) into its controls, encodes them back after every
// change and reports the complete data as a hex string through OnDataChange.
//
// The frame pattern every editor frame follows (TFrameTest in the tests is a worked example):
//   * a plain value model, apart from the widgets: `struct TRecordXYZ` with
//       static TRecordXYZ Decode(const std::uint8_t* data, int count);  // missing bytes read as 0
//       QByteArray Encode() const;                                       // the full record
//   * InitializeDataBin(data, count):
//       1. the length rule of the frame (exact length: return at once for any other count);
//       2. decode the record and, where the frame keeps one, the module data tail
//          (Tail.Load(data, count, kRecordLength, IsOwnLoad())) – the input is not read again;
//       3. { TLoadingGuard guard(*this); reset the controls (ClearChecks) and show the record; }
//       4. SetHexString(BuildHexString());
//   * BuildHexString(): encode the controls (a value no control holds gets the frame's fixed
//     value, never bits outside its field), then append Tail.Hex();
//   * change handlers connected to user-only signals (TCheckListBox::clickCheck, TUpDown::click,
//     QComboBox::activated, QAbstractButton::clicked): `if (Loading()) return;` then encode and
//     SetHexString;
//   * InitializeDefaultData(): LoadDefaultData(kDefaultHex);
//   * SetLanguageId(id): TFrameTelvar::SetLanguageId(id), then the texts for 0 (German) or
//     1 (English); any other value sets no text;
//   * two constructors: the standard one (the control's form builds its frames with it and then
//     sets LanguageId to 0) and the CreateWithLanguage one, which sets ProgId and calls
//     SetLanguageId.
#include <QFrame>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "HexConversions.h"

class QCheckBox;
class TCheckListBox;

// A failure inside a frame, with a message in the system's words.
class EFrameError : public std::runtime_error {
 public:
  explicit EFrameError(const QString& message) : std::runtime_error(message.toStdString()), Message(message) {}
  QString Message;
};

// A text that is no number.
class EConvertError : public EFrameError {
 public:
  using EFrameError::EFrameError;
};

// Called with the frame's complete data as a hex string.
using TNotifyDataChange = std::function<void(const QString& HexString)>;

// Two upper-case hexadecimal digits per byte, no separators.
inline QString BytesToHexString(const std::uint8_t* data, int count) {
  return BytesToHex(reinterpret_cast<const char*>(data), count);
}
inline QString BytesToHexString(const QByteArray& bytes) { return StringToHex(bytes); }

// The bytes past a frame's fixed record, kept as hex text and appended unchanged after the record
// whenever the frame encodes.
class TModuleDataTail {
 public:
  // A load of `count` bytes for a record of `recordLength` bytes. Bytes past the record become the
  // tail. Without such bytes, a load of module data from the host clears the tail (data of one
  // module never follows another), and a load the frame makes itself (default data, presets,
  // templates) keeps it.
  void Load(const std::uint8_t* data, int count, int recordLength, bool ownLoad);
  const QString& Hex() const { return hex_; }
  void Clear() { hex_.clear(); }

 private:
  QString hex_;
};

class TFrameTelvar : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString HexString READ HexString)
  Q_PROPERTY(QString ProgId READ ProgId)
  Q_PROPERTY(int LanguageId READ LanguageId WRITE SetLanguageId)

 public:
  // The standard constructor; ProgId stays empty. The wheel over a combo box or up-down of the
  // frame that has not the focus scrolls the page around it (TWheelGuard), for the controls the
  // frame creates later too.
  explicit TFrameTelvar(QWidget* parent = nullptr);
  // CreateWithLanguage: clears the loading flag, the hex string and ProgId and stores the language
  // identifier; each descendant's version then sets ProgId and calls SetLanguageId.
  TFrameTelvar(int languageId, QWidget* owner);

  // Called with the new hex string when the frame reports; unbound while the frame is not the
  // control's current frame (the string is stored all the same).
  TNotifyDataChange OnDataChange;

  QString HexString() const { return FHexString; }
  QString ProgId() const { return FProgId; }
  int LanguageId() const { return FLanguageId; }

  // Stores the data and reports it when it differs from the last string or when forced, or when a
  // host load's normalised data differ from the bytes the host gave (LoadHostData).
  virtual void SetHexString(const QString& value);
  // Stores the language identifier; descendants then set their texts.
  virtual void SetLanguageId(int value);
  // Decodes the module data (the frame pattern above). Never reads past `count` bytes.
  virtual void InitializeDataBin(const std::uint8_t* data, int count) = 0;
  // Loads the frame's built-in default data; always reports.
  virtual void InitializeDefaultData() = 0;

  // Reads a hex string (blanks skipped, either case, digits in pairs, a lone last digit dropped)
  // and calls InitializeDataBin. Any other character throws EConvertError before the frame is
  // touched.
  void InitializeData(const QString& hexString);
  // InitializeDataBin for module data from the host. When the frame normalises the bytes into
  // others, it reports them even when they equal its last report: the host stores what the frame
  // shows, not the bytes it handed in.
  void LoadHostData(const std::uint8_t* data, int count);
  // The bytes of a hex string by the rules of InitializeData.
  static QByteArray HexStringToBytes(const QString& hexString);

  // Takes the parent's colour from now on (the control's current editor) instead of its own.
  void SetParentColor(bool parentColor);

  // Check-list operations; none raises an event of the list.
  static void ClearChecks(TCheckListBox* list);
  static void CheckOnlySelected(TCheckListBox* list);
  static void UncheckOthers(TCheckListBox* list);
  static std::uint32_t ChecksToBits(const TCheckListBox* list);
  static void BitsToChecks(TCheckListBox* list, std::uint32_t value);
  static int CheckedObject(const TCheckListBox* list, int defaultValue);
  static void CheckByObject(TCheckListBox* list, int value);
  static std::uint8_t ChecksToLetterBits(const TCheckListBox* list);
  static void LetterBitsToChecks(TCheckListBox* list, std::uint8_t value);
  // Checks exactly the items, from position `from` on, whose text begins with the letter
  // "A" + `letter` (0 "A" to 7 "H"); any other value checks none.
  static void CheckLetter(TCheckListBox* list, int letter, int from = 0);
  // The letter (0 "A" to 7 "H") of the first checked item from position `from` on; -1 when none is
  // checked or its text is no letter A to H.
  static int FirstCheckedLetter(const TCheckListBox* list, int from = 0);
  static int FirstCheckedIndex(const TCheckListBox* list);
  // Checks exactly the items whose text is the number `value` (none for a negative value).
  static void CheckNumber(TCheckListBox* list, int value);
  // The number that the text of the first checked item is; -1 when none is checked or its text is
  // no number.
  static int FirstCheckedNumber(const TCheckListBox* list);
  static int ChecksToMask(const TCheckListBox* list);
  static bool IsChecked(const QCheckBox* box);
  static bool IsItem0Checked(const TCheckListBox* list);
  // Lookups of run-time parameter controls on a pin panel by name: "Input_" (check list) or
  // "Input_Chb_" (check box), then pin, field digit, "_" and byte kind as decimal numbers.
  // EFrameError when the panel holds no such control.
  static int InputCheckedIndex(std::uint8_t field, std::uint8_t byteKind, const QWidget* owner, int pin);
  static int InputCheckMask(std::uint8_t field, std::uint8_t byteKind, const QWidget* owner, int pin);
  static bool InputCheckBoxChecked(std::uint8_t field, std::uint8_t byteKind, const QWidget* owner, int pin);

 protected:
  // Sets the loading flag for its lifetime; cleared again also when a decode throws.
  class TLoadingGuard {
   public:
    explicit TLoadingGuard(TFrameTelvar& frame) : frame_(frame) { frame_.FLoading = true; }
    ~TLoadingGuard() { frame_.FLoading = false; }
    TLoadingGuard(const TLoadingGuard&) = delete;
    TLoadingGuard& operator=(const TLoadingGuard&) = delete;

   private:
    TFrameTelvar& frame_;
  };

  // Set while a decoder fills the controls: every change handler returns at once.
  bool Loading() const { return FLoading; }
  // True inside a load that the frame makes itself (LoadOwnData, LoadDefaultData).
  bool IsOwnLoad() const { return ownLoadDepth_ > 0; }
  // InitializeData as a load of the frame's own (its presets, templates, all-zero buttons).
  void LoadOwnData(const QString& hexString);
  // InitializeDefaultData's body: forces the next report, then loads the built-in data.
  void LoadDefaultData(const QString& hexString);

  QString FProgId;
  // Not used here; editors that build their option lists once per language keep track with them.
  bool GermanListsBuilt = false;
  bool EnglishListsBuilt = false;

 private:
  static const QWidget* FindInput(const QString& name, const QWidget* owner);

  bool FLoading = false;
  bool FForceNotify = false;
  // Inside LoadHostData until its first store: the bytes it was given, as a hex string.
  bool hostLoad_ = false;
  QString hostInput_;
  QString FHexString;
  int FLanguageId = 0;
  int ownLoadDepth_ = 0;
};
