// The timed-run helper against the loops the routines wrote by hand before
// it: the same elapsed time and ratio at every step, the same last step.
#include "engine/routine/timed_run.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/math/time.h"

namespace tt::testing {
namespace {

struct StepValues {
  float elapsed, ratio;
  bool operator==(const StepValues&) const = default;
};

enum class Loop { WhileWithin, WhileBelow, DoWhileWithin };

struct Case {
  const char* name;
  Loop loop;
  float limit;
  RunClock clock;
  float timeScale;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr int kMostSteps = 400;  // a run that never ends is compared this far

void NextFrameTime(float timeScale) {
  Time::SetTimeScale(timeScale);
  Time::Advance(Time::kHeadlessFrame);
}

float HandFrameTime(RunClock clock) {
  return clock == RunClock::Unscaled    ? Time::UnscaledDeltaTime()
         : clock == RunClock::FixedStep ? Time::FixedDeltaTime()
                                        : Time::DeltaTime();
}

// The loops as the routines had them.
std::vector<StepValues> ByHand(const Case& c) {
  std::vector<StepValues> out;
  float elapsed = 0;
  auto step = [&] {
    elapsed += HandFrameTime(c.clock);
    out.push_back({elapsed, c.limit > 0 ? elapsed / c.limit : 1.0f});
    NextFrameTime(c.timeScale);
  };
  switch (c.loop) {
    case Loop::WhileWithin:
      while (elapsed <= c.limit && out.size() < kMostSteps) step();
      break;
    case Loop::WhileBelow:
      while (elapsed < c.limit && out.size() < kMostSteps) step();
      break;
    case Loop::DoWhileWithin:
      do step();
      while (elapsed <= c.limit && out.size() < kMostSteps);
      break;
  }
  return out;
}

std::vector<StepValues> WithHelper(const Case& c) {
  std::vector<StepValues> out;
  const auto ends = c.loop == Loop::WhileBelow ? TimedRun::Ends::AtLimit : TimedRun::Ends::PastLimit;
  for (TimedRun run(c.limit, c.clock, ends); out.size() < kMostSteps && run.Step();) {
    out.push_back({run.Elapsed(), run.Ratio()});
    NextFrameTime(c.timeScale);
  }
  return out;
}

class TimedRunTest : public ::testing::TestWithParam<Case> {};

TEST_P(TimedRunTest, StepsAsTheHandWrittenLoopDid) {
  const Case& c = GetParam();
  Time::Reset();
  NextFrameTime(c.timeScale);
  std::vector<StepValues> before = ByHand(c);
  Time::Reset();
  NextFrameTime(c.timeScale);
  std::vector<StepValues> after = WithHelper(c);
  EXPECT_EQ(before, after);
  Time::Reset();
}

constexpr float kForever = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Routines, TimedRunTest,
                         ::testing::Values(
                             // Hit flashes, coin pop-out, angular moves: frame sums that land a hair
                             // off the limit decide whether one more step runs.
                             Case{"HitFlashScaled", Loop::WhileWithin, 0.25f, RunClock::Scaled, 1.0f},
                             Case{"FeverScaled", Loop::WhileWithin, 0.5f, RunClock::Scaled, 1.5f},
                             Case{"ZeroLimitOneStep", Loop::WhileWithin, 0.0f, RunClock::Scaled, 1.0f},
                             Case{"NegativeLimitNoStep", Loop::WhileWithin, -1.0f, RunClock::Scaled, 1.0f},
                             Case{"PausedNeverEnds", Loop::WhileWithin, 0.3f, RunClock::Scaled, 0.0f},
                             // Camera shake: real time, also while paused.
                             Case{"ShakeUnscaledPaused", Loop::WhileWithin, 0.4f, RunClock::Unscaled, 0.0f},
                             // Tree dip and sink, UI animations that ignore the time scale.
                             Case{"DipFixedStep", Loop::WhileWithin, 0.2f, RunClock::FixedStep, 1.0f},
                             Case{"SinkFixedStep", Loop::WhileWithin, 0.1f, RunClock::FixedStep, 0.0f},
                             Case{"AnimateForever", Loop::WhileWithin, kForever, RunClock::Scaled, 1.0f},
                             // The fader darkening: ends on the step that reaches the limit.
                             Case{"FadeInBelowLimit", Loop::WhileBelow, 0.5f, RunClock::Unscaled, 1.0f},
                             Case{"FadeInExactSteps", Loop::WhileBelow, 1.0f / 6.0f, RunClock::Scaled, 1.0f},
                             Case{"FadeInZero", Loop::WhileBelow, 0.0f, RunClock::Scaled, 1.0f},
                             // The sound fade: a do-while, so its first step runs whatever the limit.
                             Case{"SoundFade", Loop::DoWhileWithin, 0.5f, RunClock::Scaled, 1.0f},
                             Case{"SoundFadeInFever", Loop::DoWhileWithin, 0.5f, RunClock::Scaled, 1.5f}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tt::testing
