// Runs every test inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "../../app/Timing.h"

// Leak reports of the platform's font and display libraries are not ours.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" TELVAR_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // The editor control is registered into this build's own class registry, never into the user's,
  // which other builds and the program use.
  if (qEnvironmentVariableIsEmpty("TELVAR_COM_REGISTRY")) qputenv("TELVAR_COM_REGISTRY", TELVAR_TEST_COM_REGISTRY);
  QApplication app(argc, argv);
  // Every test runs the program's fixed intervals at 1/100 of their length (the splash window of
  // each main window, for one, stays 23 ms instead of 2.3 s). A test that checks the timing of
  // an interval sets the factor it needs and restores this one.
  Timing::Scale() = 0.01;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
