// The main window's tree files: loading and saving the template tree and the module tree, from the
// menu and with the automatic files at start and exit.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>
#include <cstring>

#include "MainForm.h"
#include "MessageSink.h"
#include "trees/ModuleTree.h"
#include "trees/TreeFile.h"

namespace {
// Expands the nodes whose layout says so, below parent.
void ExpandFromLayout(QTreeView* tree, const TModuleTreeModel* model, const TTreeNode& parent,
                      const QModelIndex& parentIndex) {
  for (int row = 0; row < int(parent.Children.size()); ++row) {
    const TTreeNode& node = *parent.Children[row];
    if (node.Children.empty()) continue;
    const QModelIndex index = model->index(row, 0, parentIndex);
    if (node.Layout.States & nsExpanded) tree->setExpanded(index, true);
    ExpandFromLayout(tree, model, node, index);
  }
}

// Copies the view's expansion of the nodes that have children into their layout and clears every
// selected bit. A node without children keeps the expanded bit it had.
void LayoutFromView(const QTreeView* tree, const TModuleTreeModel* model, TTreeNode& parent,
                    const QModelIndex& parentIndex) {
  for (int row = 0; row < int(parent.Children.size()); ++row) {
    TTreeNode& node = *parent.Children[row];
    node.Layout.States &= quint16(~nsSelected);
    if (node.Children.empty()) continue;
    const QModelIndex index = model->index(row, 0, parentIndex);
    if (tree->isExpanded(index))
      node.Layout.States |= nsExpanded;
    else
      node.Layout.States &= quint16(~nsExpanded);
    LayoutFromView(tree, model, node, index);
  }
}
}  // namespace

void TMainForm::ALoadVorlagenExecute() { LoadTreeFromDialog(VTVorlage, "*.vtr"); }

void TMainForm::ASaveVorlagenExecute() { SaveTreeFromDialog(VTVorlage, "*.vtr"); }

void TMainForm::ALoadTreeExecute() { LoadTreeFromDialog(VTModule, "*.tr"); }

void TMainForm::ASaveTreeExecute() { SaveTreeFromDialog(VTModule, "*.tr"); }

void TMainForm::LoadTreeFromDialog(QTreeView* tree, const QString& preset) {
  // A load frees every node of the tree, and a running programming holds some.
  if (RefuseWhileProgramming()) return;
  const QString fileName = ExecuteOpenDialog(preset);
  if (fileName.isEmpty()) return;
  QString error;
  if (!LoadTreeFromFile(tree, fileName, &error)) {
    // As the general error handler shows an error; the tree keeps what it held.
    Messages().ShowError(error);
    return;
  }
  // The first top-level node is focused and selected; the focus change does the rest.
  TModuleTreeModel* model = ModelOf(tree);
  if (model->rowCount() > 0)
    tree->selectionModel()->setCurrentIndex(model->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TMainForm::SaveTreeFromDialog(QTreeView* tree, const QString& preset) {
  const QString fileName = ExecuteSaveDialog(preset);
  if (fileName.isEmpty()) return;
  QString error;
  if (!SaveTreeToFile(tree, fileName, &error)) Messages().ShowError(error);
}

bool TMainForm::LoadTreeFromFile(QTreeView* tree, const QString& fileName, QString* error) {
  TModuleTreeModel* model = ModelOf(tree);
  TTreeFileLoad load = ReadTreeFile(fileName, model->Kind());
  if (load.Outcome != TTreeFileLoad::TOutcome::Loaded) {
    // The tree keeps what it held, so the save at exit cannot put less in place of it.
    *error = load.Error;
    return false;
  }
  // The editors show no node of a tree that is emptied.
  if (tree == ActiveTree) InitPanel(tree, nullptr);
  model->Clear();
  model->AppendNodes(std::move(load.Nodes));
  ExpandFromLayout(tree, model, *model->Root(), {});
  return true;
}

void TMainForm::StoreViewLayout(QTreeView* tree) {
  TModuleTreeModel* model = ModelOf(tree);
  LayoutFromView(tree, model, *model->Root(), {});
  for (const QModelIndex& index : tree->selectionModel()->selectedRows())
    if (TTreeNode* node = model->NodeOf(index)) node->Layout.States |= nsSelected;
}

bool TMainForm::SaveTreeToFile(QTreeView* tree, const QString& fileName, QString* error) {
  StoreViewLayout(tree);
  *error = SaveTreeFile(*ModelOf(tree), fileName);
  if (error->isEmpty()) RestampAutoTreeFiles(fileName);
  return error->isEmpty();
}

void TMainForm::RestampAutoTreeFiles(const QString& savedFile) {
  // A file this program saved itself, from the menu say, is no change of another program's.
  const QString saved = QFileInfo(savedFile).canonicalFilePath();
  for (auto loaded = LoadedAutoTreeFiles.begin(); loaded != LoadedAutoTreeFiles.end(); ++loaded) {
    const QString autoFile = ProgramFolder + AutoTreeFileName(loaded.key());
    if (!saved.isEmpty() && QFileInfo(autoFile).canonicalFilePath() == saved) loaded.value() = StampTreeFile(autoFile);
  }
}

void TMainForm::LoadAutoTreeFile(QTreeView* tree, const QString& name) {
  const QString fileName = ProgramFolder + name;
  // What the file is before it is read: a change made while it is read counts as a change.
  LoadedAutoTreeFiles.insert(tree, StampTreeFile(fileName));
  if (!QFile::exists(fileName)) return;
  QString error;
  if (LoadTreeFromFile(tree, fileName, &error)) return;
  // The refused file is kept whole under a free name, never over an older copy; the save at exit
  // must not destroy it. The message says where it is.
  const QString kept = KeepRefusedTreeFile(fileName);
  RefusedAutoTreeFiles.insert(tree, !kept.isEmpty());
  if (!kept.isEmpty()) LoadedAutoTreeFiles.insert(tree, TTreeFileStamp{});  // nothing is left under the name
  ModelOf(tree)->Clear();
  const QString where =
      kept.isEmpty()
          ? tr("Die Datei %1 konnte nicht umbenannt werden; sie bleibt, wie sie ist, und wird beim Beenden nicht "
               "überschrieben.").arg(QDir::toNativeSeparators(fileName))
          : tr("Die Datei wurde unter %1 aufbewahrt.").arg(QDir::toNativeSeparators(kept));
  Messages().ShowMessage(error + QStringLiteral("\n\n") + where);
}

QString TMainForm::FolderLockFailure(const TProgramFolderLock& lock) const {
  using TCause = TProgramFolderLock::TCause;
  switch (lock.Cause()) {
    case TCause::None: break;
    case TCause::Folder: return tr("ist ein Ordner");
    case TCause::Link: return tr("ist ein symbolischer Verweis");
    case TCause::NoRegularFile: return tr("ist keine gewöhnliche Datei");
    case TCause::NotWritable: return tr("darf von diesem Benutzer nicht geschrieben werden");
    case TCause::ReadOnly: return tr("liegt auf einem schreibgeschützten Dateisystem");
    case TCause::NoLocks: return tr("liegt auf einem Dateisystem ohne Dateisperren");
    case TCause::Other:
      return tr("kann nicht angelegt oder geöffnet werden (%1)").arg(QString::fromLocal8Bit(std::strerror(lock.Error())));
  }
  return {};
}

void TMainForm::TakeProgramFolder() {
  FolderLock = std::make_unique<TProgramFolderLock>(ProgramFolder);
  if (FolderLock->State() == TProgramFolderLock::TState::Unavailable) {
    Messages().ShowMessage(
        tr("Der Programmordner %1 kann nicht gegen ein zweites laufendes Telvar - Center gesichert werden, denn die "
           "Sperrdatei %2 %3.\n\n"
           "Dieses Programm ersetzt beim Beenden %4 und %5 nicht, wenn sie seit dem Laden geändert wurden; es "
           "speichert seinen Baum dann unter einem freien Namen daneben.")
            .arg(QDir::toNativeSeparators(ProgramFolder), QDir::toNativeSeparators(FolderLock->FileName()),
                 FolderLockFailure(*FolderLock), QLatin1String(kAutoTemplateTreeFile),
                 QLatin1String(kAutoModuleTreeFile)));
    return;
  }
  if (FolderLock->State() != TProgramFolderLock::TState::InUse) return;
  Messages().ShowMessage(tr("Der Programmordner %1 wird bereits von einem anderen laufenden Telvar - Center benutzt.\n\n"
                            "Dieses Programm speichert beim Beenden weder %2 noch %3, damit die Arbeit des anderen "
                            "nicht verloren geht.")
                             .arg(QDir::toNativeSeparators(ProgramFolder), QLatin1String(kAutoTemplateTreeFile),
                                  QLatin1String(kAutoModuleTreeFile)));
}

bool TMainForm::OwnsAutoTreeFiles() const {
  // Where no lock can be had at all, the program saves unless the file changed since it was loaded.
  return !FolderLock || FolderLock->State() != TProgramFolderLock::TState::InUse;
}

QString TMainForm::AutoTreeFileName(const QTreeView* tree) const {
  return QLatin1String(tree == VTModule ? kAutoModuleTreeFile : kAutoTemplateTreeFile);
}

void TMainForm::SaveAutoTreeFile(QTreeView* tree, const QString& name) {
  if (!OwnsAutoTreeFiles()) return;
  if (const auto refused = RefusedAutoTreeFiles.constFind(tree); refused != RefusedAutoTreeFiles.constEnd()) {
    // A file that could not be renamed is still the only copy. Otherwise the tree is saved once it
    // holds more than its refused load left: the program templates are rebuilt at every start.
    const auto& nodes = ModelOf(tree)->Root()->Children;
    const bool leftEmpty = std::all_of(nodes.begin(), nodes.end(), [](const auto& node) {
      return node->Record.Kind == nkProgramTemplateRoot;
    });
    if (!refused.value() || leftEmpty) return;
  }
  const QString fileName = ProgramFolder + name;
  QString error;
  if (const auto loaded = LoadedAutoTreeFiles.constFind(tree); loaded != LoadedAutoTreeFiles.constEnd()) {
    // Another program on the folder (one that could not be kept off it) saved the file since this
    // one loaded it: that file stays, and this program's tree goes beside it. A file that is gone
    // since is nobody's, and is saved as usual.
    const TTreeFileStamp now = StampTreeFile(fileName);
    if (now.Exists && now != loaded.value()) {
      StoreViewLayout(tree);
      QString saved;
      error = SaveTreeFileBeside(*ModelOf(tree), fileName, &saved);
      const QString changed = tr("Die Datei %1 wurde geändert, seit dieses Programm sie geladen hat, und bleibt, wie sie ist.")
                                  .arg(QDir::toNativeSeparators(fileName));
      Messages().ShowMessage(changed + QStringLiteral("\n\n") +
                             (error.isEmpty() ? tr("Der Baum dieses Programms wurde unter %1 gespeichert.")
                                                    .arg(QDir::toNativeSeparators(saved))
                                              : error));
      return;
    }
  }
  if (!SaveTreeToFile(tree, fileName, &error)) Messages().ShowMessage(error);
}

QString TMainForm::ExecuteOpenDialog(const QString& preset, const QString& title) {
  return ExecuteFileDialog(false, preset, title);
}

QString TMainForm::ExecuteSaveDialog(const QString& preset) { return ExecuteFileDialog(true, preset); }

QString TMainForm::ExecuteFileDialog(bool save, const QString& preset, const QString& title) {
  QFileDialog dialog(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this,
                     !title.isEmpty() ? title : save ? tr("Speichern unter") : tr("Öffnen"), DialogFolder);
  dialog.setObjectName(save ? "SaveDialog" : "OpenDialog");
  // The same dialog on every desktop, and one the tests can fill in.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The preset pattern chooses the files listed; no extension is added to a typed name.
  dialog.setNameFilter(preset);
  // The dialog speaks the program's language, and is wide enough for its columns.
  dialog.setLabelText(QFileDialog::LookIn, tr("Suchen in:"));
  dialog.setLabelText(QFileDialog::FileName, tr("Dateiname:"));
  dialog.setLabelText(QFileDialog::FileType, tr("Dateityp:"));
  dialog.setLabelText(QFileDialog::Accept, save ? tr("Speichern") : tr("Öffnen"));
  dialog.setLabelText(QFileDialog::Reject, tr("Abbrechen"));
  dialog.resize(820, 480);
  if (auto* details = dialog.findChild<QTreeView*>("treeView"))
    for (int column = 1; column < details->header()->count(); ++column)
      details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}
