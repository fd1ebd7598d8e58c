#pragma once
// The bus simulator lonsim as a test fixture: started on a folder of module files with a link to
// its pseudo-terminal (TELVAR_COM1 points at it, so the program's COM1 reaches the simulator) and a
// control socket for service-pin presses and injected faults.
#include <QByteArray>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QStringList>

class TSimulatedBus {
 public:
  // modulesFolder holds the *.mod files (finished writes are saved there); the link and the
  // control socket are made in runFolder.
  TSimulatedBus(const QString& modulesFolder, const QString& runFolder);
  ~TSimulatedBus();
  TSimulatedBus(const TSimulatedBus&) = delete;
  TSimulatedBus& operator=(const TSimulatedBus&) = delete;

  // Starts lonsim with an answer latency (none unless given; lonsim's own default is 20 ms) and
  // waits until it is ready and its control socket is connected; false (with the reason in *error)
  // when it does not come up.
  bool Start(QString* error = nullptr, int latencyMs = 0);
  // Ends lonsim and waits for it.
  void Stop();
  bool Running() const { return process_.state() != QProcess::NotRunning; }

  // Sends one command on the control socket and waits for its reply: returns the last line ("ok",
  // or "error: ..."), or "timeout"; the lines before it go to *lines.
  QString Command(const QString& text, QStringList* lines = nullptr);

  QString LinkPath() const { return runFolder_ + "/com1"; }
  QString ModulesFolder() const { return modulesFolder_; }

  // The bytes of a module file at an address (FF where the file puts none).
  static QByteArray ModuleFileBytes(const QString& modFile, int address, int size);
  // Copies the demo bus of the source tree (one module of every type) into a folder.
  static bool CopyDemoBus(const QString& toFolder);
  // Copies the demo module-type files of the source tree into a program folder's progfiles.
  static bool CopyDemoProgfiles(const QString& programFolder);

 private:
  QString modulesFolder_;
  QString runFolder_;
  QProcess process_;
  QLocalSocket control_;
};
