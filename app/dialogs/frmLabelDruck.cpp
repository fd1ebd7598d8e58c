/*
 * Builds the label editing dialog: a fixed-width, non-wrapping memo above two buttons that end the
 * dialog with accept or reject. SetLines joins the three label lines into the memo with newlines,
 * and Lines splits the memo's text at newlines again, so a caller sets the lines, runs the dialog
 * and reads the lines back after Drucken.
 */
#include "dialogs/frmLabelDruck.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmLabelDruck::TfrmLabelDruck(QWidget* owner) : QDialog(owner) {
  setObjectName("frmLabelDruck");
  setWindowTitle(tr("Label-Ausdruck"));
  // A dialog frame that stays on top of the main window.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* column = new QVBoxLayout(this);
  LabelMemo = new QPlainTextEdit(this);
  LabelMemo->setObjectName("LabelMemo");
  LabelMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  LabelMemo->setTabChangesFocus(true);
  const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  LabelMemo->setFont(font);
  // Room for three lines of a label and a few to spare.
  const QFontMetrics metrics(font);
  // Width is 34 'M' advances plus 16 pixels of frame, height 5 line spacings plus 12. For example,
  // an 8-pixel 'M' and 16-pixel line spacing give a 288 x 92 memo.
  LabelMemo->setFixedSize(metrics.horizontalAdvance(QLatin1Char('M')) * 34 + 16, metrics.lineSpacing() * 5 + 12);
  column->addWidget(LabelMemo);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnDrucken = new QPushButton(tr("Drucken"), this);
  btnDrucken->setObjectName("btnDrucken");
  btnAbbrechen = new QPushButton(tr("Abbrechen"), this);
  btnAbbrechen->setObjectName("btnAbbrechen");
  buttons->addWidget(btnDrucken);
  buttons->addWidget(btnAbbrechen);
  column->addLayout(buttons);
  connect(btnDrucken, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
  // The dialog is fixed at its layout's size hint, so the user cannot resize it.
  setFixedSize(sizeHint());
}

void TfrmLabelDruck::SetLines(const TLabelLines& lines) {
  // A line that itself holds a newline moves the later lines down when Lines reads them back.
  LabelMemo->setPlainText(lines[0] + u'\n' + lines[1] + u'\n' + lines[2]);
}

TLabelLines TfrmLabelDruck::Lines() const {
  const QStringList text = LabelMemo->toPlainText().split(u'\n');
  // value() gives an empty string for a missing index, so a memo of fewer than three lines gives
  // empty lines. Lines after the third are dropped.
  return {text.value(0), text.value(1), text.value(2)};
}
