#pragma once
// Sets the factor of the program's fixed intervals for one test and restores the previous one.
#include "../../app/Timing.h"

class ScopedTimingScale {
 public:
  explicit ScopedTimingScale(double scale) : previous_(Timing::Scale()) { Timing::Scale() = scale; }
  ~ScopedTimingScale() { Timing::Scale() = previous_; }
  ScopedTimingScale(const ScopedTimingScale&) = delete;
  ScopedTimingScale& operator=(const ScopedTimingScale&) = delete;

 private:
  double previous_;
};
