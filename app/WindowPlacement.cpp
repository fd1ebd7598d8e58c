#include "WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// The window manager frames a window shortly after it is shown; a frame that is known later than
// this after the first showing no longer moves the window (the user may have placed it by then).
constexpr int kFrameWait = 3000;
}  // namespace

TDesktopPlacement::TDesktopPlacement(QWidget* window, QSize designed)
    : QObject(window), window_(window), designed_(designed) {
  Place(AssumedFrame());
  window_->installEventFilter(this);
}

QMargins TDesktopPlacement::KnownFrame() const {
  const QWindow* handle = window_->windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

// Before the window manager has framed the window its frame is unknown: a title bar and thin
// borders as the style draws them are assumed.
QMargins TDesktopPlacement::AssumedFrame() const {
  const QStyle* style = window_->style();
  const int border = qMax(1, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window_));
  const int title = qMax(border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window_));
  return {border, title + border, border, border};
}

void TDesktopPlacement::Place(const QMargins& frame) {
  const QScreen* screen = window_->screen();
  if (!screen) return;
  const QRect desktop = screen->availableGeometry();
  const QSize room = desktop.size().shrunkBy(frame);
  // A window that cannot be made as small as the room keeps its least size, still centred.
  const QSize least = window_->minimumSize();
  const QSize size = designed_.boundedTo(room).expandedTo(least);
  window_->resize(size);
  QRect outer(QPoint(), size.grownBy(frame));
  outer.moveCenter(desktop.center());
  // A top-level window's position is the top left corner of its frame.
  window_->move(outer.topLeft());
  placed_ = window_->size();
  frame_ = frame;
}

bool TDesktopPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || !pending_) return false;
  switch (event->type()) {
    case QEvent::Show:
      QTimer::singleShot(kFrameWait, this, [this] { pending_ = false; });
      [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize: {
      if (!window_->isVisible()) break;
      // Someone else sized the window meanwhile: their size stays.
      if (window_->size() != placed_) {
        pending_ = false;
        break;
      }
      const QMargins frame = KnownFrame();
      if (frame.isNull()) break;  // not framed yet
      pending_ = false;
      if (frame != frame_) Place(frame);
      break;
    }
    default: break;
  }
  return false;
}
