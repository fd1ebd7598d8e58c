// The CSV configuration list: the menu item that shows the dialog; the tree rules show a CSV line's
// configuration in the editor of its type through the template tree and the dummy module.
#include <QAction>

#include "MainForm.h"
#include "dialogs/frmConfigList.h"
#include "templates/ModuleTreeRules.h"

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
    return TreeRules->ShowCsvConfiguration(typeCode, data, neuronId);
  };
  host.AskForFile = [this](const QString& preset, const QString& title) { return ExecuteOpenDialog(preset, title); };
  frmConfigList = new TfrmConfigList(std::move(host), this);
  // A dialog built after an identification offers that module's type at once.
  if (!LastNeuronId.isEmpty()) frmConfigList->ModuleIdentified();
  return frmConfigList;
}

void TMainForm::LadeModulausCSVDatei1Click() { ConfigListDialog()->exec(); }
