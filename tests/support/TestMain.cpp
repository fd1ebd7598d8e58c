// Runs every test inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "../../app/Timing.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // Every test runs the program's fixed intervals at 1/100 of their length (the splash window of
  // each main window, for one, stays 23 ms instead of 2.3 s). A test that checks the timing of
  // an interval sets the factor it needs and restores this one.
  Timing::Scale() = 0.01;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
