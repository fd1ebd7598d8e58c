/*
 * Decode maps byte 0 to a letter or -1; with no letter, NEF00 writes 0 and keeps the tail, while
 * MOZ00 keeps the present data whole.
 */
#include "pages/NefPanel.h"

TNefPanel TNefPanel::Decode(const QByteArray& data) {
  TNefPanel p;
  // The unsigned cast makes 0xFF read as 255, which becomes -1.
  const int value = data.isEmpty() ? 0 : static_cast<unsigned char>(data[0]);
  p.Letter = value < kLetters ? value : -1;
  return p;
}

QByteArray TNefPanel::EncodeNef00(const QByteArray& present) const {
  const char letter = static_cast<char>(Letter >= 0 && Letter < kLetters ? Letter : 0);
  return QByteArray(1, letter) + present.mid(1);
}

QByteArray TNefPanel::EncodeMoz00(const QByteArray& present) const {
  if (Letter < 0 || Letter >= kLetters) return present;
  return QByteArray(1, static_cast<char>(Letter));
}
