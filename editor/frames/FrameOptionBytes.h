#pragma once
// The editors of the SOF01 and PYR45 modules: one frame class, configured by its type code and its
// number of options. Each option byte holds one of two (byte 1: four) codes and is edited through
// a combo box; SOF01 has eight options, PYR45 the first seven of them.
//
// The record (exactly 30 bytes; the frame refuses any other length and has no tail):
//   0 .. options-1   the option codes (table kOptionBytes)
//   the rest         written 0xFF, not read
//
// A byte that is none of its option's codes moves the choice away from the one shown: an even
// item goes to item 1, an odd item to item 0; a combo without a choice stays without one. A combo
// without a choice (its text typed over) is written 0xFF.
//
// TRecordOptionBytes is the record apart from the widgets.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "RecordFrame.h"

class QComboBox;
class QLabel;

struct TOptionItem {
  std::uint8_t Code;
  const char* German;
  const char* English;
};
struct TOptionByte {
  const char* German;  // the label
  const char* English;
  std::initializer_list<TOptionItem> Items;
};
// The options of bytes 0 to 7, in byte order.
extern const std::initializer_list<TOptionByte> kOptionBytes;

struct TRecordOptionBytes {
  static constexpr int kLength = 30;
  static constexpr std::uint8_t kFill = 0xFF;
  static constexpr int kNoChoice = -1;

  // The chosen item of each option; kNoChoice for none.
  std::vector<int> Choices;

  // The choices that the bytes give for the first `options` options, starting from the choices
  // shown (`shown`, one per option). Missing bytes read as 0; nothing past `count` is read.
  static TRecordOptionBytes Decode(const std::uint8_t* data, int count, const std::vector<int>& shown);
  // The choice one byte gives for an option, starting from the choice shown.
  static int DecodeChoice(const TOptionByte& option, std::uint8_t byte, int shown);
  // The 30 bytes: the codes of the chosen items (0xFF for none), then 0xFF.
  QByteArray Encode() const;
  bool operator==(const TRecordOptionBytes&) const = default;
};

// What tells the two editors apart.
struct TOptionBytesConfig {
  const char* TypeCode;   // ProgId of the CreateWithLanguage constructor
  int Options;            // bytes 0 to Options-1 are options
  const char* PanelName;  // the panel filling the frame
};
extern const TOptionBytesConfig kSof01Config;
extern const TOptionBytesConfig kPyr45Config;

class TFrameOptionBytes : public TRecordFrame<TRecordOptionBytes, TLengthRule::Exact> {
  Q_OBJECT

 public:
  // Every byte 0xFF: every option on its last item.
  static constexpr const char* kDefaultData = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";

  TFrameOptionBytes(const TOptionBytesConfig& config, QWidget* parent);
  TFrameOptionBytes(const TOptionBytesConfig& config, int languageId, QWidget* owner);  // CreateWithLanguage

  // The labels, and every combo refilled in the language with item 0 chosen; nothing is reported.
  void SetLanguageId(int value) override;
  // Every byte 0xFF, always reported.
  void InitializeDefaultData() override;

  QString BuildHexString() override;
  TRecordOptionBytes ReadRecord() const;
  // Also enables the page, which a refused load disables.
  void ShowRecord(const TRecordOptionBytes& record) override;

  QWidget* pnl = nullptr;
  std::vector<QLabel*> Label;        // Label1 .. at 0 ..
  std::vector<QComboBox*> ComboBox;  // ComboBox1 .. at 0 ..

 private:
  void Build();
  // The choices the bytes give, starting from the choices shown.
  TRecordOptionBytes DecodeRecord(const std::uint8_t* data, int count) override;
  // After a load of another length than 30 bytes: no combo with a choice.
  void ShowNothing() override;

  const TOptionBytesConfig& config_;
};

class TFrameSOF01 : public TFrameOptionBytes {
  Q_OBJECT

 public:
  explicit TFrameSOF01(QWidget* parent = nullptr);
  TFrameSOF01(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "SOF01"
};

class TFramePYR45 : public TFrameOptionBytes {
  Q_OBJECT

 public:
  explicit TFramePYR45(QWidget* parent = nullptr);
  TFramePYR45(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "PYR45"
};
