#pragma once
// The base of every editor frame: a panel of controls for one module type that decodes the
// module's configuration bytes (module data) into its controls, encodes them back after every
// change and reports the complete data as a hex string through OnDataChange. The frames keep their
// data in records and load them the same way: TRecordFrame (RecordFrame.h).
#include <QFrame>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "win/HexConversions.h"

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
  // Decodes the module data into the controls and reports (TRecordFrame). Never reads past `count`
  // bytes.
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
