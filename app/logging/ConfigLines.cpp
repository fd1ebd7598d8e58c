#include "logging/ConfigLines.h"

#include <QByteArrayView>

#include "catalogue/ProgramId.h"
#include "win/CodePage1252.h"

namespace {
// Drops everything up to and including the first ";"; a text without one stays as it is.
void DropField(QString& text) { text.remove(0, text.indexOf(u';') + 1); }
}  // namespace

TConfigLine ConfigOfLogLine(const QString& line) {
  QString rest = line;
  rest.remove(u'"');
  for (int field = 0; field < 3; ++field) DropField(rest);
  TConfigLine config;
  config.TypeCode = LeadingTypeCode(rest);
  const qsizetype pidEnd = rest.indexOf(u';');
  if (pidEnd < 0) return config;
  rest.remove(0, pidEnd + 1);
  const qsizetype dataEnd = rest.indexOf(u';');
  if (dataEnd >= 0) config.DataField = rest.left(dataEnd);
  return config;
}

TLogLines::TLogLines(QByteArray bytes) : bytes_(std::move(bytes)) {
  const char* const data = bytes_.constData();
  const qsizetype size = bytes_.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < size; ++i) {
    if (data[i] != '\r' && data[i] != '\n') continue;
    lines_.push_back({start, i - start});
    if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < size) lines_.push_back({start, size - start});
}

QString TLogLines::Line(qsizetype i) const {
  const TSpan& span = lines_[size_t(i)];
  return FromCp1252(bytes_.constData() + span.Start, span.Size);
}

QString TLogLines::LineStart(qsizetype i, qsizetype n) const {
  const TSpan& span = lines_[size_t(i)];
  return FromCp1252(bytes_.constData() + span.Start, qMin(span.Size, qMax<qsizetype>(n, 0)));
}

void TLogLines::DropFirst() {
  if (!lines_.empty()) lines_.erase(lines_.begin());
}

TLogLines TLogLines::OfType(const QString& typeCode) const {
  TLogLines kept;
  kept.bytes_ = bytes_;  // shared, not copied
  if (typeCode.isEmpty()) return kept;
  // Every character of the file is one byte: the line holds the type code exactly when its bytes
  // hold the code's bytes. A code with a character the file cannot hold is in no line.
  const QByteArray code = ToCp1252(typeCode);
  if (FromCp1252(code) != typeCode) return kept;
  for (const TSpan& span : lines_)
    if (QByteArrayView(bytes_.constData() + span.Start, span.Size).contains(code)) kept.lines_.push_back(span);
  return kept;
}
