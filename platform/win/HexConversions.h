#pragma once
// Hex text of bytes, as both the program and the editor control write and read it: two upper-case
// digits per byte on output; on input blanks are skipped and either case is accepted.
#include <QByteArray>
#include <QString>
#include <optional>

// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(QChar c);

// Each byte as two hex digits, separated by one blank; empty for none.
QString BytesToHexSpaced(const char* bytes, qsizetype count);
// Each byte as two hex digits without separators; empty for none.
QString BytesToHex(const char* bytes, qsizetype count);
// Each byte of a byte string as two hex digits, with a blank before every byte but the first when
// spaced is true.
QString StringToHex(const QByteArray& bytes, bool spaced = false);
// Blanks are skipped anywhere; every two further characters form one byte; a single character
// left at the end is ignored. A pair that is not hexadecimal fails the whole conversion.
// When badPair is given, it receives the first pair that is not hexadecimal.
std::optional<QByteArray> HexStringToByteString(const QString& text, QString* badPair = nullptr);
