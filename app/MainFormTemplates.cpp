// The template tree's road: the program templates of the program-file folder, and the window's side
// of the tree rules (templates/ModuleTreeRules): dragging modules into the template tree and
// templates onto modules, the dummy module of a program template, a CSV line into a node and the
// node of an identified module.
#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QTreeView>
#include <exception>

#include "win/IniFile.h"
#include "MainForm.h"
#include "MessageSink.h"
#include "catalogue/ModuleClass.h"
#include "dialogs/frmConfigList.h"
#include "templates/ModuleTreeRules.h"
#include "templates/TemplateNodes.h"
#include "templates/TreeDropTarget.h"
#include "trees/ModuleTree.h"

void TMainForm::SetupTemplates() {
  const auto treeOf = [this](const TModuleTreeModel* model) { return model == moduleModel_ ? VTModule : VTVorlage; };
  TModuleTreeRules::THost host;
  host.Modules = moduleModel_;
  host.Templates = vorlageModel_;
  host.Catalogue = [this] { return ModuleList.get(); };
  host.Settings = [this]() -> const TStartupSettings& { return Settings; };
  host.TemplateGroupWord = [this] { return TemplateGroupWord; };
  host.ActiveTree = [this] { return ActiveTree ? ModelOf(ActiveTree) : nullptr; };
  host.Focused = [this, treeOf](TModuleTreeModel* tree) { return FocusedNode(treeOf(tree)); };
  host.Focus = [treeOf](TModuleTreeModel* tree, TTreeNode* node) { treeOf(tree)->setCurrentIndex(tree->IndexOf(node)); };
  host.Activate = [this, treeOf](TModuleTreeModel* tree, TTreeNode* node) { SetActiveTree(treeOf(tree), node); };
  host.ShowInEditors = [this, treeOf](TModuleTreeModel* tree, TTreeNode* node) { InitPanel(treeOf(tree), node); };
  host.Expand = [treeOf](TModuleTreeModel* tree, TTreeNode* node) { treeOf(tree)->setExpanded(tree->IndexOf(node), true); };
  host.WriteFocusedModule = [this] {
    ActionListUpdate();
    AWriteData->trigger();  // the write starts 250 ms later
  };
  host.ProgramModule = [this](const TModuleNodeData& templ, const TModuleNodeData& module) {
    return ProgramModule(templ, module);
  };
  host.RefuseDeleteWhileProgramming = [this](const TTreeNode* node) { return RefuseDeleteWhileProgramming(node); };
  host.ModuleIdentified = [this](const QByteArray& neuronId, const QString& programId) {
    LastProgramId = programId;
    LastNeuronId = neuronId;
    if (frmConfigList) frmConfigList->ModuleIdentified();
  };
  host.StartRead = [this](TTreeNode* node) { readWrite_->StartRead(node); };
  TreeRules = new TModuleTreeRules(std::move(host), this);

  const auto sourceOf = [this](const QMimeData* data) -> QTreeView* {
    if (moduleModel_->IsDragFrom(data)) return VTModule;
    if (vorlageModel_->IsDragFrom(data)) return VTVorlage;
    return nullptr;
  };
  for (QTreeView* tree : {VTModule, VTVorlage}) {
    tree->setDragEnabled(true);
    tree->setDefaultDropAction(Qt::CopyAction);
  }
  // Nothing is dropped within one tree: the module tree takes templates, the template tree modules.
  new TTreeDropTarget(
      VTModule, sourceOf, [this](QTreeView* source) { return source == VTVorlage; },
      [this](QTreeView* source, const QModelIndex& dragged, const QModelIndex& target) {
        TModuleTreeModel* from = ModelOf(source);
        return TreeRules->ModuleTreeTakes(from, from->NodeOf(dragged), moduleModel_->NodeOf(target));
      },
      [this](QTreeView* source, const QModelIndex& dragged, const QModelIndex& target) {
        TreeRules->DropOnModule(ModelOf(source)->NodeOf(dragged), moduleModel_->NodeOf(target));
      });
  new TTreeDropTarget(
      VTVorlage, sourceOf, [this](QTreeView* source) { return source == VTModule; },
      [this](QTreeView* source, const QModelIndex& dragged, const QModelIndex&) {
        TModuleTreeModel* from = ModelOf(source);
        return TreeRules->TemplateTreeTakes(from, from->NodeOf(dragged));
      },
      [this](QTreeView* source, const QModelIndex& dragged, const QModelIndex&) {
        TreeRules->DropOnTemplates(ModelOf(source)->NodeOf(dragged));
      });

  // "Zeige Editor (ohne Modul)" in the menu "Einstellungen" and in the template tree's popup menu.
  ShowEditor1 = findChild<QAction*>(QStringLiteral("ShowEditor1"));
  TBXItem2 = PopupVorlage->findChild<QAction*>(QStringLiteral("TBXItem2"));
  for (QAction* item : {ShowEditor1, TBXItem2}) {
    item->setEnabled(true);
    connect(item, &QAction::triggered, this, &TMainForm::ShowEditor);
  }
}

void TMainForm::LoadProgramTemplates(QTreeView* tree, bool expand) {
  TModuleTreeModel* model = ModelOf(tree);
  if (!model || !ModuleList) return;
  // The old root goes with its program templates (a file might have brought more than one root).
  while (TTreeNode* old = FindNode_NodeType(*model, nkProgramTemplateRoot)) model->DeleteNode(old);

  TModuleNodeData rootRecord;
  rootRecord.Kind = nkProgramTemplateRoot;
  rootRecord.Caption = TemplateRootWord;
  TTreeNode* root = model->InsertChild(nullptr, 0);
  model->SetRecord(root, std::move(rootRecord));
  for (TModuleNodeData& record : ListProgramTemplates(*ModuleList, Settings.ProgDir))
    model->SetRecord(model->AddChild(root), std::move(record));
  tree->setExpanded(model->IndexOf(root), expand);
}

void TMainForm::SaveProgExpand() {
  const TTreeNode* root = FindNode_NodeType(*vorlageModel_, nkProgramTemplateRoot);
  if (!root) return;
  const bool expanded = VTVorlage->isExpanded(vorlageModel_->IndexOf(root));
  // A settings file that cannot be written is shown; the trees are still saved after it.
  try {
    TIniFile ini(ProgramFolder + kSettingsFile);
    ini.WriteBool("STARTUP", "PROG_EXPAND", expanded);
  } catch (const std::exception& e) {
    Messages().ShowMessage(QString::fromLocal8Bit(e.what()));
  }
}

TTreeNode* TMainForm::ShowEditor() { return TreeRules->ShowEditor(); }
