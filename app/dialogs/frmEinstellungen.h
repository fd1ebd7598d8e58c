#pragma once
// The settings dialog: edits the settings file's general settings and the PYR30 default floor
// texts. Every showing reads the file anew; OK writes every control back, Cancel writes nothing.
// The program creates it at start and keeps it.
#include <QDialog>

#include "Settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TUpDown;

class TfrmEinstellungen : public QDialog {
  Q_OBJECT

 public:
  // settingsFile: the settings file the dialog reads and writes.
  TfrmEinstellungen(const QString& settingsFile, QWidget* owner);

  // Fills every control from the settings file; runs at every showing.
  void FormShow();
  // Writes every control to the settings file and closes the dialog with OK. A key that cannot be
  // written is reported; the dialog then stays open.
  void btnOKClick();

  TUpDown* ComPortUpDown = nullptr;
  QLineEdit* edComPort = nullptr;  // the edit of ComPortUpDown
  QCheckBox* cbWriteAfterDragDrop = nullptr;
  QComboBox* cbQPX = nullptr;
  TUpDown* QORUpDown = nullptr;
  QLineEdit* edQor = nullptr;  // the edit of QORUpDown
  QCheckBox* cbLoadVorlage = nullptr;
  QCheckBox* cbLoadKOB = nullptr;
  QCheckBox* cbSaveVorlage = nullptr;
  QCheckBox* cbSaveKOB = nullptr;
  TUpDown* LptPortUpDown = nullptr;
  QLineEdit* edLptPort = nullptr;  // the edit of LptPortUpDown
  QCheckBox* cbForceEnglish = nullptr;
  QCheckBox* cbOnlyOneModule = nullptr;
  QLineEdit* edEtagenText = nullptr;
  QLabel* lbRestart = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString settingsFile_;
  // The values as the file held them when the dialog was shown: what no control shows (a QPX
  // outside the letters) is written back unchanged.
  TSettingsDialogValues shown_;
};
