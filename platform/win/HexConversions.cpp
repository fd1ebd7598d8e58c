/*
 * Writes bytes as upper-case hex digit pairs, optionally blank-separated, and reads such text back
 * into bytes, skipping blanks and accepting either case.
 */
#include "win/HexConversions.h"

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";

QString Hex(const char* bytes, qsizetype count, bool spaced) {
  if (!bytes || count <= 0) return {};
  // Two digits per byte plus one blank between bytes: 3 bytes give 6 characters, or 8 when spaced,
  // as in "0A 1B FF".
  QString out(spaced ? count * 3 - 1 : count * 2, Qt::Uninitialized);
  QChar* p = out.data();
  for (qsizetype i = 0; i < count; ++i) {
    if (spaced && i > 0) *p++ = u' ';
    const auto b = static_cast<unsigned char>(bytes[i]);
    *p++ = QLatin1Char(kDigits[b >> 4]);
    *p++ = QLatin1Char(kDigits[b & 15]);
  }
  return out;
}
}  // namespace

int HexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

QString BytesToHexSpaced(const char* bytes, qsizetype count) { return Hex(bytes, count, true); }
QString BytesToHex(const char* bytes, qsizetype count) { return Hex(bytes, count, false); }
QString StringToHex(const QByteArray& bytes, bool spaced) { return Hex(bytes.constData(), bytes.size(), spaced); }

std::optional<QByteArray> HexStringToByteString(const QString& text, QString* badPair) {
  QByteArray out;
  out.reserve(text.size() / 2);
  QChar first;
  bool pending = false;
  // Blanks may fall anywhere, even inside a pair: "A b" gives the byte 0xAB (10 << 4 | 11). A pair
  // is checked only once its second character arrives, so "ABC" gives one byte and the trailing C
  // goes unchecked.
  for (QChar c : text) {
    if (c == u' ') continue;
    if (!pending) {
      first = c;
      pending = true;
      continue;
    }
    pending = false;
    const int high = HexDigitValue(first);
    const int low = HexDigitValue(c);
    if (high < 0 || low < 0) {
      if (badPair) *badPair = QString(first) + c;
      return std::nullopt;
    }
    out.append(char((high << 4) | low));
  }
  return out;  // a single character left at the end is ignored, whatever it is
}
