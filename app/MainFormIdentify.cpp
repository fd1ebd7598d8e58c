// Identification of modules: an identity report becomes a module node of the module tree (the tree
// rules make it), and a Neuron ID typed into the toolbar combo sends an identity query.
#include <QComboBox>
#include <QLineEdit>

#include "win/HexConversions.h"
#include "kernel/KernelRequests.h"
#include "MainForm.h"
#include "MessageSink.h"
#include "templates/ModuleTreeRules.h"

void TMainForm::AddIdentifiedModule(const QByteArray& neuronId, const QByteArray& programId) {
  TreeRules->AddIdentifiedModule(neuronId, programId);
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
