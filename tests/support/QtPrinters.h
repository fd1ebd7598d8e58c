#pragma once
// How GoogleTest prints the Qt values that tests compare: text as text, bytes as hex digits.
// Every test executable includes this first.
#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  *os << "bytes " << bytes.toHex(' ').toUpper().toStdString();
}
