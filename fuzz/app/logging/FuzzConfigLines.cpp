// Feeds the reading of CSV log lines arbitrary files: the log's lines are those the text reader
// splits; every line gives a type code of at most five characters and a data field without ";" or
// '"'; the lines of a type are exactly the lines that hold its code, in file order; and a line the
// log writes from the file's bytes gives back its program ID's start and its data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "logging/AnsiTextFile.h"
#include "logging/ConfigLines.h"
#include "logging/CsvLog.h"
#include "win/HexConversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  // The log's lines are the lines the text reader splits.
  const TLogLines lines(bytes);
  const QStringList text = SplitAnsiLines(bytes);
  if (lines.Count() != text.size()) std::abort();
  for (qsizetype i = 0; i < lines.Count(); ++i)
    if (lines.Line(i) != text[i] || lines.LineLength(i) != text[i].size() ||
        lines.LineStart(i, 3) != text[i].left(3))
      std::abort();
  for (qsizetype i = 0; i < qMin<qsizetype>(lines.Count(), 64); ++i) {
    const TConfigLine config = ConfigOfLogLine(text[i]);
    if (config.TypeCode.size() > 5 || config.TypeCode.contains(u'"')) std::abort();
    if (config.DataField.contains(u';') || config.DataField.contains(u'"')) std::abort();
    // The lines of the type: every line that holds the code, in file order.
    const TLogLines kept = lines.OfType(config.TypeCode);
    QStringList expected;
    if (!config.TypeCode.isEmpty())
      for (const QString& line : text)
        if (line.contains(config.TypeCode)) expected << line;
    if (kept.Count() != expected.size()) std::abort();
    for (qsizetype k = 0; k < kept.Count(); ++k)
      if (kept.Line(k) != expected[k]) std::abort();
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
