#pragma once
// Waiting for what the read/write road and a programming tell: on their signals (Finished when
// they have become idle), not by asking for their state over and over.
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <algorithm>
#include <functional>

#include "programming/ModuleProgramming.h"
#include "readwrite/ModuleReadWrite.h"

// The emissions of a signal since the waiter was made: make it before the action or the bus event
// that leads to them, so that none is missed.
class TSignalWait {
 public:
  template <class TSender, class TSignal>
  TSignalWait(const TSender* sender, TSignal signal) : spy_(sender, signal) {}

  // Waits for an emission that has not been waited for yet; false when none comes within `timeout`
  // milliseconds.
  bool Wait(int timeout) {
    return WaitUntil([] { return true; }, timeout);
  }

  // Waits for an emission after which `done` holds; emissions after which it does not are passed
  // over.
  bool WaitUntil(const std::function<bool()>& done, int timeout) {
    const QDeadlineTimer deadline(timeout);
    for (;;) {
      while (seen_ < spy_.count()) {
        ++seen_;
        if (done()) return true;
      }
      if (deadline.hasExpired()) return false;
      spy_.wait(int(std::max<qint64>(deadline.remainingTime(), 1)));
    }
  }

  // The arguments of every emission so far.
  const QSignalSpy& Emissions() const { return spy_; }

 private:
  QSignalSpy spy_;
  qsizetype seen_ = 0;
};

// The times a road (TModuleReadWrite or TModuleProgramming) has become idle since the spy was made.
template <class TRoad>
class TFinishedSpy : public TSignalWait {
 public:
  explicit TFinishedSpy(const TRoad* road) : TSignalWait(road, &TRoad::Finished) {}
};

// Waits until a road is idle: at once when it is, else for its next end.
inline bool WaitUntilIdle(TModuleReadWrite* road, int timeout) {
  if (road->Idle()) return true;
  return TFinishedSpy<TModuleReadWrite>(road).Wait(timeout);
}

inline bool WaitUntilIdle(TModuleProgramming* road, int timeout) {
  if (!road->Running()) return true;
  return TFinishedSpy<TModuleProgramming>(road).Wait(timeout);
}
