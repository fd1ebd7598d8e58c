// The CSV configuration list: the menu item that shows the dialog, and a CSV line's configuration
// shown in the editor of its type through the template tree and the dummy module.
#include <QAction>
#include <QTreeView>
#include <algorithm>

#include "MainForm.h"
#include "MessageSink.h"
#include "catalogue/ProgramId.h"
#include "dialogs/frmConfigList.h"
#include "trees/ModuleTree.h"

void TMainForm::SetupConfigList() {
  connect(LadeModulausCSVDatei1, &QAction::triggered, this, &TMainForm::LadeModulausCSVDatei1Click);
}

TfrmConfigList* TMainForm::ConfigListDialog() {
  if (frmConfigList) return frmConfigList;
  TfrmConfigList::THost host;
  host.LastProgramId = [this] { return LastProgramId; };
  host.LastNeuronId = [this] { return LastNeuronId; };
  host.ForgetIdentifiedModule = [this](bool neuronIdToo) {
    LastProgramId.clear();
    if (neuronIdToo) LastNeuronId.clear();
  };
  host.ShowConfiguration = [this](const QString& typeCode, const QByteArray& data, const QByteArray& neuronId) {
    return ShowCsvConfiguration(typeCode, data, neuronId);
  };
  host.AskForFile = [this](const QString& preset, const QString& title) { return ExecuteOpenDialog(preset, title); };
  frmConfigList = new TfrmConfigList(std::move(host), this);
  // A dialog built after an identification offers that module's type at once.
  if (!LastNeuronId.isEmpty()) frmConfigList->ModuleIdentified();
  return frmConfigList;
}

void TMainForm::LadeModulausCSVDatei1Click() { ConfigListDialog()->exec(); }

bool TMainForm::ShowCsvConfiguration(const QString& typeCode, const QByteArray& data,
                                     const QByteArray& identifiedNeuronId) {
  const auto ofType = [&](const TModuleNodeData& r) { return !typeCode.isEmpty() && LeadingTypeCode(r.ProgramId) == typeCode; };
  const bool oneType = !identifiedNeuronId.isEmpty();
  // The first template node of the type, of any kind, in tree order. Only a program template gives
  // a dummy module; without an identified module the line goes into nothing else.
  TTreeNode* templ = VorlageModel->FindFirst([&](const TTreeNode& n) { return ofType(n.Record); });
  const bool makesDummy = templ && templ->Record.Kind == nkProgramTemplate;
  if (!templ || (!oneType && !makesDummy)) {
    Messages().ShowMessage(tr("Keine gültige Vorlage für dieses Modul vorhanden"));
    return false;
  }

  // For the identified type, the identified module's node when it is in the tree, else the first
  // module of the type.
  const auto identifiedNode = [&]() -> TTreeNode* {
    if (TTreeNode* node = FindNode_NeuronId(*ModuleModel, identifiedNeuronId))
      if (node->Parent == ModuleModel->Root() && node->Record.Kind == nkModule && ofType(node->Record)) return node;
    for (const auto& child : ModuleModel->Root()->Children)
      if (child->Record.Kind == nkModule && ofType(child->Record)) return child.get();
    return nullptr;
  };

  // Data shorter than the blocks of a node that takes them are refused before an editor fills them
  // up: a write would send the filling over the module's configuration.
  qint64 needed = makesDummy ? ModuleList->GetDataLength(templ->Record.ProgramId) : 0;
  if (oneType)
    if (const TTreeNode* node = identifiedNode()) needed = std::max(needed, ModuleList->GetDataLength(node->Record.ProgramId));
  if (!TModuleReadWrite::FillsItsBlocks(data.size(), needed)) return false;

  VTVorlage->setCurrentIndex(VorlageModel->IndexOf(templ));
  // A program template gives a dummy module, which becomes the focused node of the module tree.
  TTreeNode* const dummy = ShowEditor();
  TTreeNode* node = oneType ? identifiedNode() : dummy;
  if (!node) return true;
  ModuleModel->SetNodeData(node, data);
  // A following write goes to the identified module.
  if (oneType) ModuleModel->SetNeuronId(node, identifiedNeuronId);
  if (dummy && dummy != node) ModuleModel->SetNodeData(dummy, data);

  // The node that took the line is the focused node of the active module tree: the editor's
  // reports and edits go to it, and "Daten schreiben" writes it.
  if (ActiveTree != VTModule || FocusedNode(VTModule) != node) SetActiveTree(VTModule, node);
  InitPanel(VTModule, node);
  return true;
}
