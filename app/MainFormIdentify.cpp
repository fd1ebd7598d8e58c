// Identification of modules: an identity report becomes a module node of the module tree, and a
// Neuron ID typed into the toolbar combo sends an identity query.
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>

#include "win/HexConversions.h"
#include "kernel/KernelRequests.h"
#include "MainForm.h"
#include "MessageSink.h"
#include "catalogue/ModuleClass.h"
#include "dialogs/frmConfigList.h"
#include "trees/ModuleTree.h"

void TMainForm::AddIdentifiedModule(const QByteArray& neuronId, const QByteArray& programIdBytes) {
  QApplication::beep();
  if (Settings.ShowOnly1Module) ModuleModel->Clear();

  const QString programId = QString::fromLatin1(programIdBytes);
  TTreeNode* node = FindNode_NeuronId(*ModuleModel, neuronId);
  if (!node) node = ModuleModel->AddChild();
  TModuleNodeData r = node->Record;
  r.Caption = ModuleList->GetTypeName(programId);
  r.Kind = nkModule;
  r.ReadDate = DateTimeToReadDate(QDateTime::currentDateTime());
  r.ProgramId = programId;
  r.HwClass = ModuleList->GetHwClass(programId);
  r.NeuronIdOrPath = neuronId;
  r.Data.clear();  // data held from before is dropped
  ModuleModel->SetRecord(node, std::move(r));

  LastProgramId = programId;
  LastNeuronId = neuronId;
  if (frmConfigList) frmConfigList->ModuleIdentified();

  // The module is read now; the node is focused and shown when the read completes. A type the
  // catalogue does not know has no blocks: the identification ends here.
  ReadWrite->StartRead(node);
}

void TMainForm::TBXComboBoxItemNeuronIDChange(const QString& text) {
  const QString id = text.trimmed();
  if (id.size() != kNeuronIdDigits) return;
  QString badPair;
  const auto neuronId = HexStringToByteString(id, &badPair);
  if (!neuronId) {
    Messages().ShowError(tr("'%1' ist kein gültiger Integerwert").arg('$' + badPair));
    return;
  }
  // Blanks inside the twelve characters leave fewer than six bytes: no query can be built.
  if (neuronId->size() != 6) return;
  StartJob(kJobSendAwait, MakeIdentityQuery(*neuronId));
  if (TBXComboBoxItemNeuronID->findText(id, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    TBXComboBoxItemNeuronID->addItem(id);
}

void TMainForm::TBXComboBoxItemNeuronIDAcceptText(const QString& text) {
  const QString id = text.trimmed();
  // Leaving the field empty (the keyboard passing through it) asks for nothing.
  if (id.isEmpty()) return;
  const auto neuronId = HexStringToByteString(id);
  if (id.size() != kNeuronIdDigits || (neuronId && neuronId->size() != 6))
    Messages().ShowMessage(tr("Die Neuron-ID muss mit 6 Hexadezimalen Stellen eingegeben werden !"));
}
