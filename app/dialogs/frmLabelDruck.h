#pragma once
// The dialog in which the user edits the three lines of a label before it is printed.
#include <QDialog>

#include "labels/LabelLines.h"

class QPlainTextEdit;
class QPushButton;

class TfrmLabelDruck : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmLabelDruck(QWidget* owner);

  // Puts the lines into the memo, one per line.
  void SetLines(const TLabelLines& lines);
  // The memo's first three lines; a line the user removed is empty.
  TLabelLines Lines() const;

  QPlainTextEdit* LabelMemo = nullptr;
  QPushButton* btnDrucken = nullptr;
  QPushButton* btnAbbrechen = nullptr;
};
