// The CSV configuration list: the menu item that shows the dialog, and a CSV line's configuration
// shown in the editor of its type through the template tree and the dummy module.
#include <QAction>
#include <QTreeView>

#include "MainForm.h"
#include "MessageSink.h"
#include "dialogs/frmConfigList.h"
#include "trees/ModuleTree.h"

void TMainForm::SetupConfigList() {
  connect(LadeModulausCSVDatei1, &QAction::triggered, this, &TMainForm::LadeModulausCSVDatei1Click);
}

void TMainForm::LadeModulausCSVDatei1Click() {
  if (!frmConfigList) {
    frmConfigList = new TfrmConfigList(*this);
    // A dialog built after an identification offers that module's type at once.
    if (!LastNeuronId.isEmpty()) frmConfigList->ModuleIdentified();
  }
  frmConfigList->exec();
}

bool TMainForm::ShowCsvConfiguration(const QString& typeCode, const QByteArray& data,
                                     const QByteArray& identifiedNeuronId) {
  const auto ofType = [&](const TModuleNodeData& r) { return !typeCode.isEmpty() && r.ProgramId.left(5) == typeCode; };
  // The first template node of the type, of any kind, in tree order.
  TTreeNode* templ = VorlageModel->FindFirst([&](const TTreeNode& n) { return ofType(n.Record); });
  if (!templ) {
    Messages().ShowMessage(tr("Keine gültige Vorlage für dieses Modul vorhanden"));
    return false;
  }
  VTVorlage->setCurrentIndex(VorlageModel->IndexOf(templ));
  // A program template gives a dummy module, which becomes the focused node of the module tree.
  TTreeNode* const dummy = ShowEditor();

  // The identified module's node when it is in the tree, else the first module of the type.
  TTreeNode* node = nullptr;
  if (!identifiedNeuronId.isEmpty()) {
    node = FindNode_NeuronId(*ModuleModel, identifiedNeuronId);
    if (node && (node->Parent != ModuleModel->Root() || node->Record.Kind != nkModule || !ofType(node->Record)))
      node = nullptr;
  }
  if (!node) {
    for (const auto& child : ModuleModel->Root()->Children)
      if (child->Record.Kind == nkModule && ofType(child->Record)) {
        node = child.get();
        break;
      }
  }
  if (!node) return true;
  node->Record.Data = data.left(kMaxNodeData);
  // A following write goes to the identified module.
  if (!identifiedNeuronId.isEmpty()) node->Record.NeuronIdOrPath = identifiedNeuronId;
  ModuleModel->NodeChanged(node);

  // The node the editor shows becomes the focused node of the active module tree: the editor's
  // reports and edits go to that node, and "Daten schreiben" writes it. For an identified module
  // that is its node, so the configuration goes to that module; otherwise the dummy made for the
  // line, or else the node that took the data. The dummy holds the line's configuration as well.
  TTreeNode* shown = node;
  if (dummy && dummy != node) {
    dummy->Record.Data = data.left(kMaxNodeData);
    ModuleModel->NodeChanged(dummy);
    if (identifiedNeuronId.isEmpty()) shown = dummy;
  }
  if (ActiveTree != VTModule || FocusedNode(VTModule) != shown) SetActiveTree(VTModule, shown);
  InitPanel(VTModule, shown);
  return true;
}
