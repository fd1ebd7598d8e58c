/*
 * Builds the lines of the CSV log, writes them, and derives the per-order log's names.
 * BuildLogLine quotes each field and hex-encodes the Neuron ID and the data; LogLineKey yields the
 * same quoted hex first field, which is how the per-order log finds a module's earlier line.
 * WriteLogLine appends to the global log first and then rewrites the per-order log with that
 * module's old line taken out. BuildLogFileName and ValidOrderText decide from the order number
 * whether there is a per-order log and where it lies.
 */
#include "logging/CsvLog.h"

#include <QDateTime>
#include <QDir>

#include "win/CodePage1252.h"
#include "logging/AnsiTextFile.h"
#include "win/HexConversions.h"
#include "trees/ModuleTree.h"

namespace {
QString Quoted(const QString& field) { return u'"' + field + u'"'; }

bool IsControl(QChar c) { return c.category() == QChar::Other_Control; }
}  // namespace

QString LogHeaderLine() {
  return QStringLiteral("\"NID\";\"DateTime\";\"AuftragsNr\";\"PID\";\"CfgData\";\"EtagenText\"");
}

QString BuildLogLine(const TLogRecord& r) {
  // The array follows TLogColumn, whose lcColumnCount sizes it, so a new column needs a place both
  // in the enum and here.
  const QString fields[lcColumnCount] = {StringToHex(r.NeuronId), r.DateTime, r.Order, r.ProgramId, StringToHex(r.Data),
                                         r.FloorText};
  QString line;
  for (const QString& field : fields) line += Quoted(field) + u';';
  return line;
}

// The key carries the closing quote as well, so one module's ID that is the start of a longer one
// never matches the longer one's line.
QString LogLineKey(const QByteArray& neuronId) { return Quoted(StringToHex(neuronId)); }

QStringList LogLineFields(const QString& line) {
  QString text = line;
  text.remove(u'"');
  return text.split(u';');
}

QString LogDateTimeText(const QDateTime& when) { return FormatReadDate(DateTimeToReadDate(when)); }

QString FloorTextOf(const QString& editorText, const QByteArray& data) {
  QString text = editorText;
  text.remove(u';');
  text.remove(u'"');
  // Control characters go before the blank test, so a text of only control characters falls back
  // to the data.
  text.removeIf(IsControl);
  if (!text.trimmed().isEmpty()) return text.left(2);
  // Example: data byte 0 of 0x45 gives 0x45 & 0x3F = 5, written "05"; empty data gives "00".
  const int floor = data.isEmpty() ? 0 : (uint8_t(data[0]) & 0x3F);
  return QString::number(floor).rightJustified(2, u'0');
}

TLogFileName BuildLogFileName(const QString& base, const QString& order) {
  const QString folder = base.trimmed();
  const QString number = order.trimmed().toUpper();
  TLogFileName name;
  // An order of only blanks or with a forbidden character counts as none, and the bare base folder
  // is then both names.
  name.HasOrder = !number.isEmpty() && ValidOrderText(number);
  if (!name.HasOrder) {
    name.FileName = folder;
    name.Folder = folder;
  } else if (folder.isEmpty()) {
    // Both names stay empty here, so nothing can be created at the root.
    name.MissingBase = true;
  } else {
    // Example: base "D:/logs" and order " a1 " give the folder "D:/logs/A1" and the file
    // "D:/logs/A1/A1.csv".
    name.Folder = folder + u'/' + number;
    name.FileName = name.Folder + u'/' + number + QStringLiteral(".csv");
  }
  return name;
}

bool ValidOrderText(const QString& order) {
  for (QChar c : order)
    if (c == u';' || c == u'"' || c == u'/' || c == u'\\' || IsControl(c)) return false;
  return !IncompleteOrderText(order);
}

bool IncompleteOrderText(const QString& order) {
  const QString name = order.trimmed();
  return name == QStringLiteral(".") || name == QStringLiteral("..");
}

bool LogsVerifiedWrites(const TLogFileName& orderLog, const QString& globalLogFileName) {
  if (globalLogFileName.isEmpty() || !orderLog.HasOrder) return false;
  // The extension counts from the last dot of the file's own name.
  const QString name = orderLog.FileName.mid(orderLog.FileName.lastIndexOf(u'/') + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot >= 0 && name.mid(dot).toUpper() == QStringLiteral(".CSV");
}

bool AppendLineToFile(const QString& file, const QString& line, const QString& header, QString* error,
                      const QString& removeKey) {
  // The global log is only added to: its earlier lines are neither read nor written again, so
  // logging costs the same however long the log has grown.
  if (removeKey.isEmpty()) return AppendAnsiLine(file, line, header, error);
  QStringList lines;
  QString notRead;
  switch (ReadAnsiLines(file, &lines, &notRead)) {
    case TTextRead::Ok: break;
    // Also a name too long for any file: the write that creates the file then says why it fails.
    case TTextRead::Missing: lines = QStringList{header}; break;
    case TTextRead::Unreadable:
      if (error) *error = notRead;
      return false;
  }
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Only the first match goes; the line written next stands at the end, so the newest line of
    // each module is the last one.
    if (lines[i].startsWith(removeKey, Qt::CaseSensitive)) {
      lines.removeAt(i);
      break;
    }
  }
  lines << line;
  return WriteFileWhole(file, JoinAnsiLines(lines), error);
}

bool WriteLogLine(const QString& globalLogFileName, const QString& orderLogFileName, const QString& line,
                  const QString& key, QString* error) {
  // The global log's name also switches the per-order log.
  if (globalLogFileName.isEmpty()) return true;
  // The global log gets no key and only grows; when it fails the per-order log is not touched.
  if (!AppendLineToFile(globalLogFileName, line, LogHeaderLine(), error)) return false;
  if (orderLogFileName.isEmpty()) return true;
  return AppendLineToFile(orderLogFileName, line, LogHeaderLine(), error, key);
}
