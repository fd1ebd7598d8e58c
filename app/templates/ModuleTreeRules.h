#pragma once
// The rules of the two trees that go beyond a single node: what may be dragged and where it may be
// dropped, what a drop does, the dummy module of a program template, a CSV line shown through a
// template of its type, and the node of a module that has been identified. The rules change the
// trees through their models and ask the main window, through THost, for what only the window
// knows: its settings, which tree is active, the editors and the roads a rule starts.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

#include "trees/ModuleNode.h"

class TModuleList;
class TModuleTreeModel;
struct TStartupSettings;
struct TTreeNode;

class TModuleTreeRules : public QObject {
  Q_OBJECT

 public:
  // What the rules use of the main window. A tree is named by its model.
  struct THost {
    TModuleTreeModel* Modules = nullptr;    // the module tree
    TModuleTreeModel* Templates = nullptr;  // the template tree
    // The module-type catalogue; null while there is none.
    std::function<const TModuleList*()> Catalogue;
    std::function<const TStartupSettings&()> Settings;
    // The word after a type's name in the caption of its data-template group.
    std::function<QString()> TemplateGroupWord;
    // The active tree (the one whose focused node the editors show); null while there is none.
    std::function<TModuleTreeModel*()> ActiveTree;
    // A tree's focused node; null when there is none.
    std::function<TTreeNode*(TModuleTreeModel* tree)> Focused;
    // Focuses a node in its tree as a click does: a module or data template makes its tree the
    // active one and the editors show it.
    std::function<void(TModuleTreeModel* tree, TTreeNode* node)> Focus;
    // Makes a tree the active one, with the node focused and selected.
    std::function<void(TModuleTreeModel* tree, TTreeNode* node)> Activate;
    // The editors show a node of a tree.
    std::function<void(TModuleTreeModel* tree, TTreeNode* node)> ShowInEditors;
    // Opens a node of a tree.
    std::function<void(TModuleTreeModel* tree, TTreeNode* node)> Expand;
    // "Daten schreiben" for the module tree's focused node (the write starts after its delay).
    std::function<void()> WriteFocusedModule;
    // Reprograms a module with a program template's program; the records are copies.
    std::function<bool(const TModuleNodeData& templ, const TModuleNodeData& module)> ProgramModule;
    // True, and said so, when removing the node (or one beneath it) would free a running
    // programming's nodes.
    std::function<bool(const TTreeNode* node)> RefuseDeleteWhileProgramming;
    // A module has been identified and has its node now: the window keeps its identity.
    std::function<void(const QByteArray& neuronId, const QString& programId)> ModuleIdentified;
    // Reads all blocks of a module node.
    std::function<void(TTreeNode* node)> StartRead;
  };

  explicit TModuleTreeRules(THost host, QObject* parent = nullptr);

  // Dragging: a drag starts at a module of a catalogue type, or at a data or program template.
  bool CanDragModule(const TModuleNodeData& r) const;
  static bool CanDragTemplate(const TModuleNodeData& r);
  // Whether a drop on the module tree (target: the node under the mouse, null over none), or on the
  // template tree, would be accepted; dragged is the focused node of the tree the drag came from.
  bool ModuleTreeTakes(const TModuleTreeModel* source, const TTreeNode* dragged, const TTreeNode* target) const;
  bool TemplateTreeTakes(const TModuleTreeModel* source, const TTreeNode* dragged) const;
  // A data template gives the module its data (and is written when the settings say so); a program
  // template reprograms the module once the user confirms.
  void DropOnModule(TTreeNode* dragged, TTreeNode* target);
  // A module becomes a data template in the group of its type code.
  void DropOnTemplates(TTreeNode* dragged);

  // "Zeige Editor (ohne Modul)": a dummy module of the template tree's focused program template.
  // Returns the dummy module, null when none was made.
  TTreeNode* ShowEditor();

  // Shows a configuration from a CSV line in the editor of its type; the first template of the
  // type code in the template tree becomes focused. Without an identified module (all types) the
  // line goes only into the dummy module that the template, a program template, gives; no other
  // module node changes. With the Neuron ID of an identified module (one type), that module's node
  // takes the data when it is in the tree, else the first module of the type, and the node that
  // takes them gets that Neuron ID and is focused, so "Daten schreiben" writes the identified
  // module; a dummy made from a program template starts with the data as well. The node shown is
  // the focused node of the active module tree, and the editor shows what it holds. False, with
  // the message shown and nothing changed, when no template of the type code gives what is needed
  // or when the data are shorter than the blocks of a node that would take them.
  bool ShowCsvConfiguration(const QString& typeCode, const QByteArray& data, const QByteArray& identifiedNeuronId = {});

  // An identity report the read/write road accepted: the module's node (found by its Neuron ID,
  // else a new one; the only one when the settings show one module) takes the module's identity and
  // loses the data it held, and its read starts.
  void AddIdentifiedModule(const QByteArray& neuronId, const QByteArray& programId);

 private:
  THost host_;
};
