/*
 * Runs the CSV configuration dialog: a file's lines are split once into a TLogLines, handed to
 * TConfigLineModel and shown in a list of uniform rows. Picking a row copies its full text into
 * SelectedLine. The show button parses that line into CsvTypeCode and CsvData and passes them to
 * the host's ShowConfiguration. The identified module's Neuron ID goes along only in one-type
 * mode, and only when the type codes match. Every refill goes through SetLines, which holds off
 * pick handling with loading_ and clears SelectedLine afterwards.
 */
#include "dialogs/frmConfigList.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopedValueRollback>

#include "MessageSink.h"
#include "catalogue/ProgramId.h"
#include "logging/AnsiTextFile.h"
#include "logging/ConfigLines.h"
#include "win/HexConversions.h"

void TConfigLineModel::SetLines(TLogLines lines) {
  beginResetModel();
  lines_ = std::move(lines);
  endResetModel();
}

// A row out of range gives an empty string, so a stale row never reads past the lines.
QString TConfigLineModel::Line(int row) const { return row >= 0 && row < lines_.Count() ? lines_.Line(row) : QString(); }

int TConfigLineModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.Count()); }

QVariant TConfigLineModel::data(const QModelIndex& index, int role) const {
  // Only the display role is served, and a row beyond the current lines gives nothing.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.Count()) return {};
  if (lines_.LineLength(index.row()) <= kShownChars) return lines_.Line(index.row());
  // A 5000-character line shows its first 1000 characters plus "…", 1001 characters in all.
  return QString(lines_.LineStart(index.row(), kShownChars) + u'\u2026');
}

TfrmConfigList::TfrmConfigList(THost host, QWidget* parent) : QDialog(parent), host_(std::move(host)) {
  setObjectName("frmConfigList");
  setWindowTitle(tr("CSV Config List"));

  auto* column = new QVBoxLayout(this);
  lines_ = new TConfigLineModel(this);
  lbConfigTypes = new QListView(this);
  lbConfigTypes->setObjectName("lbConfigTypes");
  lbConfigTypes->setModel(lines_);
  lbConfigTypes->setSelectionMode(QAbstractItemView::SingleSelection);
  lbConfigTypes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A log may hold hundreds of thousands of lines: all rows have one size, measured once.
  lbConfigTypes->setUniformItemSizes(true);
  lbConfigTypes->setMinimumSize(760, 300);
  column->addWidget(lbConfigTypes, 1);

  auto* modes = new QGridLayout;
  btnLoadAllModuls = new QPushButton(tr("Lade alle Module aus CSV"), this);
  btnLoadAllModuls->setObjectName("btnLoadAllModuls");
  btnLoadModulTyp = new QPushButton(tr("Lade ein Modul-Typ aus CSV"), this);
  btnLoadModulTyp->setObjectName("btnLoadModulTyp");
  btnLoadModulTyp->setEnabled(false);  // until a module is identified
  Label1 = new QLabel(tr("Mit der Option \"Lade alle Module\" ist es möglich\n"
                         "alle Modul-Typen, die in einer CSV-Datei vorhanden\n"
                         "sind zu laden und damit die Konfiguration im Editor\n"
                         "nachzuvollziehen.\n"
                         "Ein anschließendes Beschreiben eines Moduls ist\n"
                         "nicht möglich."),
                      this);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(tr("Mit der Option \"Lade ein Modul-Typ\" ist es möglich\n"
                         "ein Modul-Typ aus einer CSV-Datei zu laden der \n"
                         "dem vorher per Service-Pin gewählten Modul-Typ \n"
                         "entspricht.\n"
                         "Ein anschließendes Beschreiben des Moduls ist,\n"
                         "soweit ein passender Editor vorhanden ist, möglich."),
                      this);
  Label2->setObjectName("Label2");
  modes->addWidget(btnLoadAllModuls, 0, 0, Qt::AlignTop);
  modes->addWidget(Label1, 0, 1);
  modes->addWidget(btnLoadModulTyp, 1, 0, Qt::AlignTop);
  modes->addWidget(Label2, 1, 1);
  modes->setColumnStretch(1, 1);
  modes->setVerticalSpacing(12);
  column->addLayout(modes);

  auto* buttons = new QHBoxLayout;
  btnLoadHexCode = new QPushButton(tr("Zeige im Editor"), this);
  btnLoadHexCode->setObjectName("btnLoadHexCode");
  btnCloseDialog = new QPushButton(tr("Schließen"), this);
  btnCloseDialog->setObjectName("btnCloseDialog");
  buttons->addStretch(1);
  buttons->addWidget(btnLoadHexCode);
  buttons->addWidget(btnCloseDialog);
  column->addLayout(buttons);

  connect(btnLoadAllModuls, &QPushButton::clicked, this, &TfrmConfigList::btnLoadAllModulsClick);
  connect(btnLoadModulTyp, &QPushButton::clicked, this, &TfrmConfigList::btnLoadModulTypClick);
  connect(btnLoadHexCode, &QPushButton::clicked, this, &TfrmConfigList::btnLoadHexCodeClick);
  connect(btnCloseDialog, &QPushButton::clicked, this, &TfrmConfigList::btnCloseDialogClick);
  // A click on a line, or the keys moving to one, picks it.
  connect(lbConfigTypes, &QListView::clicked, this, &TfrmConfigList::lbConfigTypesClick);
  // currentChanged also fires while a model reset moves the current index; lbConfigTypesClick
  // ignores it while loading_ is set.
  connect(lbConfigTypes->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TfrmConfigList::lbConfigTypesClick);
}

void TfrmConfigList::showEvent(QShowEvent* event) {
  OneTypeMode = false;
  DeleteList();
  QDialog::showEvent(event);
}

void TfrmConfigList::DeleteList() { SetLines({}); }

void TfrmConfigList::SetLines(TLogLines lines) {
  {
    // The rollback sets loading_ only for the model reset and then restores its earlier value, so
    // selection signals fired by the reset do not set SelectedLine.
    const QScopedValueRollback guard(loading_, true);
    lines_->SetLines(std::move(lines));
  }
  // A line picked before may no longer be in the list, or belong to another type: nothing is
  // picked in a list that changed.
  SelectedLine.clear();
}

void TfrmConfigList::ModuleIdentified() {
  btnLoadModulTyp->setEnabled(true);
  DeleteList();
}

bool TfrmConfigList::OpenCsvFile(TLogLines* lines) {
  const QString fileName = host_.AskForFile(QStringLiteral("*.csv"), tr("Select CSV-File"));
  if (fileName.isEmpty()) {
    DeleteList();
    return false;
  }
  QByteArray bytes;
  QString error;
  if (ReadFileBytes(fileName, &bytes, &error) != TTextRead::Ok) {
    Messages().ShowError(error);
    return false;
  }
  // Split into lines once; the list and every later pick use these lines by their row.
  *lines = TLogLines(std::move(bytes));
  CsvFileName = fileName;
  return true;
}

void TfrmConfigList::btnLoadAllModulsClick() {
  // Loading all types drops the identified program ID but keeps the Neuron ID, and the one-type
  // button stays off until ModuleIdentified.
  host_.ForgetIdentifiedModule(false);
  OneTypeMode = false;
  btnLoadModulTyp->setEnabled(false);
  TLogLines lines;
  if (!OpenCsvFile(&lines)) return;
  lines.DropFirst();  // the header
  SetLines(std::move(lines));
}

void TfrmConfigList::btnLoadModulTypClick() {
  // Cleared first: after a cancel, or with no module identified, CsvFileName stays empty.
  CsvFileName.clear();
  OneTypeMode = true;
  // The identified ID's first five characters are its type code: for "KOP30105" the list keeps the
  // lines of "KOP30".
  const QString identified = host_.LastProgramId();
  if (identified.isEmpty()) {
    Messages().ShowMessage(tr("Modul nicht erkannt. Nutzen Sie den Service-Pin um das Modul einzulesen"));
    return;
  }
  TLogLines lines;
  if (!OpenCsvFile(&lines)) return;
  // The header has no type code in it and goes like every other line of another type.
  SetLines(lines.OfType(LeadingTypeCode(identified)));
}

void TfrmConfigList::lbConfigTypesClick() {
  // Picks caused by code filling or emptying the list are ignored.
  if (loading_) return;
  // The line of the current row, taken by its row.
  const QModelIndex current = lbConfigTypes->currentIndex();
  // With no valid current row, SelectedLine keeps what it held.
  if (current.isValid()) SelectedLine = lines_->Line(current.row());
}

// CsvTypeCode is taken from the line even when its data fails to convert; CsvData is cleared
// first, so a failure leaves it empty.
bool TfrmConfigList::GetCvsValues(const QString& line) {
  const TConfigLine config = ConfigOfLogLine(line);
  CsvTypeCode = config.TypeCode;
  CsvData.clear();
  QString badPair;
  const auto bytes = HexStringToByteString(config.DataField, &badPair);
  if (!bytes) {
    // badPair holds the text that failed to convert, shown with a leading '$'.
    Messages().ShowError(tr("'$%1' ist kein gültiger Integerwert").arg(badPair));
    return false;
  }
  CsvData = *bytes;
  return true;
}

void TfrmConfigList::btnLoadHexCodeClick() {
  // The picked line is parsed anew on each press; a conversion error ends the press after its
  // message.
  if (!GetCvsValues(SelectedLine)) return;
  if (!OneTypeMode) {
    // In all-types mode no Neuron ID is passed, so the configuration is shown without a module to
    // write.
    host_.ShowConfiguration(CsvTypeCode, CsvData, {});
    return;
  }
  // The line's data would reach a module of another type: the list offers every line that holds
  // the type code somewhere, also one whose program ID is of another type.
  const QString identifiedType = LeadingTypeCode(host_.LastProgramId());
  // The module may have been forgotten since the list was loaded, so identification is checked
  // again at the moment of showing.
  if (identifiedType.isEmpty()) {
    Messages().ShowMessage(tr("Modul nicht erkannt. Nutzen Sie den Service-Pin um das Modul einzulesen"));
    return;
  }
  // Only a line whose own type code equals the identified one may carry the module's Neuron ID.
  if (CsvTypeCode != identifiedType) {
    Messages().ShowMessage(tr("Die Zeile gehört nicht zum erkannten Modul-Typ %1").arg(identifiedType));
    return;
  }
  host_.ShowConfiguration(CsvTypeCode, CsvData, host_.LastNeuronId());
}

void TfrmConfigList::btnCloseDialogClick() {
  // Closing forgets both IDs of the identified module and turns the one-type button off before the
  // dialog is accepted.
  host_.ForgetIdentifiedModule(true);
  btnLoadModulTyp->setEnabled(false);
  accept();
}
