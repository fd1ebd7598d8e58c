#pragma once
// The editors' up-down: a spin box whose edit cannot be typed into. Its position is changed by
// the arrows (or the arrow keys and the wheel); setting it from code raises nothing, a user's step
// raises click.
#include <QSpinBox>

class TUpDown : public QSpinBox {
  Q_OBJECT

 public:
  explicit TUpDown(QWidget* parent = nullptr);

  int Position() const { return value(); }
  // Clamped to Min..Max; raises nothing.
  void SetPosition(int position);
  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  void SetMin(int value);
  void SetMax(int value);

  void stepBy(int steps) override;

 signals:
  void click();
};
