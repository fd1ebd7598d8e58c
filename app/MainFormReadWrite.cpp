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
  host.Modules = ModuleModel;
  host.Catalogue = [this] { return ModuleList.get(); };
  host.StartJob = [this](int job, const QByteArray& request) { StartJob(job, request); };
  host.ResetProgress = [this](bool clear, bool reading) { ResetProgress(clear, reading); };
  host.SetProgress = [this](int total, int done) { SetProgress(total, done); };
  host.ShowStatusMessage = [this](const QString& text) { ShowStatusMessage(text); };
  host.FocusedModule = [this] { return FocusedNode(VTModule); };
  host.ApplyEditors = [this] { ApplyActivePanel(); };
  host.Identified = [this](const QByteArray& neuronId, const QByteArray& programId) {
    AddIdentifiedModule(neuronId, programId);
  };
  host.ReadCompleted = [this](TTreeNode* node) { ReadCompleted(node); };
  host.DataRestored = [this](TTreeNode* node) {
    if (ActiveTree == VTModule && FocusedNode(VTModule) == node) InitPanel(VTModule, node);
  };
  host.EnableWriteAction = [this](bool enabled) {
    AWriteData->setEnabled(enabled);
    if (enabled) ActionListUpdate();
  };
  host.WriteLog = [this] {
    return TModuleReadWrite::TWriteLog{TBXLogFileAuftrag->text(), OrderLog, QDateTime::currentDateTime()};
  };
  host.LogVerifiedWrite = [this](TTreeNode* node, const TModuleReadWrite::TWriteLog& write) {
    if (cbLogFile->isChecked()) LogVerifiedWrite(node, write);
  };
  host.Pause = [this](int milliseconds) { Pause(milliseconds); };
  Pause = [](int milliseconds) { QThread::msleep(unsigned(Timing::Ms(milliseconds))); };
  ReadWrite = new TModuleReadWrite(std::move(host), this);

  connect(AReadData, &QAction::triggered, ReadWrite, &TModuleReadWrite::AReadDataExecute);
  connect(AWriteData, &QAction::triggered, ReadWrite, &TModuleReadWrite::AWriteDataExecute);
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
