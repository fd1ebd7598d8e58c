#pragma once
// The template tree's nodes and the rules of dragging between the trees, apart from any window:
// the program templates of a program-file folder, the data templates and their groups made from
// modules, the dummy module made from a program template, and which drops a module takes.
#include <QString>
#include <vector>

#include "trees/ModuleNode.h"

class TModuleList;

// One program template (kind 2) per catalogue type, in catalogue order, whose program file lies in
// the folder and holds at least its program ID: program ID from the upper-cased type key and the
// file's two version characters, hardware class, the type's name, and the file's full path
// (Windows-1252 bytes).
std::vector<TModuleNodeData> ListProgramTemplates(const TModuleList& catalogue, const QString& progDir);

// A data-template group for a module: its type key, the type name and the group word.
TModuleNodeData DataTemplateGroupOf(const TModuleNodeData& module, const QString& typeName,
                                    const QString& groupWord);
// A data template of a module: its type key, hardware class and data, captioned by its Neuron ID.
TModuleNodeData DataTemplateOf(const TModuleNodeData& module);
// A dummy module of a program template: the template's program ID, the type's name and hardware
// class, the dummy Neuron ID and as many zero bytes as the type's blocks hold.
TModuleNodeData DummyModuleOf(const TModuleNodeData& programTemplate, const TModuleList& catalogue,
                              double readDate);

// Whether a module (a node of the module tree) takes a dragged template: a data template of the
// same type code; a program template of the same hardware class, or any with allowAllModules.
bool ModuleTakesTemplate(const TModuleNodeData& dragged, const TModuleNodeData& module, bool allowAllModules);
