#pragma once
// The editor of the KOP31 and KOP33 modules: the KOB header, three display options, who drives
// the direction arrows and what they show, input pins 8 and 9 and the multi-purpose pins 5, 6, 11
// and 12. The control's form holds two instances that behave alike. The frame is its table
// (FrameKOB31.cpp) walked by the shared frame TFrameKOB3x.
//
// The record (18 bytes, then the module data tail):
//   0-3    KOB header
//   4      not used (written 0)
//   5      display: bit 0 always set, 1 "Selektiv", 2 arrows driven by the display, 3 those arrows
//          show "Weiterfahrt", 4 "Kein Klickgeräusch", 7 "Behindert"
//   6, 7   pin bytes of input pins 8 and 9
//   8      codes of multi-purpose pins 5 (bits 0-3) and 6 (bits 4-7)
//   9, 10  parameter bytes of input pins 8 and 9
//   11     codes of multi-purpose pins 11 (bits 0-3) and 12 (bits 4-7)
//   12-13  not used (written 0)
//   14-17  parameter bytes of multi-purpose pins 5, 6, 11 and 12
//   18 on  module data tail
#include "kob/FrameKOB3x.h"

// The record apart from the widgets.
struct TRecordKOB31 {
  static constexpr int kLength = 18;
  static constexpr const char* kDefaultData = "000000000000000000000000000000000000";
  static const TKob3xTable& Table();
  // Missing bytes read as 0; nothing past `count` is read.
  static TKob3xRecord Decode(const std::uint8_t* data, int count) { return TKob3xRecord::Decode(Table(), data, count); }
};

class TFrameKOB31 : public TFrameKOB3x {
  Q_OBJECT

 public:
  explicit TFrameKOB31(QWidget* parent = nullptr);
  TFrameKOB31(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "KOP31"

  // The general check handler.
  void OnClickCheckKOB31(QObject* sender) { OnClickCheck(sender); }
};
