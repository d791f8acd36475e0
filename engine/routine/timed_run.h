#pragma once
// The timed loop most routines are made of: each step adds this frame's time
// to the elapsed time, then does its work with the ratio of elapsed time to
// the limit, then waits a frame.
//
//   for (TimedRun run(timeLimit); run.Step();) {
//     Apply(run.Ratio());
//     co_await NextFrame();
//   }
//
// A run goes on while the time before a step is within the limit, so its
// last step usually passes the limit (a ratio a little above 1) — the
// motions are tuned to that last overshooting step; clamp where it matters.
// With Ends::AtLimit the run ends as soon as a step reaches the limit
// instead. A limit of 0 gives one step with a ratio of 1 (none with AtLimit),
// a negative one none; an infinite limit runs until the routine is stopped.
#include "engine/math/time.h"

namespace tt {

// The clock a run advances by: frame time scaled by the global time scale,
// real frame time, or one fixed simulation step per frame (the same motion
// at any frame rate).
enum class RunClock { Scaled, Unscaled, FixedStep };

class TimedRun {
 public:
  enum class Ends { PastLimit, AtLimit };

  explicit TimedRun(float limit, RunClock clock = RunClock::Scaled, Ends ends = Ends::PastLimit)
      : limit_(limit), clock_(clock), ends_(ends) {}

  // Advances the elapsed time by this frame's time; false (and no advance)
  // once the run is over.
  bool Step() {
    if (Over()) return false;
    Advance();
    return true;
  }
  bool Over() const { return ends_ == Ends::PastLimit ? !(elapsed_ <= limit_) : !(elapsed_ < limit_); }
  // One frame's time, whether or not the run is over (runs that end on
  // something else than the time).
  void Advance() { elapsed_ += FrameTime(clock_); }

  float Elapsed() const { return elapsed_; }
  float Limit() const { return limit_; }
  float Ratio() const { return limit_ > 0 ? elapsed_ / limit_ : 1.0f; }

  static float FrameTime(RunClock clock) {
    switch (clock) {
      case RunClock::Unscaled: return Time::UnscaledDeltaTime();
      case RunClock::FixedStep: return Time::FixedDeltaTime();
      case RunClock::Scaled: break;
    }
    return Time::DeltaTime();
  }

 private:
  float limit_;
  float elapsed_ = 0;
  RunClock clock_;
  Ends ends_;
};

}  // namespace tt
