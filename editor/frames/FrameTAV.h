#pragma once
// The editors of the TAV12 and TAV14 modules: one frame class, configured by its type code, its
// default data and the names of its controls. The user chooses the module type, "TAV Normal" or
// "TAV ASV" (with a set-down device); the frame turns that choice into four fixed bytes and passes
// two further bytes through.
//
// The record (6 bytes; the frame always writes exactly 6, bytes past them are dropped):
//   0   passed through
//   1   0x00
//   2   0x08 normal, 0x00 ASV
//   3   0x10
//   4   the type: read non-zero normal, zero ASV; written 0x01 normal, 0x00 ASV
//   5   passed through
//
// TRecordTAV is the record apart from the widgets.
#include <QByteArray>
#include <cstdint>

#include "RecordFrame.h"

class QFrame;
class TRadioGroup;

struct TRecordTAV {
  static constexpr int kLength = 6;

  std::uint8_t Byte0 = 0;  // passed through
  bool Normal = true;      // the type: item 0 "TAV Normal", else item 1 "TAV ASV"
  std::uint8_t Byte5 = 0;  // passed through

  // Missing bytes read as 0 (so no bytes at all read as ASV); nothing past `count` is read.
  static TRecordTAV Decode(const std::uint8_t* data, int count);
  // The 6 bytes.
  QByteArray Encode() const;
  bool operator==(const TRecordTAV&) const = default;
};

// What tells the twins apart.
struct TTavConfig {
  const char* TypeCode;        // ProgId of the CreateWithLanguage constructor
  const char* DefaultData;     // hex string of InitializeDefaultData
  const char* PanelName;       // the panel filling the frame
  const char* TypeName;        // the radio group of the type
  const char* SignalBaseName;  // the panel shown for the normal type
};
extern const TTavConfig kTav12Config;
extern const TTavConfig kTav14Config;

class TFrameTAV : public TRecordFrame<TRecordTAV, TLengthRule::Drop> {
  Q_OBJECT

 public:
  TFrameTAV(const TTavConfig& config, QWidget* parent);
  TFrameTAV(const TTavConfig& config, int languageId, QWidget* owner);  // CreateWithLanguage

  void SetLanguageId(int value) override;
  // The default record, always reported.
  void InitializeDefaultData() override;

  // The stored bytes 0 and 5 around the four bytes of the chosen type.
  QString BuildHexString() override;
  TRecordTAV ReadRecord() const;
  void ShowRecord(const TRecordTAV& record) override;

  // The radio group's click.
  void rg_TypeClick();

  QFrame* pnl_Tav = nullptr;
  TRadioGroup* rg_Type = nullptr;
  QFrame* pnl_SignalBase = nullptr;

 private:
  void Build();
  void ShowSignalBase();

  const TTavConfig& config_;
  // Bytes 0 and 5 of the last load; 0 before the first one.
  std::uint8_t byte0_ = 0;
  std::uint8_t byte5_ = 0;
};

// TAV12: default "000008100100"; controls pnl_Tav12, rg_Tav12Type, pnl_TAV12SignalBase.
class TFrameTAV12 : public TFrameTAV {
  Q_OBJECT

 public:
  explicit TFrameTAV12(QWidget* parent = nullptr);
  TFrameTAV12(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "TAV12"
  void rg_Tav12TypeClick() { rg_TypeClick(); }
};

// TAV14: default "000008100164"; controls pnl_TAV14, rg_TAV14Type, pnl_TAV14SignalBase.
class TFrameTAV14 : public TFrameTAV {
  Q_OBJECT

 public:
  explicit TFrameTAV14(QWidget* parent = nullptr);
  TFrameTAV14(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "TAV14"
  void rg_TAV14TypeClick() { rg_TypeClick(); }
};
