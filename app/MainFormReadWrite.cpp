// The main window's side of reading, writing and verifying: the read/write road gets the module
// tree, the catalogue, the kernel, the progress bar, the status text, the editors and the log.
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QThread>
#include <QTreeView>

#include "MainForm.h"
#include "Timing.h"
#include "readwrite/ModuleReadWrite.h"
#include "trees/ModuleTree.h"

void TMainForm::SetupReadWrite() {
  TModuleReadWrite::THost host;
  host.Modules = moduleModel_;
  host.Catalogue = [this] { return ModuleList.get(); };
  host.StartJob = [this](int job, const QByteArray& request) { StartJob(job, request); };
  host.FocusedModule = [this] { return FocusedNode(VTModule); };
  host.ApplyEditors = [this] { ApplyActivePanel(); };
  host.WriteLog = [this] {
    return TModuleReadWrite::TWriteLog{TBXLogFileAuftrag->text(), OrderLog, QDateTime::currentDateTime()};
  };
  host.Pause = [this](int milliseconds) { Pause(milliseconds); };
  if (!Pause) Pause = [](int milliseconds) { QThread::msleep(unsigned(Timing::Ms(milliseconds))); };
  readWrite_ = new TModuleReadWrite(std::move(host), this);

  // The road goes on when these return: they run where it emits them.
  connect(readWrite_, &TModuleReadWrite::ProgressReset, this, &TMainForm::ResetProgress, Qt::DirectConnection);
  connect(readWrite_, &TModuleReadWrite::ProgressChanged, this, &TMainForm::SetProgress, Qt::DirectConnection);
  connect(readWrite_, &TModuleReadWrite::StatusMessage, this, &TMainForm::ShowStatusMessage, Qt::DirectConnection);
  connect(readWrite_, &TModuleReadWrite::Identified, this, &TMainForm::AddIdentifiedModule, Qt::DirectConnection);
  connect(readWrite_, &TModuleReadWrite::ReadCompleted, this, &TMainForm::ReadCompleted, Qt::DirectConnection);
  connect(
      readWrite_, &TModuleReadWrite::DataRestored, this,
      [this](TTreeNode* node) {
        if (ActiveTree == VTModule && FocusedNode(VTModule) == node) InitPanel(VTModule, node);
      },
      Qt::DirectConnection);
  connect(
      readWrite_, &TModuleReadWrite::WriteActionEnabled, this,
      [this](bool enabled) {
        AWriteData->setEnabled(enabled);
        if (enabled) ActionListUpdate();
      },
      Qt::DirectConnection);
  connect(
      readWrite_, &TModuleReadWrite::VerifiedWrite, this,
      [this](TTreeNode* node, const TModuleReadWrite::TWriteLog& write) {
        if (cbLogFile->isChecked()) LogVerifiedWrite(node, write);
      },
      Qt::DirectConnection);

  connect(AReadData, &QAction::triggered, readWrite_, &TModuleReadWrite::AReadDataExecute);
  connect(AWriteData, &QAction::triggered, readWrite_, &TModuleReadWrite::AWriteDataExecute);
  AReadData->setToolTip(tr("Liest die Daten des gewählten KOB's neu ein"));
  AWriteData->setToolTip(tr("Schreibt die momentan im Editor vorhandene Konfiguration in das KOB"));
}

// A completed read makes its node the focused node of the active module tree; the editors are
// filled from it once: by the change of focus, or here when the node was focused already. For a
// type that the editor control serves, the control re-encodes the data and reports it back into
// the node before the verification compares it.
void TMainForm::ReadCompleted(TTreeNode* node) {
  const bool focusMoves = FocusedNode(VTModule) != node;
  SetActiveTree(VTModule, node);
  if (!focusMoves) InitPanel(VTModule, node);
}
