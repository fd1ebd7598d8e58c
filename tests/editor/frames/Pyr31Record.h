#pragma once
// PYR31 records for the tests, written byte by byte: the default record (floor texts "0 " to "63",
// mode 2, I0 function 3, I1 to I10 function 1, option 1) with the bytes a case changes.
#include <QByteArray>
#include <QString>

class Pyr31Record {
 public:
  static constexpr int kLength = 141;

  Pyr31Record() : bytes_(kLength, '\0') {
    for (int n = 0; n < 64; ++n) {
      const QByteArray number = QByteArray::number(n);
      bytes_[2 * n] = number[0];
      bytes_[2 * n + 1] = number.size() > 1 ? number[1] : ' ';
    }
    bytes_[128] = 2;
    bytes_[129] = 3;
    for (int i = 1; i <= 10; ++i) bytes_[129 + i] = 1;
    bytes_[140] = 1;
  }
  // All 141 bytes zero.
  static Pyr31Record Zero() {
    Pyr31Record r;
    r.bytes_.fill('\0');
    return r;
  }

  Pyr31Record& Byte(int index, int value) {
    bytes_[index] = static_cast<char>(value);
    return *this;
  }
  // Floor n's two bytes.
  Pyr31Record& Text(int floor, int first, int second) { return Byte(2 * floor, first).Byte(2 * floor + 1, second); }
  Pyr31Record& Mode(int value) { return Byte(128, value); }
  Pyr31Record& Input(int input, int value) { return Byte(129 + input, value); }
  Pyr31Record& Option(int value) { return Byte(140, value); }
  Pyr31Record& Tail(const QByteArray& tail) {
    bytes_ += tail;
    return *this;
  }
  // Only the first `count` bytes.
  Pyr31Record& Cut(int count) {
    bytes_.truncate(count);
    return *this;
  }

  const QByteArray& Bytes() const { return bytes_; }
  QString Hex() const { return QString::fromLatin1(bytes_.toHex().toUpper()); }
  operator QString() const { return Hex(); }

 private:
  QByteArray bytes_;
};
