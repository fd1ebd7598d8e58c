#include "logging/ConfigLines.h"

namespace {
// Drops everything up to and including the first ";"; a text without one stays as it is.
void DropField(QString& text) { text.remove(0, text.indexOf(u';') + 1); }
}  // namespace

TConfigLine ConfigOfLogLine(const QString& line) {
  QString rest = line;
  rest.remove(u'"');
  for (int field = 0; field < 3; ++field) DropField(rest);
  TConfigLine config;
  config.TypeCode = rest.left(5);
  const qsizetype pidEnd = rest.indexOf(u';');
  if (pidEnd < 0) return config;
  rest.remove(0, pidEnd + 1);
  const qsizetype dataEnd = rest.indexOf(u';');
  if (dataEnd >= 0) config.DataField = rest.left(dataEnd);
  return config;
}

QStringList LinesOfType(const QStringList& lines, const QString& typeCode) {
  QStringList kept;
  if (typeCode.isEmpty()) return kept;
  for (const QString& line : lines)
    if (line.contains(typeCode, Qt::CaseSensitive)) kept << line;
  return kept;
}
