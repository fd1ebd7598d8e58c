#pragma once
// Fixed intervals of the program's timers and pauses pass through here, so tests can run them
// scaled down. The factor is 1 in the program.
#include <cmath>

namespace Timing {
inline double& Scale() {
  static double scale = 1.0;
  return scale;
}
// An interval in milliseconds as the timers should use it.
inline int Ms(int milliseconds) { return int(std::lround(milliseconds * Scale())); }
}  // namespace Timing
