#pragma once
// The application object. Its general error handler shows an error that an operation did not catch
// and ends that operation; the program goes on.
#include <QApplication>

class TApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};
