#pragma once
// The splash window of the start-up: the program's picture with its version and build time. It
// shows itself modally and closes itself after 2.3 seconds.
#include <QDialog>
#include <exception>
#include <functional>

class QLabel;
class QTimer;

class TfrmSplash : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmSplash(QWidget* owner);

  QLabel* Image1 = nullptr;
  QLabel* lbVersion = nullptr;
  QLabel* lbCompileTime = nullptr;
  QTimer* Timer1 = nullptr;

  // How long the window stays, in milliseconds before scaling.
  static constexpr int kShowTime = 2300;

  // Creates the window, shows it modally until its timer ends it, hides it and frees it. The work
  // runs once, while the window is on the screen: after its first paint, or after the window has
  // gone when it was never painted (no screen to paint on). The window stays at least its time, and
  // until the work is done. An exception from the work ends the window at once and leaves this call.
  static void ShowModalAtStart(QWidget* owner, const std::function<void()>& work = {});

  void Timer1Timer();

 protected:
  bool event(QEvent* event) override;

 private:
  void RunWork();
  std::function<void()> work_;
  // What the work threw: it cannot pass through the event loop.
  std::exception_ptr failure_;
};
