// Feeds label printing and the CSV log arbitrary file bytes: a template (and the three label lines
// taken from its first lines) is split into lines and filled; a log line is split into its fields.
// Filling replaces exactly the first of each placeholder of the template; lines survive a write and
// a read; a line built from fields without separators gives those fields back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "labels/LabelLines.h"
#include "logging/AnsiTextFile.h"
#include "logging/CsvLog.h"

namespace {
qsizetype Count(const QString& text, const QString& what) { return text.count(what, Qt::CaseSensitive); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList lines = SplitAnsiLines(bytes);
  for (const QString& line : lines)
    if (line.contains(u'\r') || line.contains(u'\n')) std::abort();
  if (SplitAnsiLines(JoinAnsiLines(lines)) != lines) std::abort();

  // Label lines from the input are cleaned of control characters and filled in.
  TLabelLines label;
  for (int i = 0; i < 3; ++i) {
    label[i] = CleanLabelLine(lines.value(i));
    for (QChar c : label[i])
      if (c.category() == QChar::Other_Control) std::abort();
  }
  // With lines that cannot be part of a placeholder, exactly the first of each kind is replaced.
  const TLabelLines marks = {QStringLiteral("#"), QStringLiteral("#"), QStringLiteral("#")};
  for (const QString& line : lines) {
    (void)FillTemplateLine(line, label);
    const QString filled = FillTemplateLine(line, marks);
    for (int i = 0; i < 3; ++i) {
      const QString placeholder = QStringLiteral("LINE%1").arg(i + 1);
      const qsizetype before = Count(line, placeholder);
      if (Count(filled, placeholder) != (before > 0 ? before - 1 : 0)) std::abort();
    }
  }

  // A log line: fields without quotes and separators come back unchanged.
  TLogRecord record;
  QString order = lines.value(0);
  order.remove(u'"');
  order.remove(u';');
  record.Order = order;
  record.DateTime = QStringLiteral("1.1.2026 00:00:00");
  record.ProgramId = QStringLiteral("KOP30105");
  record.NeuronId = bytes.left(6);
  record.Data = bytes;
  record.FloorText = FloorTextOf(lines.value(1), bytes);
  if (record.FloorText.size() > 2 || record.FloorText.contains(u';') || record.FloorText.contains(u'"')) std::abort();
  const QStringList fields = LogLineFields(BuildLogLine(record));
  if (fields.size() != lcColumnCount + 1 || fields[lcAuftragsNr] != order || fields[lcEtagenText] != record.FloorText)
    std::abort();
  for (const QString& line : lines) (void)LogLineFields(line);
  return 0;
}
