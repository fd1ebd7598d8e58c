#pragma once
// A check box whose text wraps onto further lines within its width; the whole box takes the click.
#include <QCheckBox>

class TWrapCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit TWrapCheckBox(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  QRect TextRect() const;
};
