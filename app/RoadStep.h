#pragma once
// The steps of a road (reading and writing, programming) and its Finished signal.
//
// A road runs in steps that come from outside: a user action, a timer, an answer of the kernel
// library, a call of the window. Steps nest (a receiver of the road's signal starts the next step,
// an answer comes inside the job that asks for it). When the outermost step ends and the road is
// idle after it has been busy, the road emits Finished: once for every time it becomes idle, after
// everything the step did. A step left by an exception tells it with the next step that ends.
//
// The road has a member `TRoadSteps steps_`, `bool Idle() const` and the signal `Finished()`, and
// is a friend of TRoadStep<itself>; every step from outside begins with `const TRoadStep step(this)`.
#include <QObject>
#include <exception>

struct TRoadSteps {
  int Depth = 0;
  // The road has been busy since it last said it was idle; set by the road where something it
  // starts may also end within the same step.
  bool Busy = false;
};

template <class TRoad>
class TRoadStep {
 public:
  explicit TRoadStep(TRoad* road) : road_(road), exceptions_(std::uncaught_exceptions()) { ++road_->steps_.Depth; }
  TRoadStep(const TRoadStep&) = delete;
  TRoadStep& operator=(const TRoadStep&) = delete;
  // A receiver of Finished may throw; it does so from here as from the step.
  ~TRoadStep() noexcept(false) {
    TRoadSteps& steps = road_->steps_;
    if (--steps.Depth > 0) return;
    const bool idle = road_->Idle();
    if (!idle) steps.Busy = true;
    if (!idle || !steps.Busy || std::uncaught_exceptions() > exceptions_) return;
    steps.Busy = false;
    emit road_->Finished();
  }

 private:
  TRoad* road_;
  int exceptions_;
};
