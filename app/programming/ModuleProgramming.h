#pragma once
// Reprogramming a module with a program template: the checks, the copy of the program file to
// "lonapb.lfs", the transfer by the kernel library (job 19), then up to 21 tries of the two
// confirming requests (158 hex, a pause, 16E hex) and, on success, the module's identity query.
//
// Every wait is a step of a state machine on the user-interface thread: a single-shot time-out
// guards it, and only the answer code of its own request ends it. The pauses are single-shot timers
// too, so the window stays live throughout. One programming runs at a time.
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <functional>

#include "RoadStep.h"

class QTimer;
class TKernelEvent;
struct TModuleNodeData;

class TModuleProgramming : public QObject {
  Q_OBJECT

 public:
  // What a programming asks of the main window, and the jobs it has the kernel library run. What
  // happened is told by the signals below.
  struct THost {
    QString ProgramFolder;  // ends in '/'; the copy "lonapb.lfs" goes there
    QString LanguageCode;   // the warnings are German for "DE", English otherwise
    // The program-file folder: a template's program file is taken from there (ProgramTemplateFile).
    std::function<QString()> ProgDir;
    std::function<void(int job, const QByteArray& request)> StartJob;
  };

  // The steps; Idle when no programming runs.
  enum class TStep { Idle, Transfer, Check, PauseBeforeDone, Done, PauseAfterSuccess };

  // Intervals in milliseconds before scaling, and the number of tries.
  static constexpr int kTransferTimeout = 45000;
  static constexpr int kCheckTimeout = 25000;
  static constexpr int kDoneTimeout = 1500;
  static constexpr int kPause = 1000;
  static constexpr int kTries = 21;

  explicit TModuleProgramming(THost host, QObject* parent = nullptr);

  // Programs the module with the program template, after the user confirmed it. Everything the
  // programming needs of both records is copied now; the nodes may change meanwhile. False when it
  // did not start (a warning or a message says why).
  bool ProgramModule(const TModuleNodeData& templ, const TModuleNodeData& module);

  bool Running() const { return step_ != TStep::Idle; }
  bool Idle() const { return !Running(); }
  TStep Step() const { return step_; }
  // The try of request 158 under way, 0 to 20.
  int Try() const { return try_; }
  // Whether a node is the module or the program template of the running programming.
  bool Holds(const TModuleNodeData& record) const;
  // The message that refuses an action while a programming runs.
  static QString RefusalText();

 signals:
  // The programming's notices, emitted where its step stands; they are meant for direct
  // connections.
  //
  // The progress bar and the status text.
  void ProgressReset(bool clear, bool reading);
  void StatusMessage(const QString& text);
  // The progress window: shown once the transfer has ended well, its try of request 158, hidden
  // when the programming ends.
  void UpdateWindowShown();
  void UpdateStepShown(int step);
  void UpdateWindowHidden();
  // A programming has ended, when the step that ended it is over: its identity query is sent, or
  // its message shown.
  void Finished();

 public:
  // Answers of the kernel library to the programming: 7 (end of the transfer), 160 hex (answer to
  // request 158) and 16F hex (answer to request 16E). An answer that the current step does not
  // await changes nothing.
  void TakeAnswer(const TKernelEvent& event);
  // The time-out of the current step.
  void XFerTimeoutTimer();

  // The result of the last step: done, success, and what ended it (1 end of the transfer, 2 answer
  // to 158, 3 answer to 16E, 4 time-out; 0 at the start of a programming).
  bool XferDone = false;
  bool XferOk = false;
  int XferResult = 0;
  QTimer* XFerTimeout = nullptr;
  QTimer* PauseTimer = nullptr;

 private:
  void StartWait(TStep step, int timeout, int job, const QByteArray& request);
  void StepEnded();
  void PauseEnded();
  void SendCheck();
  void Confirmed(bool ok);
  void Finish();

  // The steps from outside, after which the programming tells when it has ended.
  friend class TRoadStep<TModuleProgramming>;

  THost host_;
  TRoadSteps steps_;
  TStep step_ = TStep::Idle;
  int try_ = 0;
  // Copied at the start.
  QByteArray neuronId_;
  QByteArray templatePath_;
  QByteArray checkRequest_;
  QByteArray doneRequest_;
};
