/*
 * Builds and runs the settings dialog over one settings file. The constructor lays out the
 * controls once; FormShow reads the stored values into them each time the program shows the
 * dialog. btnOKClick gathers the controls into a TSettingsDialogValues and writes it back. shown_
 * keeps the values read last, so a field the dialog does not edit (the language) or leaves unset
 * (no QPX letter) is written back as read. A failed write shows a message and leaves the dialog
 * open.
 */
#include "dialogs/frmEinstellungen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QValidator>
#include <stdexcept>

#include "win/IniFile.h"
#include "MessageSink.h"
#include "widgets/UpDown.h"

namespace {
// Sets an object's name and returns the object, so a widget can be created, named and stored in
// one expression.
template <typename T>
T* Named(T* object, const char* name) {
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

// Takes every line break out of what is typed or pasted into a one-line edit: its text becomes one
// value of the settings file, where a line break would start lines of its own.
class TOneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    // Walks backwards so each removal leaves the positions still to be visited unchanged, and
    // moves the cursor left for each break before it: "ab\r\ncd" with the cursor at 6 becomes
    // "abcd" with the cursor at 4.
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
      if (input[i] != u'\r' && input[i] != u'\n') continue;
      input.remove(i, 1);
      if (pos > i) --pos;
    }
    // Once the breaks are out, any text is accepted.
    return Acceptable;
  }
};

// An up-down whose edit the user may also type a number into; the up-down keeps it within its
// range. The edit gets its own name, as the dialog's edits are known by theirs.
TUpDown* UpDownWithEdit(int min, int max, const char* upDownName, const char* editName, QLineEdit** edit,
                        QWidget* parent) {
  // The edit is the up-down's own child line edit, found by its type, then renamed and made
  // writable so typed numbers reach the up-down.
  auto* upDown = Named(new TUpDown(parent), upDownName);
  upDown->SetMin(min);
  upDown->SetMax(max);
  upDown->setFixedWidth(70);
  *edit = Named(upDown->findChild<QLineEdit*>(), editName);
  (*edit)->setReadOnly(false);
  return upDown;
}
}  // namespace

TfrmEinstellungen::TfrmEinstellungen(const QString& settingsFile, QWidget* owner)
    : QDialog(owner), settingsFile_(settingsFile) {
  setObjectName("frmEinstellungen");
  setWindowTitle(tr("Telvar - Center Einstellungen"));
  // Title and close button only; on Windows the frame is also a fixed-size dialog frame.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* column = new QVBoxLayout(this);
  column->setSpacing(6);

  auto* general = Named(new QGroupBox(tr("Allgemeine Programmeinstellungen :"), this), "gbAllgemein");
  auto* grid = new QGridLayout(general);
  grid->setColumnStretch(0, 1);
  int row = 0;
  // Each labelled row puts the label in column 0 and the control, left-aligned, in column 1; the
  // buddy lets the label's mnemonic focus the control, and row moves on after each row.
  const auto addLabelled = [&](const QString& text, const char* labelName, QWidget* control) {
    auto* label = Named(new QLabel(text, general), labelName);
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row++, 1, Qt::AlignLeft);
  };
  // A check box spans both columns of a row of its own.
  const auto addCheckBox = [&](const QString& text, const char* name) {
    auto* box = Named(new QCheckBox(text, general), name);
    grid->addWidget(box, row++, 0, 1, 2);
    return box;
  };

  ComPortUpDown = UpDownWithEdit(kComPortMin, kComPortMax, "ComPortUpDown", "edComPort", &edComPort, general);
  addLabelled(tr("Comport  ( 0 =Auto-Select)  :"), "lbComPort", ComPortUpDown);
  cbWriteAfterDragDrop = addCheckBox(
      tr("Nach Übernahme einer Vorlage (Drag && Drop) das Telvar sofort schreiben :"), "cbWriteAfterDragDrop");
  cbQPX = Named(new QComboBox(general), "cbQPX");
  // An item's index is its letter's offset from 'A', so a stored Qpx value and a combo index mean
  // the same thing.
  for (int letter = 0; letter < kQpxLetters; ++letter) cbQPX->addItem(QString(QChar(u'A' + letter)));
  addLabelled(tr("Die an der  COM-Schnittstelle angeschlossene QPX hat die Kennung  (A-H): "), "lbQPX", cbQPX);
  QORUpDown = UpDownWithEdit(kQorMin, kQorMax, "QORUpDown", "edQor", &edQor, general);
  addLabelled(tr("QOR-Nummer ( falls QPX über QOR erreicht wird , 0 =PC-Direktverbindung) :"), "lbQor", QORUpDown);
  cbLoadVorlage = addCheckBox(tr("Beim Starten Vorlagen (aus Datei auto.vtr)  automatisch laden"), "cbLoadVorlage");
  cbLoadKOB = addCheckBox(tr("Beim Starten Telvare (aus Datei auto.tr)  automatisch laden"), "cbLoadKOB");
  cbSaveVorlage = addCheckBox(tr("Beim Beenden Vorlagen (Datei auto.vtr)  automatisch sichern"), "cbSaveVorlage");
  cbSaveKOB = addCheckBox(tr("Beim Beenden Telvare (Datei auto.tr)  automatisch sichern"), "cbSaveKOB");
  LptPortUpDown = UpDownWithEdit(kLptPortMin, kLptPortMax, "LptPortUpDown", "edLptPort", &edLptPort, general);
  addLabelled(tr("Paralellport Labeldrucker (Eltron/Zebra) :"), "lbLptPort", LptPortUpDown);
  cbForceEnglish = addCheckBox(tr("Force usings always English Language  (immer englische Sprache)"), "cbForceEnglish");
  cbOnlyOneModule = addCheckBox(tr("Bei (Neu-) Erkennung nur max. 1 Modul anzeigen"), "cbOnlyOneModule");
  column->addWidget(general);

  auto* pyr30 = Named(new QGroupBox(tr("Einstellungen für Telvar-Typ \"PYR30\" :"), this), "gbPYR30");
  auto* pyrColumn = new QVBoxLayout(pyr30);
  edEtagenText = Named(new QLineEdit(pyr30), "edEtagenText");
  // The validator is parented to the edit, so it is deleted together with it.
  edEtagenText->setValidator(new TOneLineValidator(edEtagenText));
  auto* floorLabel =
      Named(new QLabel(tr("Default-Etagentext (je 2 Zeichen für Etage 0-63) :"), pyr30), "lbEtagenText");
  floorLabel->setBuddy(edEtagenText);
  pyrColumn->addWidget(floorLabel);
  pyrColumn->addWidget(edEtagenText);
  column->addWidget(pyr30);

  lbRestart = Named(
      new QLabel(tr("Bei Änderung des Comport's  oder der Sprache muss die Anwendung manuell neugestartet werden !"),
                 this),
      "lbRestart");
  lbRestart->setWordWrap(true);
  column->addWidget(lbRestart);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = Named(new QPushButton(tr("OK"), this), "btnOK");
  btnOK->setDefault(true);
  btnCancel = Named(new QPushButton(tr("Abbrechen"), this), "btnCancel");
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  column->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &TfrmEinstellungen::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEinstellungen::showEvent(QShowEvent* event) {
  // Every showing by the program reads the file anew; a window system's re-show does not.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TfrmEinstellungen::FormShow() {
  // The values are kept in shown_ as well as shown, so btnOKClick can fall back on what was read.
  shown_ = ReadSettingsDialogValues(TIniFile(settingsFile_));
  ComPortUpDown->SetPosition(shown_.ComPort);
  cbWriteAfterDragDrop->setChecked(shown_.WriteAfterDragDrop);
  // A stored letter outside A to H shows none.
  cbQPX->setCurrentIndex(shown_.Qpx >= 0 && shown_.Qpx < kQpxLetters ? shown_.Qpx : -1);
  QORUpDown->SetPosition(shown_.Qor);
  cbLoadVorlage->setChecked(shown_.LoadAutoVTree);
  cbLoadKOB->setChecked(shown_.LoadAutoATree);
  cbSaveVorlage->setChecked(shown_.SaveAutoVTree);
  cbSaveKOB->setChecked(shown_.SaveAutoATree);
  LptPortUpDown->SetPosition(shown_.LptPort);
  cbForceEnglish->setChecked(shown_.ForceEnglish);
  cbOnlyOneModule->setChecked(shown_.ShowOnly1Module);
  edEtagenText->setText(shown_.DefaultFloorTexts);
  edEtagenText->setCursorPosition(0);  // the texts of the lowest floors first
}

void TfrmEinstellungen::btnOKClick() {
  TSettingsDialogValues v;
  v.ComPort = ComPortUpDown->Position();
  v.WriteAfterDragDrop = cbWriteAfterDragDrop->isChecked();
  // With no letter chosen the stored value is kept: the index of no item is no lift control.
  v.Qpx = cbQPX->currentIndex() >= 0 ? cbQPX->currentIndex() : shown_.Qpx;
  v.Qor = QORUpDown->Position();
  v.LoadAutoVTree = cbLoadVorlage->isChecked();
  v.LoadAutoATree = cbLoadKOB->isChecked();
  v.SaveAutoVTree = cbSaveVorlage->isChecked();
  v.SaveAutoATree = cbSaveKOB->isChecked();
  v.LptPort = LptPortUpDown->Position();
  v.ForceEnglish = cbForceEnglish->isChecked();
  // The dialog does not edit the language; the value read at showing is written back unchanged.
  v.Language = shown_.Language;
  v.ShowOnly1Module = cbOnlyOneModule->isChecked();
  v.DefaultFloorTexts = edEtagenText->text();
  // A fresh TIniFile on the same file is opened for writing.
  TIniFile ini(settingsFile_);
  // Only a std::runtime_error from the write is caught: the dialog then stays open with the file's
  // name in the message, so the user can try again or cancel.
  try {
    WriteSettingsDialogValues(ini, v);
  } catch (const std::runtime_error&) {
    Messages().ShowError(tr("In %1 kann nicht geschrieben werden").arg(ini.FileName()));
    return;
  }
  // The dialog is accepted only after the write has succeeded.
  accept();
}
