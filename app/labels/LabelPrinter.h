#pragma once
// Printing a label: the PYR24 bus file, the template filled into the print file "printer.tmp", and
// the route started on it. Failures are shown through the message sink; a route's program runs on
// its own, and when it ends with an error its own last words are shown (its output is read as it
// comes and only its end is kept).
#include <QObject>
#include <QString>

#include "labels/LabelLines.h"

class QProcess;

// The bus file of the PYR24 editor below the program folder.
inline constexpr const char* kPyr24BusFile = "progfiles/tempPyr24Bus.txt";

// The type part of a PYR24 label from the bus file. When the file is missing or cannot be read,
// *message says so and the part is "T/-/".
QString ReadPyr24TypePart(const QString& programFolder, QString* message);

class TLabelPrinter : public QObject {
  Q_OBJECT

 public:
  // programFolder ends in '/'.
  TLabelPrinter(QString programFolder, QObject* parent);
  // Gives route programs still running a moment to end: a print is not cut off when the program closes.
  ~TLabelPrinter() override;

  // Fills the template of the type key with the lines (control characters removed) into the print
  // file and starts route n on it. False when nothing was started; the reason was shown.
  bool PrintLabel(int n, const TLabelLines& lines, const QString& typeKey);
  // Starts route n on the print file as it is. False when it could not be started (shown).
  bool StartRoute(int n);

  // The family of the routes; the NT family unless a test says otherwise.
  bool WinNT;
  // Route programs that have not ended yet.
  int Running() const { return running_; }

 private:
  struct TRouteOutput;
  void RouteFinished(QProcess* process, const QString& program, TRouteOutput& output);
  QString folder_;
  int running_ = 0;
};
