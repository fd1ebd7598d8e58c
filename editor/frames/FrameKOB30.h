#pragma once
// The editor of the KOP30 and KOP32 modules, a sibling of the KOP31 editor: the KOB header, the
// display options "Behindert" and "Selektiv" and the directional gong, who drives the direction
// arrows and what they show, input pins 8 and 9 and the multi-purpose pins 5, 6, 7, 11 and 12.
// The directional gong takes pins 7 (up) and 11 (down): while it is checked both keep code 0 and
// their combos are locked. The control's form holds two instances that behave alike. The frame is
// its table (FrameKOB30.cpp) walked by the shared frame TFrameKOB3x.
//
// The record (20 bytes, then the module data tail):
//   0-3    KOB header
//   4      bit 1 the directional gong "Rtg.Gong P7 Auf/P11 Ab"; other bits not used (written 0)
//   5      display: bit 0 always set, 1 "Selektiv", 2 arrows driven by the display, 3 those arrows
//          show "Weiterfahrt", 7 "Behindert"; bits 4-6 not used (written 0)
//   6, 7   pin bytes of input pins 8 and 9
//   8      codes of multi-purpose pins 5 (bits 0-3) and 6 (bits 4-7)
//   9, 10  parameter bytes of input pins 8 and 9
//   11     codes of multi-purpose pins 11 (bits 0-3, 0 while the gong is on) and 12 (bits 4-7)
//   12-13  not used (written 0)
//   14-17  parameter bytes of multi-purpose pins 5, 6, 11 and 12
//   18     code of multi-purpose pin 7 (bits 0-3; bits 4-7 written 0)
//   19     parameter byte of multi-purpose pin 7
//   20 on  module data tail
#include "kob/FrameKOB3x.h"

// The record apart from the widgets.
struct TRecordKOB30 {
  static constexpr int kLength = 20;
  // Pin 11 has code 1, "Akust. RufQuittung".
  static constexpr const char* kDefaultData = "0000000000000000000000010000000000000000";
  static const TKob3xTable& Table();
  // Missing bytes read as 0; nothing past `count` is read.
  static TKob3xRecord Decode(const std::uint8_t* data, int count) { return TKob3xRecord::Decode(Table(), data, count); }
};

class TFrameKOB30 : public TFrameKOB3x {
  Q_OBJECT

 public:
  explicit TFrameKOB30(QWidget* parent = nullptr);
  TFrameKOB30(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "KOP30"

  // The general check handler.
  void OnClickCheckKOB30(QObject* sender) { OnClickCheck(sender); }
};
