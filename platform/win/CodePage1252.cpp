/*
 * Converts between Windows-1252 bytes and Unicode text, one character per byte: bytes outside
 * 0x80..0x9F keep their value as code points, and those inside go through kHigh, which ToByte
 * searches in reverse.
 */
#include "win/CodePage1252.h"

#include <array>

namespace {
// 0x80..0x9F; the five bytes Windows leaves undefined map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gets the byte by value where the range maps straight, else by the index i of c in kHigh (byte
// 0x80 + i); any other character, each half of a surrogate pair included, becomes '?'.
char ToByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}
}  // namespace

QString FromCp1252(const char* data, qsizetype size) {
  QString out(size, Qt::Uninitialized);
  QChar* dst = out.data();
  for (qsizetype i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    dst[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
  }
  return out;
}

QString FromCp1252(const QByteArray& bytes) { return FromCp1252(bytes.constData(), bytes.size()); }

char* ToCp1252(QStringView text, char* out) {
  for (const QChar c : text) *out++ = ToByte(c.unicode());
  return out;
}

QByteArray ToCp1252(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  ToCp1252(text, out.data());
  return out;
}
