// The template tree's road: the program templates of the program-file folder, dragging modules into
// the template tree and templates onto modules, and the dummy module of a program template.
#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QMimeData>
#include <QTreeView>
#include <exception>

#include "win/IniFile.h"
#include "MainForm.h"
#include "MessageSink.h"
#include "catalogue/ModuleClass.h"
#include "templates/TemplateNodes.h"
#include "templates/TreeDropTarget.h"
#include "trees/ModuleTree.h"

void TMainForm::SetupTemplates() {
  const auto sourceOf = [this](const QMimeData* data) -> QTreeView* {
    if (ModuleModel->IsDragFrom(data)) return VTModule;
    if (VorlageModel->IsDragFrom(data)) return VTVorlage;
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
        return VTModuleDragOver(source, ModelOf(source)->NodeOf(dragged), ModuleModel->NodeOf(target));
      },
      [this](QTreeView* source, const QModelIndex& dragged, const QModelIndex& target) {
        VTModuleDragDrop(ModelOf(source)->NodeOf(dragged), ModuleModel->NodeOf(target));
      });
  new TTreeDropTarget(
      VTVorlage, sourceOf, [this](QTreeView* source) { return source == VTModule; },
      [this](QTreeView* source, const QModelIndex& dragged, const QModelIndex&) {
        return VTVorlageDragOver(source, ModelOf(source)->NodeOf(dragged));
      },
      [this](QTreeView* source, const QModelIndex& dragged, const QModelIndex&) {
        VTVorlageDragDrop(ModelOf(source)->NodeOf(dragged));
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
  const TTreeNode* root = FindNode_NodeType(*VorlageModel, nkProgramTemplateRoot);
  if (!root) return;
  const bool expanded = VTVorlage->isExpanded(VorlageModel->IndexOf(root));
  // A settings file that cannot be written is shown; the trees are still saved after it.
  try {
    TIniFile ini(ProgramFolder + kSettingsFile);
    ini.WriteBool("STARTUP", "PROG_EXPAND", expanded);
  } catch (const std::exception& e) {
    Messages().ShowMessage(QString::fromLocal8Bit(e.what()));
  }
}

bool TMainForm::VTModuleDragOver(const QTreeView* source, const TTreeNode* dragged, const TTreeNode* target) const {
  return source == VTVorlage && dragged && target &&
         ModuleTakesTemplate(dragged->Record, target->Record, Settings.AllowAllModules);
}

bool TMainForm::VTVorlageDragOver(const QTreeView* source, const TTreeNode* dragged) const {
  return source == VTModule && dragged && dragged->Record.Kind == nkModule && ModuleList &&
         ModuleList->IsKnownType(dragged->Record.ProgramId);
}

void TMainForm::VTModuleDragDrop(TTreeNode* dragged, TTreeNode* target) {
  if (!dragged || !target) return;
  if (dragged->Record.Kind == nkDataTemplate) {
    // The module takes the template's data; nothing else of it changes.
    ModuleModel->CopyNodeData(target, dragged->Record);
    SetActiveTree(VTModule, target);
    InitPanel(VTModule, target);
    if (Settings.WriteAfterDragDrop) {
      ActionListUpdate();
      AWriteData->trigger();  // the write starts 250 ms later
    }
    return;
  }
  if (dragged->Record.Kind != nkProgramTemplate) return;
  SetActiveTree(VTModule, target);
  // The question lets the window run on, so the nodes may be gone when it is answered: the
  // programming takes copies of both records.
  const TModuleNodeData templ = dragged->Record;
  const TModuleNodeData module = target->Record;
  if (Messages().AskWarningYesNo(tr("Wollen Sie das Program-Update wirklich durchführen?")) ==
      IMessageSink::Answer::Yes)
    ProgramModule(templ, module);
}

void TMainForm::VTVorlageDragDrop(TTreeNode* dragged) {
  if (!dragged) return;
  const TModuleNodeData& module = dragged->Record;
  if (!ModuleList->IsKnownType(module.ProgramId)) return;
  TTreeNode* group = FindNode_NodeType_ProgId(*VorlageModel, nkDataTemplateGroup, module.ProgramId);
  if (!group) {
    group = VorlageModel->AddChild();
    VorlageModel->SetRecord(group, DataTemplateGroupOf(module, ModuleList->GetTypeName(module.ProgramId), TemplateGroupWord));
  }
  TTreeNode* node = VorlageModel->AddChild(group);
  VorlageModel->SetRecord(node, DataTemplateOf(module));
  VTVorlage->setExpanded(VorlageModel->IndexOf(group), true);
  SetActiveTree(VTVorlage, node);
}

TTreeNode* TMainForm::ShowEditor() {
  const TTreeNode* templ = FocusedNode(VTVorlage);
  if (!templ || templ->Record.Kind != nkProgramTemplate || !ModuleList) return nullptr;
  TModuleNodeData dummy = DummyModuleOf(templ->Record, *ModuleList, DateTimeToReadDate(QDateTime::currentDateTime()));
  if (Settings.ShowOnly1Module) {
    // Clearing the tree must not free the module of a running programming.
    if (RefuseDeleteWhileProgramming(ModuleModel->Root())) return nullptr;
    ModuleModel->Clear();
  }
  TTreeNode* node = ModuleModel->AddChild();
  ModuleModel->SetRecord(node, std::move(dummy));
  // The focus change makes the module tree active and fills the editors.
  VTModule->setCurrentIndex(ModuleModel->IndexOf(node));
  return node;
}
