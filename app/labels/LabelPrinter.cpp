#include "labels/LabelPrinter.h"
#include <QCoreApplication>

#include <QFileInfo>
#include <QProcess>
#include <utility>

#include "MessageSink.h"
#include "Tools.h"
#include "logging/AnsiTextFile.h"

namespace {
// How long closing the program waits for each route program that still runs.
constexpr int kRouteEndWait = 3000;

bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

// What a program wrote, kept short enough for a message box.
QString Output(QProcess* process) {
  QString text = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
  if (text.isEmpty()) text = QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed();
  constexpr int kMaxText = 2000;
  if (text.size() > kMaxText) text = text.left(kMaxText) + QStringLiteral(" ...");
  return text;
}
}  // namespace

QString ReadPyr24TypePart(const QString& programFolder, QString* message) {
  const QString path = programFolder + QString::fromLatin1(kPyr24BusFile);
  QStringList lines;
  QString error;
  switch (ReadAnsiLines(path, &lines, &error)) {
    case TTextRead::Missing:
      *message = QCoreApplication::translate("TLabelPrinter", "Error: %1 wurde nicht gefunden!").arg(path);
      return QString::fromLatin1(kUnknownBusTypePart);
    case TTextRead::Unreadable:
      *message = QCoreApplication::translate("TLabelPrinter", "Error: Fehler beim Lesen der Bus-Datei!") + "\n\n" + error;
      return QString::fromLatin1(kUnknownBusTypePart);
    case TTextRead::Ok: break;
  }
  return Pyr24TypePart(lines.value(0));
}

TLabelPrinter::TLabelPrinter(QString programFolder, QObject* parent)
    : QObject(parent), WinNT(IsWinNT()), folder_(std::move(programFolder)) {
  setObjectName(QStringLiteral("LabelPrinter"));
}

TLabelPrinter::~TLabelPrinter() {
  for (QProcess* process : findChildren<QProcess*>()) {
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) process->waitForFinished(kRouteEndWait);
  }
}

bool TLabelPrinter::PrintLabel(int n, const TLabelLines& lines, const QString& typeKey) {
  const TLabelLines clean = {CleanLabelLine(lines[0]), CleanLabelLine(lines[1]), CleanLabelLine(lines[2])};
  const QString templateFile = LabelTemplateFile(folder_, typeKey, FileExists);
  QStringList templateLines;
  QString error;
  switch (ReadAnsiLines(templateFile, &templateLines, &error)) {
    case TTextRead::Missing:
      Messages().ShowError(tr("Datei %1 wurde nicht gefunden!").arg(templateFile));
      return false;
    case TTextRead::Unreadable:
      Messages().ShowError(error);
      return false;
    case TTextRead::Ok: break;
  }
  for (QString& line : templateLines) line = FillTemplateLine(line, clean);
  if (!WriteFileWhole(folder_ + QString::fromLatin1(kPrintFile), JoinAnsiLines(templateLines), &error)) {
    Messages().ShowError(error);
    return false;
  }
  return StartRoute(n);
}

bool TLabelPrinter::StartRoute(int n) {
  const TLabelRoute route = LabelRoute(WinNT, n, folder_);
  if (route.Program.isEmpty()) return true;  // this route prints nothing
  auto* process = new QProcess(this);
  process->setProgram(route.Program);
  process->setArguments(route.Arguments);
  process->setWorkingDirectory(folder_);
  process->setStandardInputFile(QProcess::nullDevice());
  const QString program = route.Program;
  connect(process, &QProcess::finished, this, [this, process, program] { RouteFinished(process, program); });
  ++running_;
  process->start();
  if (!process->waitForStarted()) {
    --running_;
    Messages().ShowError(tr("Der Label-Druck konnte nicht gestartet werden: %1\n\n%2")
                             .arg(program, process->errorString()));
    process->deleteLater();
    return false;
  }
  return true;
}

void TLabelPrinter::RouteFinished(QProcess* process, const QString& program) {
  --running_;
  if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
    const QString how = process->exitStatus() != QProcess::NormalExit
                            ? tr("abgebrochen")
                            : tr("Exit-Code %1").arg(process->exitCode());
    Messages().ShowError(
        tr("Der Label-Druck ist fehlgeschlagen (%1, %2):\n\n%3").arg(program, how, Output(process)));
  }
  process->deleteLater();
  emit RouteEnded();
}
