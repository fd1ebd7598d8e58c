// The wheel over a control without the focus scrolls its area.
#include "widgets/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

TWheelGuard::TWheelGuard(QWidget* root) : QObject(root) {}

TWheelGuard* TWheelGuard::Protect(QWidget* root) {
  auto* guard = new TWheelGuard(root);
  guard->Watch(root);
  return guard;
}

bool TWheelGuard::Guards(const QObject* control) {
  return qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractSpinBox*>(control);
}

void TWheelGuard::Watch(QObject* object) {
  if (!object->isWidgetType()) return;
  object->installEventFilter(this);  // once: installing again only moves the filter to the front
  TakeOn(object);
  for (QWidget* inside : object->findChildren<QWidget*>()) {
    inside->installEventFilter(this);
    TakeOn(inside);
  }
}

void TWheelGuard::TakeOn(QObject* control) {
  // A widget under construction is no combo box yet: it is taken on when it is polished.
  if (!Guards(control)) return;
  auto* widget = static_cast<QWidget*>(control);
  if (widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
}

QAbstractScrollArea* TWheelGuard::AreaAround(const QWidget* widget) {
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
    if (area && area->viewport() == w) return area;
  }
  return nullptr;
}

bool TWheelGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      Watch(static_cast<QChildEvent*>(event)->child());
      break;
    case QEvent::Polish:
      TakeOn(watched);
      break;
    case QEvent::Wheel:
      if (Guards(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
        if (QAbstractScrollArea* area = AreaAround(static_cast<QWidget*>(watched)))
          QCoreApplication::sendEvent(area->viewport(), event);
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
