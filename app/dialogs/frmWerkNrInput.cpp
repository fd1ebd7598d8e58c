/*
 * Builds the log-folder dialog: a folder list that starts at the given folder, with OK and Cancel.
 * OK takes the list's current folder, derives the order number and the log file path from it and
 * accepts. Cancel clears all three results and rejects, so a caller reading them after Cancel gets
 * empty strings.
 */
#include "dialogs/frmWerkNrInput.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QPushButton>

#include "dialogs/FolderList.h"

TfrmWerkNrInput::TfrmWerkNrInput(const QString& logFolder, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmWerkNrInput");
  setWindowTitle(tr("Log-Verzeichnis Auswahl"));

  auto* column = new QVBoxLayout(this);
  pnlWerkNr = new QWidget(this);
  pnlWerkNr->setObjectName("pnlWerkNr");
  auto* panel = new QVBoxLayout(pnlWerkNr);
  panel->setContentsMargins(0, 0, 0, 0);
  dlb = new TFolderList(pnlWerkNr);
  dlb->setObjectName("dlb");
  dlb->setMinimumSize(320, 260);
  panel->addWidget(dlb);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(tr("OK"), pnlWerkNr);
  BitBtn1->setObjectName("BitBtn1");
  // OK is the default button, so Enter in the dialog presses it.
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(tr("Abbrechen"), pnlWerkNr);
  BitBtn2->setObjectName("BitBtn2");
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  panel->addLayout(buttons);
  column->addWidget(pnlWerkNr);
  connect(BitBtn1, &QPushButton::clicked, this, &TfrmWerkNrInput::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TfrmWerkNrInput::BitBtn2Click);

  // The list starts in the log folder; a missing folder leaves it empty.
  dlb->SetDirectory(logFolder);
}

void TfrmWerkNrInput::BitBtn1Click() {
  Directory = dlb->Directory();
  // For example, the folder "/logs/12345" gives the order number "12345" and the log file
  // "/logs/12345/12345.csv".
  AuftragsNr = QFileInfo(Directory).fileName();
  LogFileName = Directory + "/" + AuftragsNr + ".csv";
  accept();
}

void TfrmWerkNrInput::BitBtn2Click() {
  Directory.clear();
  AuftragsNr.clear();
  LogFileName.clear();
  reject();
}
