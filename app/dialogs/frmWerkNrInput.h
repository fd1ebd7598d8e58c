#pragma once
// The log-folder dialog: a folder list with OK and Cancel. The program creates it at start and
// keeps it; no command opens it.
#include <QDialog>

class QPushButton;
class TFolderList;

class TfrmWerkNrInput : public QDialog {
  Q_OBJECT

 public:
  // logFolder: the base folder of the per-order logs from the settings; the folder list starts there.
  TfrmWerkNrInput(const QString& logFolder, QWidget* owner);

  QWidget* pnlWerkNr = nullptr;
  TFolderList* dlb = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel

  // Results of the dialog: the chosen folder, its last name as order number, and the log file.
  QString Directory;
  QString AuftragsNr;
  QString LogFileName;

  void BitBtn1Click();
  void BitBtn2Click();
};
