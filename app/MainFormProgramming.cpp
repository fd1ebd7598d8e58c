// The main window's side of reprogramming a module: the programming road gets the kernel, the
// progress bar, the status text and the progress window, and actions that would free its nodes
// are refused while it runs.
#include <vector>

#include "dialogs/frmModuleInit.h"
#include "MainForm.h"
#include "MessageSink.h"
#include "programming/ModuleProgramming.h"
#include "trees/ModuleTree.h"

void TMainForm::SetupProgramming() {
  TModuleProgramming::THost host;
  host.ProgramFolder = ProgramFolder;
  host.LanguageCode = LanguageCode;
  host.ProgDir = [this] { return Settings.ProgDir; };
  host.StartJob = [this](int job, const QByteArray& request) { StartJob(job, request); };
  programming_ = new TModuleProgramming(std::move(host), this);

  connect(programming_, &TModuleProgramming::ProgressReset, this, &TMainForm::ResetProgress, Qt::DirectConnection);
  connect(programming_, &TModuleProgramming::StatusMessage, this, &TMainForm::ShowStatusMessage, Qt::DirectConnection);
  // The progress window is built when a programming first shows it.
  connect(
      programming_, &TModuleProgramming::UpdateWindowShown, this,
      [this] {
        if (!frmModuleInit) frmModuleInit = new TfrmModuleInit(this);
        frmModuleInit->ShowUpdateWindow();
      },
      Qt::DirectConnection);
  connect(
      programming_, &TModuleProgramming::UpdateStepShown, this,
      [this](int step) {
        if (frmModuleInit) frmModuleInit->ShowUpdateStep(step);
      },
      Qt::DirectConnection);
  connect(
      programming_, &TModuleProgramming::UpdateWindowHidden, this,
      [this] {
        if (frmModuleInit) frmModuleInit->HideUpdateWindow();
      },
      Qt::DirectConnection);
}

bool TMainForm::ProgramModule(const TModuleNodeData& templ, const TModuleNodeData& module) {
  return programming_->ProgramModule(templ, module);
}

bool TMainForm::ProgrammingRunning() const { return programming_->Running(); }

bool TMainForm::RefuseWhileProgramming() {
  if (!ProgrammingRunning()) return false;
  Messages().ShowMessage(TModuleProgramming::RefusalText());
  return true;
}

bool TMainForm::RefuseDeleteWhileProgramming(const TTreeNode* node) {
  if (!node || !ProgrammingRunning()) return false;
  // The node and everything beneath it, without recursion: a tree read from a file may be deep.
  std::vector<const TTreeNode*> pending{node};
  while (!pending.empty()) {
    const TTreeNode* n = pending.back();
    pending.pop_back();
    if (programming_->Holds(n->Record)) {
      Messages().ShowMessage(TModuleProgramming::RefusalText());
      return true;
    }
    for (const auto& child : n->Children) pending.push_back(child.get());
  }
  return false;
}
