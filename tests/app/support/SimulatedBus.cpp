/*
 * Runs lonsim as a child process. Start sets the link variable, launches the process, waits for
 * "ready" on its output and then connects the control socket that lonsim creates. Command speaks a
 * line protocol over that socket. Stop ends the process and is called both by the destructor and
 * by Start's failure path. The static helpers read module files and copy the demo folders.
 */
#include "SimulatedBus.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
// Copies plain files only, not subfolders. The target is removed first because QFile::copy will
// not overwrite, and write permission is set because copies keep the source's permissions.
bool CopyFiles(const QString& from, const QString& to) {
  const QDir source(from);
  if (!source.exists() || !QDir().mkpath(to)) return false;
  for (const QString& name : source.entryList(QDir::Files)) {
    QFile::remove(to + '/' + name);
    if (!QFile::copy(source.filePath(name), to + '/' + name)) return false;
    QFile(to + '/' + name).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  }
  return true;
}
}  // namespace

TSimulatedBus::TSimulatedBus(const QString& modulesFolder, const QString& runFolder)
    : modulesFolder_(modulesFolder), runFolder_(runFolder) {}

TSimulatedBus::~TSimulatedBus() { Stop(); }

bool TSimulatedBus::Start(QString* error, int latencyMs) {
  const auto fail = [&](const QString& why) {
    if (error) *error = why;
    Stop();
    return false;
  };
  // The variable is set in this process before the start, so the program under test here opens the
  // link as COM1, and the child inherits it.
  qputenv("TELVAR_COM1", QFile::encodeName(LinkPath()));
  process_.setProgram(QStringLiteral(LONSIM_PATH));
  process_.setArguments({"--modules", modulesFolder_, "--link", LinkPath(), "--control", runFolder_ + "/ctl",
                         "--latency", QString::number(latencyMs)});
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start();
  if (!process_.waitForStarted(10000)) return fail("lonsim does not start: " + process_.errorString());
  QByteArray out;
  // Output is gathered across reads because "ready" may arrive split. Each read waits up to 20 s.
  while (!out.contains("ready")) {
    if (!process_.waitForReadyRead(20000)) return fail("lonsim is not ready: " + QString::fromUtf8(out));
    out += process_.readAllStandardOutput();
  }
  control_.connectToServer(runFolder_ + "/ctl");
  if (!control_.waitForConnected(5000)) return fail("no control socket: " + control_.errorString());
  return true;
}

void TSimulatedBus::Stop() {
  // Stop can be called twice: the abort is harmless, and there is nothing more to do once the
  // process has ended.
  control_.abort();
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  // If terminate has not ended the process within 10 s, kill follows.
  if (!process_.waitForFinished(10000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

QString TSimulatedBus::Command(const QString& text, QStringList* lines) {
  control_.write(text.toUtf8() + '\n');
  control_.flush();
  QString last;
  // For the reply lines "a", "b", "ok", lines gets {"a", "b"} and "ok" is returned. The first,
  // empty value of last is never appended.
  while (!last.startsWith("ok") && !last.startsWith("error")) {
    if (!control_.canReadLine() && !control_.waitForReadyRead(5000)) return "timeout";
    if (lines && !last.isEmpty()) lines->append(last);
    last = QString::fromUtf8(control_.readLine()).trimmed();
  }
  return last;
}

QByteArray TSimulatedBus::ModuleFileBytes(const QString& modFile, int address, int size) {
  // The 64 KiB image is filled with FF, so addresses the file never sets read as FF.
  QByteArray image(0x10000, '\xFF');
  QFile file(modFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression line(R"(^\s*([0-9A-Fa-f]{1,4})\s*:\s*([0-9A-Fa-f\s]*))");
  while (!file.atEnd()) {
    QString text = QString::fromLatin1(file.readLine());
    // Everything after a '#' is a comment and is cut before matching.
    text = text.left(text.indexOf('#') < 0 ? text.size() : text.indexOf('#'));
    const auto match = line.match(text);
    if (!match.hasMatch()) continue;
    int at = match.captured(1).toInt(nullptr, 16);
    // Addresses wrap at 64 KiB: "FFFF: 01 02" puts 01 at FFFF and 02 at 0000.
    for (const QString& byte : match.captured(2).split(' ', Qt::SkipEmptyParts)) image[(at++) & 0xFFFF] = char(byte.toInt(nullptr, 16));
  }
  return image.mid(address, size);
}

bool TSimulatedBus::CopyDemoBus(const QString& toFolder) {
  return CopyFiles(QStringLiteral(TELVAR_DATA_DIR "/bus"), toFolder);
}

bool TSimulatedBus::CopyDemoProgfiles(const QString& programFolder) {
  return CopyFiles(QStringLiteral(TELVAR_DATA_DIR "/progfiles"), programFolder + "/progfiles");
}
