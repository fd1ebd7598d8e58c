#pragma once
// The editor of the KOP20 modules, a variant of the KOP21 editor: no "Behindert"/"Selektiv"
// options, a side list ("Qpx Links", "Qpx Rechts") for the selective fire and lift-off functions,
// and output pins 7, 14 and 19. The frame is its table (FrameKOB20.cpp) walked by the shared frame
// TFrameKOB2x.
//
// The record (11 bytes, then the module data tail):
//   0-3    KOB header
//   4      not used (written 0)
//   5      display: bit 0 always set, 2 arrows driven by the display, 3 those arrows show
//          "Weiterfahrt", 6 the busy display shows "Ausser Betrieb"; bits 1, 4, 5, 7 not used
//          (written 0)
//   6, 7   pin bytes of input pins 12 and 13 as in the KOP21 editor; bit 5 is the security option
//          or the side "Qpx Rechts", whichever panel is shown
//   8      bits 4-7 output pin 7 (item index 0-3); bits 0-3 output pin 14, written 0
//   9      output pin 19: item i is code i + 1, item 0 code 0 (code 1 loads as item 0)
//   10     pin 12's soft-switch number while shown, else pin 13's, else pin 13's letters while
//          shown, else pin 12's letters while shown, else 0; a parameter that cannot be stored is
//          disabled
//   11 on  module data tail
#include "kob/FrameKOB2x.h"

// The record apart from the widgets.
struct TRecordKOB20 {
  static constexpr int kLength = TKob2xRecord::kLength;
  static constexpr const char* kDefaultData = "0010000000010000100000";
  static const TKob2xTable& Table();
  // Missing bytes read as 0; nothing past `count` is read.
  static TKob2xRecord Decode(const std::uint8_t* data, int count) { return TKob2xRecord::Decode(Table(), data, count); }
};

class TFrameKOB20 : public TFrameKOB2x {
  Q_OBJECT

 public:
  explicit TFrameKOB20(QWidget* parent = nullptr);
  TFrameKOB20(int languageId, QWidget* owner);  // CreateWithLanguage: ProgId "KOP20"

  // The general check handler.
  void OnClickCheckKOB20(QObject* sender) { OnClickCheck(sender); }
};
