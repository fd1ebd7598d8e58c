#pragma once
// The progress window of a module programming: a small always-on-top window that shows the try
// number and a blinking circle while the program waits for the module to confirm its new program.
// The program creates it at start and only shows and hides it; it is never modal.
#include <QDialog>

class QLabel;
class QTimer;

class TfrmModuleInit : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmModuleInit(QWidget* owner);

  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
  QWidget* Shape1 = nullptr;  // the small yellow circle
  QLabel* Panel1 = nullptr;   // "Update - Step : " and the try number
  QTimer* Timer1 = nullptr;   // toggles the circle while the window is shown

  // How often the circle toggles, in milliseconds before scaling.
  static constexpr int kBlinkInterval = 1000;

  // Shows step 0 and the window (not modal) and starts the blinking.
  void ShowUpdateWindow();
  void ShowUpdateStep(int step);
  // Stops the blinking and hides the window.
  void HideUpdateWindow();
  void Timer1Timer();
};
