#pragma once
// The CSV configuration list: the lines of a CSV log of verified writes, of all module types or of
// the type identified last by its service pin; the line the user picks is shown in the editor of
// its type and, for the identified type, goes into the identified module, ready to be written.
#include <QAbstractListModel>
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>

#include "logging/ConfigLines.h"

class QLabel;
class QListView;
class QPushButton;

// The lines of the list, one row each, as they were read from the file.
class TConfigLineModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // A row shows at most this many characters of its line, then "…": a line of megabytes is never
  // measured or drawn whole. The line itself stays whole.
  static constexpr qsizetype kShownChars = 1000;

  using QAbstractListModel::QAbstractListModel;
  void SetLines(TLogLines lines);
  // The whole text of a row's line; empty for a row that is not there.
  QString Line(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  TLogLines lines_;
};

class TfrmConfigList : public QDialog {
  Q_OBJECT

 public:
  // What the dialog uses of the main window.
  struct THost {
    // The program ID and Neuron ID of the module identified last by its service pin; empty when
    // none (or forgotten).
    std::function<QString()> LastProgramId;
    std::function<QByteArray()> LastNeuronId;
    // Forgets the identified module's program ID, or, with `neuronIdToo`, both.
    std::function<void(bool neuronIdToo)> ForgetIdentifiedModule;
    // Shows a line's configuration in the editor of its type (for the identified module when its
    // Neuron ID is given); false, with the reason shown, when nothing was shown.
    std::function<bool(const QString& typeCode, const QByteArray& data, const QByteArray& identifiedNeuronId)>
        ShowConfiguration;
    // Asks for a file to open: the dialog's preset pattern and title; empty when cancelled.
    std::function<QString(const QString& preset, const QString& title)> AskForFile;
  };

  TfrmConfigList(THost host, QWidget* parent);

  // False: all lines of a file were loaded; true: only the lines of the identified type.
  bool OneTypeMode = false;
  // The CSV file last opened in the dialog.
  QString CsvFileName;
  // The text of the list line last picked; empty while none is picked in the list as it is now.
  QString SelectedLine;
  // The type code and module data of the line shown last.
  QString CsvTypeCode;
  QByteArray CsvData;

  QListView* lbConfigTypes = nullptr;
  QPushButton* btnLoadHexCode = nullptr;    // "Zeige im Editor"
  QPushButton* btnCloseDialog = nullptr;    // "Schließen"
  QPushButton* btnLoadAllModuls = nullptr;  // "Lade alle Module aus CSV"
  QPushButton* btnLoadModulTyp = nullptr;   // "Lade ein Modul-Typ aus CSV"
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

  void btnLoadAllModulsClick();
  void btnLoadModulTypClick();
  void lbConfigTypesClick();
  void btnLoadHexCodeClick();
  void btnCloseDialogClick();
  // Deletes all lines of the list; the picked line goes with them.
  void DeleteList();
  // Fills CsvTypeCode and CsvData from a line. False, with the conversion error shown, when its data
  // field is not hexadecimal; CsvData is then empty.
  bool GetCvsValues(const QString& line);
  // A module was identified: the one-type button is enabled and the list emptied.
  void ModuleIdentified();

 protected:
  // Each showing starts with an empty list in the all-types mode.
  void showEvent(QShowEvent* event) override;

 private:
  // Asks for a CSV file and reads its lines. False when the user cancelled (the list is then
  // emptied) or the file could not be read (the error is shown, the list keeps what it held).
  bool OpenCsvFile(TLogLines* lines);
  void SetLines(TLogLines lines);

  THost host_;
  TConfigLineModel* lines_ = nullptr;
  bool loading_ = false;  // set while the list is filled or emptied from code
};
