#pragma once
// The value of the NEF/MOZ page (the lift-control letter) and the records it comes from and goes
// back to: NEF00 keeps every byte after byte 0 (its module data tail); MOZ00 is one byte long.
#include <QByteArray>

struct TNefPanel {
  static constexpr int kLetters = 8;  // QPX A to H

  int Letter = -1;  // checked item of clbNEF_QPX; -1 none

  // Byte 0 when it is 0 to 7; a missing byte reads as 0.
  static TNefPanel Decode(const QByteArray& data);
  // The letter (00 when none is checked), then the present data from byte 1 on.
  QByteArray EncodeNef00(const QByteArray& present) const;
  // The letter as the only byte; with no letter checked the present data stays.
  QByteArray EncodeMoz00(const QByteArray& present) const;

  bool operator==(const TNefPanel&) const = default;
};
