#include "labels/LabelPrinter.h"
#include <QCoreApplication>

#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <utility>

#include "MessageSink.h"
#include "Tools.h"
#include "logging/AnsiTextFile.h"

namespace {
// How long closing the program waits for each route program that still runs.
constexpr int kRouteEndWait = 3000;

bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

// A message shows at most this many characters of what a route's program wrote: its last ones.
constexpr qsizetype kMaxText = 2000;

// The end of what a route's program wrote to one stream, taken as it arrives: only as many bytes
// as the message can show are kept, however much the program writes.
class TOutputTail {
 public:
  void Append(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    if (bytes.size() >= kKeptBytes) {
      cut_ = cut_ || bytes.size() > kKeptBytes || !tail_.isEmpty();
      tail_ = bytes.right(kKeptBytes);
      return;
    }
    tail_ += bytes;
    if (tail_.size() > kKeptBytes) {
      tail_.remove(0, tail_.size() - kKeptBytes);
      cut_ = true;
    }
  }
  // The last kMaxText characters, with "... " in front when there were more.
  QString Text() const {
    QString text = QString::fromLocal8Bit(tail_).trimmed();
    if (!cut_ && text.size() <= kMaxText) return text;
    // The first kept bytes may be the end of a character whose start was dropped.
    text = text.right(kMaxText);
    while (!text.isEmpty() && text.front() == QChar::ReplacementCharacter) text.remove(0, 1);
    return QStringLiteral("... ") + text;
  }

 private:
  // Enough bytes for kMaxText characters of up to four bytes each.
  static constexpr qsizetype kKeptBytes = 4 * kMaxText;
  QByteArray tail_;
  bool cut_ = false;
};
}  // namespace

// What a route's program wrote to its standard output and its standard error.
struct TLabelPrinter::TRouteOutput {
  TOutputTail Out;
  TOutputTail Err;
  void Take(QProcess* process) {
    Out.Append(process->readAllStandardOutput());
    Err.Append(process->readAllStandardError());
  }
  // Its error output, else its standard output.
  QString Text() const {
    const QString err = Err.Text();
    return err.isEmpty() ? Out.Text() : err;
  }
};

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
    // Nothing is shown any more; what the program writes while it is waited for is still taken
    // as it comes and only its end kept.
    QObject::disconnect(process, &QProcess::finished, this, nullptr);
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
  // The output is read as it comes, so a program that writes without end cannot fill the memory.
  auto output = std::make_shared<TRouteOutput>();
  connect(process, &QProcess::readyReadStandardOutput, this,
          [process, output] { output->Out.Append(process->readAllStandardOutput()); });
  connect(process, &QProcess::readyReadStandardError, this,
          [process, output] { output->Err.Append(process->readAllStandardError()); });
  connect(process, &QProcess::finished, this,
          [this, process, program, output] { RouteFinished(process, program, *output); });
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

void TLabelPrinter::RouteFinished(QProcess* process, const QString& program, TRouteOutput& output) {
  --running_;
  output.Take(process);
  if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
    const QString how = process->exitStatus() != QProcess::NormalExit
                            ? tr("abgebrochen")
                            : tr("Exit-Code %1").arg(process->exitCode());
    Messages().ShowError(
        tr("Der Label-Druck ist fehlgeschlagen (%1, %2):\n\n%3").arg(program, how, output.Text()));
  }
  process->deleteLater();
}
