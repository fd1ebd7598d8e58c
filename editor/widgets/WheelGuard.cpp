// The wheel over a control without the focus scrolls its area.
#include "widgets/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

TWheelGuard::TWheelGuard(QAbstractScrollArea* area) : QObject(area), area_(area) {}

bool TWheelGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    const auto* control = qobject_cast<QWidget*>(watched);
    if (control && !control->hasFocus()) {
      QCoreApplication::sendEvent(area_->viewport(), event);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
