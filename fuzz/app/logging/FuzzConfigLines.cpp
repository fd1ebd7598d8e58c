// Feeds the reading of CSV log lines arbitrary files: every line gives a type code of at most five
// characters and a data field without ";" or '"'; the lines of a type all hold its code, in file
// order; and a line the log writes from the file's bytes gives back its program ID's start and its
// data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "logging/AnsiTextFile.h"
#include "logging/ConfigLines.h"
#include "logging/CsvLog.h"
#include "trees/HexConversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList lines = SplitAnsiLines(bytes);
  for (const QString& line : lines.mid(0, 64)) {
    const TConfigLine config = ConfigOfLogLine(line);
    if (config.TypeCode.size() > 5 || config.TypeCode.contains(u'"')) std::abort();
    if (config.DataField.contains(u';') || config.DataField.contains(u'"')) std::abort();
    const QStringList kept = LinesOfType(lines, config.TypeCode);
    qsizetype from = 0;
    for (const QString& k : kept) {
      if (config.TypeCode.isEmpty() || !k.contains(config.TypeCode)) std::abort();
      from = lines.indexOf(k, from) + 1;
      if (from == 0) std::abort();
    }
  }

  // Fields as the log writes them: no ";" and no '"' in the program ID.
  TLogRecord record;
  record.NeuronId = bytes.left(6);
  record.Order = QString::fromLatin1(bytes.mid(6, 4));
  record.ProgramId = QString::fromLatin1(bytes.mid(10, 8)).remove(u';').remove(u'"');
  record.Data = bytes.mid(18);
  record.FloorText = QString::fromLatin1(bytes.mid(18, 2));
  record.Order.remove(u';');
  record.FloorText.remove(u';');
  const TConfigLine config = ConfigOfLogLine(BuildLogLine(record));
  // A program ID shorter than five characters runs on into the next field.
  const QString dataHex = StringToHex(record.Data);
  QString floor = record.FloorText;
  floor.remove(u'"');
  if (config.TypeCode != (record.ProgramId + u';' + dataHex + u';' + floor + u';').left(5)) std::abort();
  if (config.DataField != dataHex) std::abort();
  return 0;
}
