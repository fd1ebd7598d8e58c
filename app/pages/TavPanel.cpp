/*
 * Converts the TAV10 and TAV13 records to TTavPanel values and back. The decoders read through
 * ByteAt, so a short record reads as zeros, and map the host byte to a letter item and the base
 * byte to an item of kSignalBases. The encoders always produce the full fixed length and write 0
 * for an unset or out-of-range choice.
 */
#include "pages/TavPanel.h"

#include <initializer_list>

namespace {
int ByteAt(const QByteArray& data, int index) {
  // The unsigned char cast makes bytes 0x80 to 0xFF read as 128 to 255 rather than negative.
  return index < data.size() ? static_cast<unsigned char>(data[index]) : 0;
}
QByteArray Record(std::initializer_list<char> bytes) { return QByteArray(bytes.begin(), qsizetype(bytes.size())); }
// A host byte of 0 to 7 is its item; anything else, e.g. 9, gives -1.
int Letter(int value) { return value >= 0 && value < TTavPanel::kLetters ? value : -1; }
}  // namespace

// Linear search, bounded by the six-entry table as well as by count. Example: 0x44 with count 5
// gives -1, because TAV13 lacks the sixth base.
int TTavPanel::SignalBaseItem(int value, int count) {
  for (int i = 0; i < count && i < kTav10Bases; ++i)
    if (kSignalBases[i] == value) return i;
  return -1;
}

QString TTavPanel::LetterItem(int letter) {
  // The sixth item keeps its trailing blank.
  return letter == 5 ? QStringLiteral(" QPX F ") : QStringLiteral(" QPX ") + QChar('A' + letter);
}

QString TTavPanel::SignalBaseText(int item) {
  static const char* const texts[kTav10Bases] = {"   8 - 19", " 20 - 31", " 32 - 43", " 44 - 55", " 56 - 67", " 68 - 79"};
  return item >= 0 && item < kTav10Bases ? QString::fromLatin1(texts[item]) : QString();
}

TTavPanel TTavPanel::DecodeTav10(const QByteArray& data) {
  TTavPanel p;
  const int base = ByteAt(data, 2);
  // A base byte of 0 means ASV. SignalBaseItem then returns -1, because 0 is not in the table.
  p.Type = base != 0 ? kTypeNormal : kTypeAsv;
  p.HostLetter = Letter(ByteAt(data, 0));
  p.SignalBase = SignalBaseItem(base, kTav10Bases);
  return p;
}

TTavPanel TTavPanel::DecodeTav13(const QByteArray& data) {
  TTavPanel p;
  p.Type = kTypeNormal;
  p.SignalBase = SignalBaseItem(ByteAt(data, 0), kTav13Bases);
  p.HostLetter = Letter(ByteAt(data, 1));
  return p;
}

QByteArray TTavPanel::EncodeTav10() const {
  const char host = static_cast<char>(HostLetter >= 0 && HostLetter < kLetters ? HostLetter : 0);
  // The ASV record writes base 0, which DecodeTav10 reads back as ASV. Byte 4 is 0x00 here and
  // 0x01 for the normal type.
  if (Type == kTypeAsv) return Record({host, 0x00, 0x00, 0x0C, 0x00, 0x00});
  const char base = static_cast<char>(SignalBase >= 0 && SignalBase < kTav10Bases ? kSignalBases[SignalBase] : 0);
  return Record({host, 0x00, base, 0x0C, 0x01, 0x00});
}

QByteArray TTavPanel::EncodeTav13() const {
  const char host = static_cast<char>(HostLetter >= 0 && HostLetter < kLetters ? HostLetter : 0);
  const char base = static_cast<char>(SignalBase >= 0 && SignalBase < kTav13Bases ? kSignalBases[SignalBase] : 0);
  // TAV13 stores the base first and the host second, the reverse of TAV10's order.
  return Record({base, host});
}
