#pragma once
// What the benchmarks of the program share: the smoke run, files, and the run of benchmarks that make
// main windows. The main windows and their program folders come from the tests' support
// (MainFormSupport.h, TypeCatalogue.h).
#include <QByteArray>
#include <QString>
#include <functional>

// Whether the environment asks for a smoke run: one run of each benchmark.
bool Smoke();

// Writes a file, making its folder first.
bool WriteFile(const QString& path, const QByteArray& bytes);

// Runs the benchmarks of a program that makes main windows: on the offscreen platform, with a class
// registry of this run only, the control reading its files from the build's program folder, the
// splash window's time cut short and the control library registered. `run` runs them once the
// application exists (RunSpecifiedBenchmarks when empty). Returns the exit code.
int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& run = {});
