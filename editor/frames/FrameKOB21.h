#pragma once
// The editor of the KOP21 modules: the KOB header, the display options "Behindert" and
// "Selektiv", who drives the direction arrows and what they show, what the busy display shows,
// input pins 12 and 13 and output pins 7 and 14. The frame is its table (FrameKOB21.cpp) walked by
// the shared frame TFrameKOB2x.
//
// The record (11 bytes, then the module data tail):
//   0-3    KOB header
//   4      not used (written 0)
//   5      display: bit 0 always set, 1 "Selektiv", 2 arrows driven by the display, 3 those arrows
//          show "Weiterfahrt", 6 the busy display shows "Ausser Betrieb", 7 "Behindert"; bits 4-5
//          not used (written 0)
//   6, 7   pin bytes of input pins 12 and 13: the IO-function ID in bits 0-3, bit 4 auto repeat,
//          bit 5 the security option, bit 6 inverted (pin 13 only), each while its panel is shown
//   8      bits 4-7 output pin 7 (item index), bits 0-3 output pin 14 (item i is code i + 1,
//          item 0 code 0; code 1 loads as item 0)
//   9      soft-switch number of pin 12 while its soft switch is shown, else 0
//   10     pin 13's soft-switch number while shown, else pin 13's letters while shown, else pin
//          12's letters while shown, else 0; a parameter that cannot be stored is disabled
//   11 on  module data tail
#include "kob/FrameKOB2x.h"

// The option panels of the KOP21 editor's input pins.
TKobPinPanels KobInputPinPanelsKOB21(int id, bool secondPin);

// The record apart from the widgets.
struct TRecordKOB21 {
  static constexpr int kLength = TKob2xRecord::kLength;
  static constexpr const char* kDefaultData = "0000000000010000100000";
  static const TKob2xTable& Table();
  // Missing bytes read as 0; nothing past `count` is read.
  static TKob2xRecord Decode(const std::uint8_t* data, int count) { return TKob2xRecord::Decode(Table(), data, count); }
};

class TFrameKOB21 : public TFrameKOB2x {
  Q_OBJECT

 public:
  explicit TFrameKOB21(QWidget* parent = nullptr);
  TFrameKOB21(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "KOP21"

  // The general check handler.
  void OnClickCheckKOB21(QObject* sender) { OnClickCheck(sender); }
};
