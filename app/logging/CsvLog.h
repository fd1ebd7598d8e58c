#pragma once
// The CSV log of verified writes.
//
// Every logged write is one line of six fields, each in double quotes, separated by ";", with a
// ";" after the last one: "NID";"DateTime";"AuftragsNr";"PID";"CfgData";"EtagenText";
// A new file starts with the header line of the six column names (without the last ";"). The global
// log collects every line; the per-order log keeps the newest line of each module, found by the
// key "<Neuron ID>" at the start of its lines. The CSV configuration list reads the same lines.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QDateTime;

// The columns of a log line, in order.
enum TLogColumn { lcNID, lcDateTime, lcAuftragsNr, lcPID, lcCfgData, lcEtagenText, lcColumnCount };

// "NID";"DateTime";"AuftragsNr";"PID";"CfgData";"EtagenText"
QString LogHeaderLine();

// What one line holds.
struct TLogRecord {
  QByteArray NeuronId;  // 6 bytes, written as 12 upper-case hex digits
  QString DateTime;     // the user's date and time text
  QString Order;        // the order number field
  QString ProgramId;    // as the node stores it
  QByteArray Data;      // module data, written as hex digits without separators
  QString FloorText;
};

QString BuildLogLine(const TLogRecord& record);
// The start of every line of a module: a double quote, its Neuron ID in hex, a double quote.
QString LogLineKey(const QByteArray& neuronId);

// The fields of a line: every double quote removed, then split at ";". A data line gives its six
// fields and an empty one after the last ";"; a line with fewer fields gives what it has.
QStringList LogLineFields(const QString& line);

// The date and time of a log line, as the user's locale writes them.
QString LogDateTimeText(const QDateTime& when);

// The floor text of the log and the label: the editor's floor text when it is given (not empty
// after cutting blanks at both ends): its first two characters; otherwise byte 0 of the data
// without its upper two bits, in decimal with at least two digits. The characters ";" and '"' are
// dropped from the editor's text first: the text goes into a CSV field and onto a label.
QString FloorTextOf(const QString& editorText, const QByteArray& data);

// The per-order log of a base folder and an order number. Both lose blanks at both ends; the
// order number is turned into upper case (the base folder keeps its case: paths are case-sensitive).
// With an order: base/ORDER/ORDER.csv in the folder base/ORDER; without: the base itself. An order
// that is no valid order number (ValidOrderText) counts as none. With an order but no base folder
// there is no per-order log (its folder would be one at the file system's root): the names are
// empty and MissingBase says why.
struct TLogFileName {
  QString FileName;
  QString Folder;
  bool HasOrder = false;
  bool MissingBase = false;
};
TLogFileName BuildLogFileName(const QString& base, const QString& order);

// True when an order number may be typed: it becomes a folder name and a CSV field, so it holds
// no ";", '"', "/", "\" and no control character, and it is not "." or ".." (blanks at both ends
// cut), which name the base folder itself or the folder above it.
bool ValidOrderText(const QString& order);
// True for "." and ".." (blanks at both ends cut): no order number as they stand, but the start of
// one (".5", "..A1"), so they may be typed.
bool IncompleteOrderText(const QString& order);

// Whether a verified write is logged: only with an order number, a per-order log whose name ends in
// ".csv" (in any case) and a named global log. Without an order the name is the bare base folder,
// which never becomes a log, whatever its name.
bool LogsVerifiedWrites(const TLogFileName& orderLog, const QString& globalLogFileName);

// Appends a line to a log file: a missing file starts with the header line, a last line without its
// end gets one. Without removeKey the line is added at the end of the file, whose earlier lines are
// neither read nor written again. With removeKey the file is rewritten whole, and the first line
// that starts with the key (exact, case-sensitive) is taken out in the same rewrite. False, with
// the reason in *error, when the file could not be read or written; it is then unchanged.
bool AppendLineToFile(const QString& file, const QString& line, const QString& header, QString* error,
                      const QString& removeKey = {});

// Appends a line to the global log and replaces the module's line in the per-order log (when one
// is named). Nothing is written when the global log is not named. Stops at the first failure.
bool WriteLogLine(const QString& globalLogFileName, const QString& orderLogFileName, const QString& line,
                  const QString& key, QString* error);
