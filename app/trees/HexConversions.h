#pragma once
// Hex text of module data: two upper-case digits per byte on output; on input blanks are skipped
// and either case is accepted.
#include <QByteArray>
#include <QString>
#include <optional>

// Each byte as two hex digits, separated by one blank; empty for none.
QString BytesToHexSpaced(const char* bytes, qsizetype count);
// Each byte as two hex digits without separators.
QString BytesToHex(const char* bytes, qsizetype count);
// Each byte of a byte string as two hex digits, with a blank before every byte but the first when
// spaced is true.
QString StringToHex(const QByteArray& bytes, bool spaced = false);
// The bytes as a byte string.
QByteArray BytesToString(const char* bytes, qsizetype count);
// Blanks are skipped anywhere; every two further characters form one byte; a single character
// left at the end is ignored. A pair that is not hexadecimal fails the whole conversion.
// When badPair is given, it receives the first pair that is not hexadecimal.
std::optional<QByteArray> HexStringToByteString(const QString& text, QString* badPair = nullptr);
