#pragma once
// Reading module configurations back from the lines of a CSV log: the lines of a log file, which
// of them belong to a module type, and the type code and data field of a line.
#include <QByteArray>
#include <QString>
#include <vector>

// What a log line holds for loading it into a module: the first five characters of its "PID"
// field and the text of its "CfgData" field (hex digits, not yet converted).
struct TConfigLine {
  QString TypeCode;
  QString DataField;
};

// Takes a line apart as the log writes it: every double quote removed, the fields "NID",
// "DateTime" and "AuftragsNr" dropped up to their ";", then the type code is the start of what
// remains and the data field the text between the next two ";". A line with fewer fields gives a
// shifted or empty type code, and an empty data field when no ";" closes it.
TConfigLine ConfigOfLogLine(const QString& line);

// The lines of a log file (Windows-1252 text). The file's bytes are split into lines once, when
// they are taken; a line becomes text only when it is asked for, so a log of hundreds of thousands
// of lines costs one pass over its bytes and no string per line.
class TLogLines {
 public:
  TLogLines() = default;
  // A line ends at CR LF, LF or CR; a last line without an end counts, an empty end does not.
  explicit TLogLines(QByteArray bytes);

  qsizetype Count() const { return qsizetype(lines_.size()); }
  bool IsEmpty() const { return lines_.empty(); }
  // The text of line i (0 <= i < Count()).
  QString Line(qsizetype i) const;
  // The length of line i in characters.
  qsizetype LineLength(qsizetype i) const { return lines_[size_t(i)].Size; }
  // The text of the first n characters of line i (all of them when it is shorter).
  QString LineStart(qsizetype i, qsizetype n) const;

  // Drops the first line (a log's header); nothing happens without lines.
  void DropFirst();
  // The lines that contain the type code anywhere (exact, case-sensitive), in their order. An
  // empty type code keeps no line.
  TLogLines OfType(const QString& typeCode) const;

 private:
  struct TSpan {
    qsizetype Start;
    qsizetype Size;
  };
  QByteArray bytes_;
  std::vector<TSpan> lines_;
};
