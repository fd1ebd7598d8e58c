// The editors' up-down.
#include "widgets/UpDown.h"

#include <QLineEdit>

TUpDown::TUpDown(QWidget* parent) : QSpinBox(parent) {
  // The edit is read-only, so the value changes only by steps or from code.
  lineEdit()->setReadOnly(true);
  setRange(0, 100);
}

void TUpDown::SetPosition(int position) {
  const QSignalBlocker blocker(this);
  setValue(position);
}

void TUpDown::SetMin(int value) {
  const QSignalBlocker blocker(this);
  setMinimum(value);
}

void TUpDown::SetMax(int value) {
  const QSignalBlocker blocker(this);
  setMaximum(value);
}

void TUpDown::stepBy(int steps) {
  {
    const QSignalBlocker blocker(this);
    // The step's valueChanged is blocked; click follows afterwards, even when a limit kept the
    // value where it was.
    QSpinBox::stepBy(steps);
  }
  emit click();
}
