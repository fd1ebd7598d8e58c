// Runs every test inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <chrono>

#include "../../app/Timing.h"

namespace {
// Whether a thread of Qt's global pool still runs in this process.
bool PooledThreadRuns() {
  const QString tasks = QStringLiteral("/proc/self/task");
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)")) return true;
  }
  return false;
}

// The raster paint engine fills large areas on the threads of Qt's global pool. They are ended
// before the program ends: a pooled thread that is still ending when the leak check runs at exit
// would leave its thread data unreferenced and fail a test that passed.
void EndPooledThreads() {
  QThreadPool::globalInstance()->waitForDone();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (PooledThreadRuns() && std::chrono::steady_clock::now() < deadline) QThread::msleep(1);
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // The editor control reads its files from the host program's folder; the tests' executables lie
  // outside the program folder, so the control is pointed at the staged one.
  if (qEnvironmentVariableIsEmpty("TELVAR_PROGRAM_FOLDER")) qputenv("TELVAR_PROGRAM_FOLDER", TELVAR_PROGRAM_DIR);
  QApplication app(argc, argv);
  // Every test runs the program's fixed intervals at 1/100 of their length (the splash window of
  // each main window, for one, stays 23 ms instead of 2.3 s). A test that checks the timing of
  // an interval sets the factor it needs and restores this one.
  Timing::Scale() = 0.01;
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  EndPooledThreads();
  return result;
}
