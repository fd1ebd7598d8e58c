#pragma once
// Where a main window comes up at start: as large as designed but, its frame (title bar and
// borders) included, no larger than the available desktop, and centred on it.
#include <QMargins>
#include <QObject>
#include <QSize>

class QWidget;

class TDesktopPlacement : public QObject {
 public:
  // Places `window` now and watches it until its real frame is known. The placement belongs to the
  // window.
  TDesktopPlacement(QWidget* window, QSize designed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place(const QMargins& frame);
  QMargins KnownFrame() const;
  QMargins AssumedFrame() const;

  QWidget* window_;
  QSize designed_;
  QSize placed_;     // the size this placement gave the window
  QMargins frame_;   // the frame it counted with
  bool pending_ = true;
};
