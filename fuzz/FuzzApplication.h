#pragma once
// The one application object of a fuzz target whose inputs go through widgets: created on the
// first input, on Qt's offscreen platform, and kept for the process.
#include <QApplication>

inline void EnsureFuzzApplication() {
  static int argc = 1;
  static char name[] = "fuzzer";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  (void)app;
}
