#include "templates/ModuleTreeRules.h"

#include <QApplication>
#include <QDateTime>
#include <algorithm>
#include <utility>

#include "MessageSink.h"
#include "Settings.h"
#include "catalogue/ModuleClass.h"
#include "catalogue/ProgramId.h"
#include "readwrite/ModuleReadWrite.h"
#include "templates/TemplateNodes.h"
#include "trees/ModuleTree.h"

TModuleTreeRules::TModuleTreeRules(THost host, QObject* parent) : QObject(parent), host_(std::move(host)) {
  setObjectName(QStringLiteral("ModuleTreeRules"));
}

bool TModuleTreeRules::CanDragModule(const TModuleNodeData& r) const {
  const TModuleList* catalogue = host_.Catalogue();
  return catalogue && catalogue->IsKnownType(r.ProgramId);
}

bool TModuleTreeRules::CanDragTemplate(const TModuleNodeData& r) {
  return r.Kind == nkDataTemplate || r.Kind == nkProgramTemplate;
}

bool TModuleTreeRules::ModuleTreeTakes(const TModuleTreeModel* source, const TTreeNode* dragged,
                                       const TTreeNode* target) const {
  return source == host_.Templates && dragged && target &&
         ModuleTakesTemplate(dragged->Record, target->Record, host_.Settings().AllowAllModules);
}

bool TModuleTreeRules::TemplateTreeTakes(const TModuleTreeModel* source, const TTreeNode* dragged) const {
  return source == host_.Modules && dragged && dragged->Record.Kind == nkModule && CanDragModule(dragged->Record);
}

void TModuleTreeRules::DropOnModule(TTreeNode* dragged, TTreeNode* target) {
  if (!dragged || !target) return;
  TModuleTreeModel* const modules = host_.Modules;
  if (dragged->Record.Kind == nkDataTemplate) {
    // The module takes the template's data; nothing else of it changes.
    modules->CopyNodeData(target, dragged->Record);
    host_.Activate(modules, target);
    host_.ShowInEditors(modules, target);
    if (host_.Settings().WriteAfterDragDrop) host_.WriteFocusedModule();
    return;
  }
  if (dragged->Record.Kind != nkProgramTemplate) return;
  host_.Activate(modules, target);
  // The question lets the window run on, so the nodes may be gone when it is answered: the
  // programming takes copies of both records.
  const TModuleNodeData templ = dragged->Record;
  const TModuleNodeData module = target->Record;
  if (Messages().AskWarningYesNo(tr("Wollen Sie das Program-Update wirklich durchführen?")) ==
      IMessageSink::Answer::Yes)
    host_.ProgramModule(templ, module);
}

void TModuleTreeRules::DropOnTemplates(TTreeNode* dragged) {
  if (!dragged) return;
  const TModuleNodeData& module = dragged->Record;
  const TModuleList* catalogue = host_.Catalogue();
  if (!catalogue || !catalogue->IsKnownType(module.ProgramId)) return;
  TModuleTreeModel* const templates = host_.Templates;
  TTreeNode* group = FindNode_NodeType_ProgId(*templates, nkDataTemplateGroup, module.ProgramId);
  if (!group) {
    group = templates->AddChild();
    templates->SetRecord(group, DataTemplateGroupOf(module, catalogue->GetTypeName(module.ProgramId),
                                                    host_.TemplateGroupWord()));
  }
  TTreeNode* node = templates->AddChild(group);
  templates->SetRecord(node, DataTemplateOf(module));
  host_.Expand(templates, group);
  host_.Activate(templates, node);
}

TTreeNode* TModuleTreeRules::ShowEditor() {
  const TTreeNode* templ = host_.Focused(host_.Templates);
  const TModuleList* catalogue = host_.Catalogue();
  if (!templ || templ->Record.Kind != nkProgramTemplate || !catalogue) return nullptr;
  TModuleNodeData dummy = DummyModuleOf(templ->Record, *catalogue, DateTimeToReadDate(QDateTime::currentDateTime()));
  TModuleTreeModel* const modules = host_.Modules;
  if (host_.Settings().ShowOnly1Module) {
    // Clearing the tree must not free the module of a running programming.
    if (host_.RefuseDeleteWhileProgramming(modules->Root())) return nullptr;
    modules->Clear();
  }
  TTreeNode* node = modules->AddChild();
  modules->SetRecord(node, std::move(dummy));
  // The focus change makes the module tree active and fills the editors.
  host_.Focus(modules, node);
  return node;
}

bool TModuleTreeRules::ShowCsvConfiguration(const QString& typeCode, const QByteArray& data,
                                            const QByteArray& identifiedNeuronId) {
  TModuleTreeModel* const modules = host_.Modules;
  const TModuleList* catalogue = host_.Catalogue();
  const auto ofType = [&](const TModuleNodeData& r) { return !typeCode.isEmpty() && LeadingTypeCode(r.ProgramId) == typeCode; };
  const bool oneType = !identifiedNeuronId.isEmpty();
  // The first template node of the type, of any kind, in tree order. Only a program template gives
  // a dummy module; without an identified module the line goes into nothing else.
  TTreeNode* templ = host_.Templates->FindFirst([&](const TTreeNode& n) { return ofType(n.Record); });
  const bool makesDummy = templ && templ->Record.Kind == nkProgramTemplate;
  if (!templ || (!oneType && !makesDummy)) {
    Messages().ShowMessage(tr("Keine gültige Vorlage für dieses Modul vorhanden"));
    return false;
  }

  // For the identified type, the identified module's node when it is in the tree, else the first
  // module of the type.
  const auto identifiedNode = [&]() -> TTreeNode* {
    if (TTreeNode* node = FindNode_NeuronId(*modules, identifiedNeuronId))
      if (node->Parent == modules->Root() && node->Record.Kind == nkModule && ofType(node->Record)) return node;
    for (const auto& child : modules->Root()->Children)
      if (child->Record.Kind == nkModule && ofType(child->Record)) return child.get();
    return nullptr;
  };

  // Data shorter than the blocks of a node that takes them are refused before an editor fills them
  // up: a write would send the filling over the module's configuration.
  qint64 needed = makesDummy ? catalogue->GetDataLength(templ->Record.ProgramId) : 0;
  if (oneType)
    if (const TTreeNode* node = identifiedNode()) needed = std::max(needed, catalogue->GetDataLength(node->Record.ProgramId));
  if (!TModuleReadWrite::FillsItsBlocks(data.size(), needed)) return false;

  host_.Focus(host_.Templates, templ);
  // A program template gives a dummy module, which becomes the focused node of the module tree.
  TTreeNode* const dummy = ShowEditor();
  TTreeNode* node = oneType ? identifiedNode() : dummy;
  if (!node) return true;
  modules->SetNodeData(node, data);
  // A following write goes to the identified module.
  if (oneType) modules->SetNeuronId(node, identifiedNeuronId);
  if (dummy && dummy != node) modules->SetNodeData(dummy, data);

  // The node that took the line is the focused node of the active module tree: the editor's
  // reports and edits go to it, and "Daten schreiben" writes it.
  if (host_.ActiveTree() != modules || host_.Focused(modules) != node) host_.Activate(modules, node);
  host_.ShowInEditors(modules, node);
  return true;
}

void TModuleTreeRules::AddIdentifiedModule(const QByteArray& neuronId, const QByteArray& programIdBytes) {
  QApplication::beep();
  TModuleTreeModel* const modules = host_.Modules;
  if (host_.Settings().ShowOnly1Module) modules->Clear();

  const QString programId = QString::fromLatin1(programIdBytes);
  const TModuleList* catalogue = host_.Catalogue();
  TTreeNode* node = FindNode_NeuronId(*modules, neuronId);
  if (!node) node = modules->AddChild();
  TModuleNodeData r = node->Record;
  r.Caption = catalogue->GetTypeName(programId);
  r.Kind = nkModule;
  r.ReadDate = DateTimeToReadDate(QDateTime::currentDateTime());
  r.ProgramId = programId;
  r.HwClass = catalogue->GetHwClass(programId);
  r.NeuronIdOrPath = neuronId;
  r.Data.clear();  // data held from before is dropped
  modules->SetRecord(node, std::move(r));
  host_.ModuleIdentified(neuronId, programId);

  // The module is read now; the node is focused and shown when the read completes. A type the
  // catalogue does not know has no blocks: the identification ends here.
  host_.StartRead(node);
}
