#include "templates/TemplateNodes.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "win/CodePage1252.h"
#include "catalogue/ModuleClass.h"
#include "catalogue/ProgramId.h"
#include "catalogue/ProgramTemplateFile.h"
#include "catalogue/ProgramFileHead.h"
#include "win/HexConversions.h"

std::vector<TModuleNodeData> ListProgramTemplates(const TModuleList& catalogue, const QString& progDir) {
  std::vector<TModuleNodeData> list;
  const QDir folder(progDir);
  for (int index = 0; index < catalogue.Count(); ++index) {
    const QString key = catalogue.GetKey(index);
    if (key.isEmpty()) continue;
    const QString path = QDir::cleanPath(folder.absoluteFilePath(key + QStringLiteral(".lfs")));
    // A file too short for its program ID is no program and is never offered.
    if (ProgramFileState(path) != TProgramFileState::Usable) continue;
    const QString version = ReadLfsVersionChars(path).value_or(QString());
    const QString upper = key.toUpper();
    TModuleNodeData r;
    r.Kind = nkProgramTemplate;
    r.ProgramId = WithTypeCodeDash(upper + version);
    r.HwClass = catalogue.GetHwClass(upper);
    r.NeuronIdOrPath = ToCp1252(path);
    r.Caption = catalogue.GetTypeName(key);
    list.push_back(std::move(r));
  }
  return list;
}

TModuleNodeData DataTemplateGroupOf(const TModuleNodeData& module, const QString& typeName,
                                    const QString& groupWord) {
  TModuleNodeData r;
  r.Kind = nkDataTemplateGroup;
  // Cut without the "-" of a dummy module's program ID, so the group's type key finds its type.
  r.ProgramId = TypeKeyOf(module.ProgramId);
  r.Caption = typeName + u' ' + groupWord;
  return r;
}

TModuleNodeData DataTemplateOf(const TModuleNodeData& module) {
  TModuleNodeData r;
  r.Kind = nkDataTemplate;
  r.ProgramId = TypeKeyOf(module.ProgramId);
  r.HwClass = module.HwClass;
  r.Caption = QStringLiteral("NeuronID: ") + StringToHex(module.NeuronIdOrPath) + QStringLiteral(" (klick to rename)");
  r.Data = module.Data;
  r.PartRead = module.PartRead;  // a template of a read that failed halfway is no record either
  return r;
}

TModuleNodeData DummyModuleOf(const TModuleNodeData& programTemplate, const TModuleList& catalogue,
                              double readDate) {
  TModuleNodeData r;
  r.Kind = nkModule;
  r.ReadDate = readDate;
  r.ProgramId = programTemplate.ProgramId;
  r.Caption = catalogue.GetTypeName(r.ProgramId);
  r.HwClass = catalogue.GetHwClass(r.ProgramId);
  r.NeuronIdOrPath = DummyNeuronId();
  // Zero bytes: the editors show a defined record, never what a buffer happened to hold.
  r.Data = QByteArray(qsizetype(std::min<qint64>(catalogue.GetDataLength(r.ProgramId), kMaxNodeData)), '\0');
  return r;
}

bool ModuleTakesTemplate(const TModuleNodeData& dragged, const TModuleNodeData& module, bool allowAllModules) {
  switch (dragged.Kind) {
    case nkDataTemplate:
      return LeadingTypeCode(dragged.ProgramId) == LeadingTypeCode(module.ProgramId);
    case nkProgramTemplate:
      return dragged.HwClass == module.HwClass || allowAllModules;
    default:
      return false;
  }
}
