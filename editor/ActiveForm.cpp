// The control's window.
#include "ActiveForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr OLE_COLOR kSystemColor = 0x80000000u;
}  // namespace

TActiveForm::TActiveForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ActiveForm_TRXEdit"));
  setWindowTitle(QStringLiteral("ActiveForm_TRXEdit"));
  setAutoFillBackground(true);
  SetColor(color_);
}

TActiveForm::~TActiveForm() {
  if (keyPreview_ && qApp) qApp->removeEventFilter(this);
}

QColor TActiveForm::ColorFromOle(OLE_COLOR color, const QPalette& system) {
  if (color & kSystemColor) {
    // The system colours the forms use; others fall back to the window colour.
    switch (color & 0xFFu) {
      case 5: return system.color(QPalette::Base);         // window
      case 8: return system.color(QPalette::Text);         // window text
      case 13: return system.color(QPalette::Highlight);   // highlight
      case 15: return system.color(QPalette::Button);      // button face
      case 18: return system.color(QPalette::ButtonText);  // button text
      default: return system.color(QPalette::Window);
    }
  }
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

void TActiveForm::SetColor(OLE_COLOR color) {
  color_ = color;
  QPalette p = palette();
  p.setColor(QPalette::Window, ColorFromOle(color, QApplication::palette()));
  setPalette(p);
}

void TActiveForm::SetKeyPreview(bool value) {
  if (value == keyPreview_) return;
  keyPreview_ = value;
  // With key preview the form sees the keys of all its controls before they do.
  if (value)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool TActiveForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && OnActivate) OnActivate();
  if (event->type() == QEvent::WindowDeactivate && OnDeactivate) OnDeactivate();
  return QWidget::event(event);
}

bool TActiveForm::eventFilter(QObject* watched, QEvent* event) {
  if (keyPreview_ && !sendingKey_ && event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType() &&
      isAncestorOf(static_cast<QWidget*>(watched))) {
    previewed_ = event;  // a key the control ignores reaches the form again: raise once only
    return HandleKeyPress(watched, static_cast<QKeyEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

void TActiveForm::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (OnClick) OnClick();
}

void TActiveForm::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);
  if (OnDblClick) OnDblClick();
}

void TActiveForm::keyPressEvent(QKeyEvent* event) {
  if (event != previewed_ && !sendingKey_ && HandleKeyPress(this, event)) return;
  QWidget::keyPressEvent(event);
}

void TActiveForm::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (OnPaint) OnPaint();
}

bool TActiveForm::HandleKeyPress(QObject* receiver, QKeyEvent* event) {
  if (!OnKeyPress || event->text().isEmpty()) return false;
  const std::uint16_t typed = event->text().at(0).unicode();
  std::uint16_t key = typed;
  OnKeyPress(key);
  if (key == typed) return false;
  if (key != 0) {
    // The character that came back is delivered in place of the typed one.
    QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(QChar(key)));
    sendingKey_ = true;
    QCoreApplication::sendEvent(receiver, &replaced);
    sendingKey_ = false;
  }
  return true;
}
