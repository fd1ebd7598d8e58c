#pragma once
// What the benchmarks of the program share: the smoke run, files of a program folder, main windows
// made on the build's control library, and the run of benchmarks that make main windows.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "FakeKernel.h"
#include "MainForm.h"

// Whether the environment asks for a smoke run: one run of each benchmark.
bool Smoke();

// Writes a file, making its folder first.
bool WriteFile(const QString& path, const QByteArray& bytes);

// The main window on a program folder, in German, with the build's control library, the kernel fake
// and the port test; nullptr with the reason in *error.
std::unique_ptr<TMainForm> CreateBenchWindow(const QString& folder, TFakeKernel& kernel, TFakePortTester& ports,
                                             QString* error);

// Runs the benchmarks of a program that makes main windows: on the offscreen platform, with a class
// registry of this run only, the control reading its files from the build's program folder, the
// splash window's time cut short and the control library registered. `run` runs them once the
// application exists (RunSpecifiedBenchmarks when empty). Returns the exit code.
int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& run = {});
