/*
 * Runs one module programming as a timer-driven state machine. ProgramModule checks the fit, the
 * Neuron ID and the program file, copies the file, then starts the transfer. TakeAnswer or
 * XFerTimeoutTimer ends a waiting step, and StepEnded picks the next one: after a good transfer
 * the check request; after a good check a pause and then the done request; after a good done a
 * pause and then Confirmed. A failed check or done sends the check again, up to kTries times.
 * Finish returns to Idle and stops both timers. Each entry point holds a TRoadStep while it runs.
 */
#include "programming/ModuleProgramming.h"

#include <QFileInfo>
#include <QTimer>

#include "win/CodePage1252.h"
#include "catalogue/ProgramId.h"
#include "catalogue/ProgramTemplateFile.h"
#include "kernel/KernelRequests.h"
#include "MessageSink.h"
#include "RoadStep.h"
#include "programming/ProgramChecks.h"
#include "programming/ProgramFile.h"
#include "Timing.h"
#include "trees/ModuleNode.h"

namespace {
constexpr int kNeuronIdBytes = 6;

// The timer is a child of owner, so Qt deletes it together with its owner.
QTimer* SingleShot(QObject* owner, const char* name) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QString::fromLatin1(name));
  timer->setSingleShot(true);
  return timer;
}
}  // namespace

TModuleProgramming::TModuleProgramming(THost host, QObject* parent) : QObject(parent), host_(std::move(host)) {
  setObjectName("ModuleProgramming");
  XFerTimeout = SingleShot(this, "XFerTimeout");
  PauseTimer = SingleShot(this, "ProgramPause");
  connect(XFerTimeout, &QTimer::timeout, this, &TModuleProgramming::XFerTimeoutTimer);
  connect(PauseTimer, &QTimer::timeout, this, &TModuleProgramming::PauseEnded);
}

QString TModuleProgramming::RefusalText() {
  return tr("Ein Modul wird gerade programmiert. Bitte warten Sie, bis das Update beendet ist.");
}

// Compares the record's kind and bytes with the copies taken at start. Finish does not clear these
// copies, so the Running() test alone makes an ended programming hold nothing.
bool TModuleProgramming::Holds(const TModuleNodeData& record) const {
  if (!Running()) return false;
  return (record.Kind == nkModule && record.NeuronIdOrPath == neuronId_) ||
         (record.Kind == nkProgramTemplate && record.NeuronIdOrPath == templatePath_);
}

bool TModuleProgramming::ProgramModule(const TModuleNodeData& templ, const TModuleNodeData& module) {
  const TRoadStep step(this);
  // Refuses a second programming while one is still running.
  if (Running()) {
    Messages().ShowMessage(RefusalText());
    return false;
  }
  const QString warning = ProgramFitWarning({templ.ProgramId, templ.HwClass}, {module.ProgramId, module.HwClass},
                                            host_.LanguageCode);
  if (!warning.isEmpty()) {
    Messages().ShowWarning(warning);
    return false;
  }
  // Requests carry exactly six bytes of Neuron ID; anything else would address another module.
  if (module.NeuronIdOrPath.size() != kNeuronIdBytes) {
    Messages().ShowMessage(tr("Die Neuron-ID des Moduls ist ungültig (%1 statt 6 Bytes); das Modul wird nicht "
                              "programmiert.")
                               .arg(module.NeuronIdOrPath.size()));
    return false;
  }
  // The stored path counts only where it names the template's own file in the program-file folder.
  const QString programFile =
      ProgramTemplateFile(templ.NeuronIdOrPath, templ.ProgramId, host_.ProgDir ? host_.ProgDir() : QString());
  // programSize is filled only when a file was named; otherwise the state is Missing without a
  // call.
  qint64 programSize = 0;
  const TProgramFileState programState =
      programFile.isEmpty() ? TProgramFileState::Missing : ProgramFileState(programFile, &programSize);
  if (programState == TProgramFileState::Missing) {
    Messages().ShowMessage(tr("Die Programmdatei \"%1\" wurde nicht gefunden; das Modul wird nicht programmiert.")
                               .arg(programFile.isEmpty() ? FromCp1252(templ.NeuronIdOrPath) : programFile));
    return false;
  }
  // A file without a program ID is no program; nothing of it goes on the line.
  if (programState == TProgramFileState::TooShort) {
    Messages().ShowMessage(tr("Die Programmdatei \"%1\" ist zu kurz für eine Programm-ID (%2 Bytes); das Modul wird "
                              "nicht programmiert.")
                               .arg(programFile)
                               .arg(programSize));
    return false;
  }

  neuronId_ = module.NeuronIdOrPath;
  templatePath_ = templ.NeuronIdOrPath;
  // Both requests are built once here and reused for every try.
  checkRequest_ = MakeProgramCheck(neuronId_, LeadingTypeCode(templ.ProgramId).toLatin1());
  doneRequest_ = MakeProgramDone(neuronId_);
  try_ = 0;
  XferResult = 0;

  // A copy that failed must not leave an older program to be transferred.
  QString why;
  // step_ is still Idle at this point, yet Finish on failure still emits the reset and hide
  // notices.
  if (!CopyProgramFile(programFile, host_.ProgramFolder + kLonApbFile, &why)) {
    Finish();
    Messages().ShowMessage(tr("Die Programmdatei konnte nicht nach \"%1\" kopiert werden: %2")
                               .arg(host_.ProgramFolder + kLonApbFile, why));
    return false;
  }

  emit ProgressReset(false, false);
  // The transfer job carries an empty request.
  StartWait(TStep::Transfer, kTransferTimeout, kJobProgramTransfer, {});
  return true;
}

// step_ and the timer are set before StartJob. A synchronous answer then matches the current step,
// and its stop() cancels this step's time-out.
void TModuleProgramming::StartWait(TStep step, int timeout, int job, const QByteArray& request) {
  XferDone = false;
  XferOk = false;
  step_ = step;
  steps_.Busy = true;  // also when the wait ends within this step
  XFerTimeout->setInterval(Timing::Ms(timeout));
  XFerTimeout->start();
  // Nothing may follow the job here: an answer can already end this step inside the call.
  host_.StartJob(job, request);
}

// Transfer status 1 counts as a failure and any other value as success. The check succeeds on
// Result160 == 1, and the done on Result16F == 4. An answer meant for another step returns without
// stopping the timer.
void TModuleProgramming::TakeAnswer(const TKernelEvent& event) {
  const TRoadStep step(this);
  switch (event.Code()) {
    case kEvTransferEnd:
      if (step_ != TStep::Transfer) return;
      XferResult = 1;
      XferOk = event.TransferStatus() != 1;
      break;
    case kEvProgramCheck:
      if (step_ != TStep::Check) return;
      XferResult = 2;
      XferOk = event.Result160() == 1;
      break;
    case kEvProgramDone:
      if (step_ != TStep::Done) return;
      XferResult = 3;
      XferOk = event.Result16F() == 4;
      break;
    default:
      return;
  }
  XFerTimeout->stop();
  XferDone = true;
  StepEnded();
}

void TModuleProgramming::XFerTimeoutTimer() {
  const TRoadStep step(this);
  XFerTimeout->stop();
  // A time-out arriving during a pause or while Idle changes nothing.
  if (step_ != TStep::Transfer && step_ != TStep::Check && step_ != TStep::Done) return;
  XferOk = false;
  XferDone = true;
  XferResult = 4;
  StepEnded();
}

// A failed transfer is final and is never retried. The message shows XferResult: 1 for a failed
// transfer status, 4 for a time-out.
void TModuleProgramming::StepEnded() {
  switch (step_) {
    case TStep::Transfer:
      if (!XferOk) {
        const int result = XferResult;
        Finish();
        Messages().ShowMessage(tr("Fehler bei der Dateiübertragung Fehler-Nr.: %1").arg(result));
        return;
      }
      emit ProgressReset(true, false);
      emit UpdateWindowShown();
      SendCheck();
      return;
    case TStep::Check:
      if (XferOk) {
        XferDone = false;
        XferOk = false;
        step_ = TStep::PauseBeforeDone;
        PauseTimer->setInterval(Timing::Ms(kPause));
        PauseTimer->start();
        return;
      }
      break;
    case TStep::Done:
      if (XferOk) {
        emit StatusMessage(tr("Modul erfolgreich programmiert"));
        step_ = TStep::PauseAfterSuccess;
        PauseTimer->setInterval(Timing::Ms(kPause));
        PauseTimer->start();
        return;
      }
      break;
    default:
      return;
  }
  // This try failed: the next one follows at once.
  if (++try_ < kTries)
    SendCheck();
  else
    Confirmed(false);
}

// Only the two pause steps act. Finish stops PauseTimer, so the pause does not fire after the
// programming ends.
void TModuleProgramming::PauseEnded() {
  const TRoadStep step(this);
  if (step_ == TStep::PauseBeforeDone)
    StartWait(TStep::Done, kDoneTimeout, kJobSendAwait, doneRequest_);
  else if (step_ == TStep::PauseAfterSuccess)
    Confirmed(true);
}

// Reports the try number before the check is sent.
void TModuleProgramming::SendCheck() {
  emit UpdateStepShown(try_);
  StartWait(TStep::Check, kCheckTimeout, kJobSendAwait, checkRequest_);
}

// Finish runs first, so Running() is already false when the identity job starts.
void TModuleProgramming::Confirmed(bool ok) {
  const QByteArray neuronId = neuronId_;
  Finish();
  // The module's identity report refreshes its node and reads it again.
  if (ok)
    host_.StartJob(kJobSendAwait, MakeIdentityQuery(neuronId));
  else
    Messages().ShowMessage(tr("Modul konnte nicht upgedatet werden !"));
}

void TModuleProgramming::Finish() {
  step_ = TStep::Idle;
  XFerTimeout->stop();
  PauseTimer->stop();
  emit ProgressReset(true, false);
  emit UpdateWindowHidden();
}
