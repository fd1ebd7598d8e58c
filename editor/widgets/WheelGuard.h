#pragma once
// Keeps the mouse wheel from changing a combo box or up-down that the user has not put the focus
// on: over such a control the wheel scrolls the scroll area around it instead. Installed as event
// filter on the controls.
#include <QObject>

class QAbstractScrollArea;

class TWheelGuard : public QObject {
  Q_OBJECT

 public:
  explicit TWheelGuard(QAbstractScrollArea* area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractScrollArea* area_;
};
