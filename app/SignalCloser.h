#pragma once
// SIGTERM and SIGINT (a session's end, a terminal's interrupt) close a window exactly as its close
// button does, so its close handling runs. The signal handler only writes to a socket; the window is
// closed from the event loop.
#include <QObject>

class QSocketNotifier;
class QWidget;

class TSignalCloser : public QObject {
 public:
  explicit TSignalCloser(QWidget* window);
  ~TSignalCloser() override;

 private:
  void OnSignal();
  QWidget* window_;
  QSocketNotifier* notifier_ = nullptr;
};
