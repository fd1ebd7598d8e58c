#pragma once
// The values of the TAV page (type, host lift-control letter, signal base) and the records of the
// TAV10 (6 bytes) and TAV13 (2 bytes) modules they come from and go back to. Missing bytes read
// as 0; a list with no checked item is written as 00, so both records keep their lengths.
#include <QByteArray>
#include <QString>

struct TTavPanel {
  static constexpr int kTypeNormal = 0;  // "TAV Normal (E/A-Erweiterung)"
  static constexpr int kTypeAsv = 1;     // "TAV ASV (Aufsetzvorrichtung)"
  static constexpr int kLetters = 8;     // QPX A to H
  // The signal base of each item of clbSignalBase; TAV13 knows the first five.
  static constexpr int kSignalBases[6] = {0x08, 0x14, 0x20, 0x2C, 0x38, 0x44};
  static constexpr int kTav10Bases = 6;
  static constexpr int kTav13Bases = 5;
  static constexpr int kTav10Length = 6;
  static constexpr int kTav13Length = 2;

  int Type = kTypeNormal;  // item of rgTavTyp (TAV10 only)
  int HostLetter = -1;     // checked item of clbHostQPX; -1 none
  int SignalBase = -1;     // checked item of clbSignalBase; -1 none

  // Byte 0 the host letter, byte 2 the signal base (0 marks the ASV type).
  static TTavPanel DecodeTav10(const QByteArray& data);
  // Byte 0 the signal base (first five only), byte 1 the host letter.
  static TTavPanel DecodeTav13(const QByteArray& data);
  QByteArray EncodeTav10() const;
  QByteArray EncodeTav13() const;

  // The item of a signal base among the first `count` items; -1 when it is none of them.
  static int SignalBaseItem(int value, int count);
  // The items of the lists, as the page shows them.
  static QString LetterItem(int letter);
  static QString SignalBaseText(int item);

  bool operator==(const TTavPanel&) const = default;
};
