#pragma once
// Keeps the mouse wheel from changing a combo box or up-down (spin box) that the user has not put
// the focus on: over such a control the wheel scrolls the scroll area around it instead (the
// nearest one whose viewport holds the control), and nothing when there is none. A control with
// the focus takes the wheel as usual; a turn of the wheel does not give a control the focus.
//
// Protect(root) guards every combo box and spin box inside `root`, also those created or moved
// into it later (the pin panels built at run time): the guard watches the widgets of the tree as
// they are added and takes on each control once it is polished, before it is first shown.
#include <QObject>

class QAbstractScrollArea;
class QWidget;

class TWheelGuard : public QObject {
  Q_OBJECT

 public:
  // Guards the controls inside `root`, now and later; the guard belongs to `root`.
  static TWheelGuard* Protect(QWidget* root);
  // True for the controls the guard keeps from the wheel: combo boxes and spin boxes.
  static bool Guards(const QObject* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TWheelGuard(QWidget* root);
  // Watches `object` and every widget inside it.
  void Watch(QObject* object);
  // A guarded control no longer takes the focus from a turn of the wheel.
  static void TakeOn(QObject* control);
  // The scroll area whose viewport holds the widget; null when none does.
  static QAbstractScrollArea* AreaAround(const QWidget* widget);
};
