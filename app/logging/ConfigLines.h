#pragma once
// Reading module configurations back from the lines of a CSV log: which lines belong to a module
// type, and the type code and data field of a line.
#include <QString>
#include <QStringList>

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

// The lines that contain the type code anywhere (exact, case-sensitive), in their order. An empty
// type code keeps no line.
QStringList LinesOfType(const QStringList& lines, const QString& typeCode);
