/*
 * Runs the timing shared by the UI tweens. Animate replaces the current run with a new Run
 * routine, which waits out the delay, notifies the start listeners, feeds progress to the virtual
 * UpdateAnimation each frame and then notifies the end listeners. Configured lists are called
 * before the matching code hook. A subclass has to set its limits before calling the base Animate,
 * since the run reads them.
 */
#include "game/ui/ui_animation.h"

#include <limits>

#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/routine/timed_run.h"
#include "game/framework/player_settings.h"

namespace tt {

namespace {

void CallAll(const std::vector<MethodBinding>& list) {
  // A listener may start another run of this component; walk by index.
  for (size_t i = 0; i < list.size(); ++i) list[i].Call(Payload::Empty());
}

}  // namespace

void UIAnimation::Animate(bool reverse) {
  reversed = reverse;
  // Callers that show a hidden panel activate it first; an inactive one stays idle.
  if (!isActiveAndEnabled()) return;
  // Two runs at once would both write the same property, so the old one goes first.
  StopAllRoutines();
  ++runSerial_;
  StartRoutine(Run(reverse));
}

void UIAnimation::Init() { initialized = true; }

void UIAnimation::UpdateAnimation(float) {}

void UIAnimation::OnEnable() {
  if (!initialized) Init();
  if (animateOnEnable) Animate(false);
}

// A run cut short here calls neither its end list nor OnRunEnded.
void UIAnimation::OnDisable() { StopAllRoutines(); }

Routine UIAnimation::Run(bool reverse) {
  // Copied before the listeners are called: if this run holds 3 and a listener calls Animate,
  // runSerial_ becomes 4 and the check below ends this run.
  const unsigned serial = runSerial_;
  if (delay > 0) {
    if (holdStartDuringDelay) UpdateAnimation(0.0f);
    co_await Seconds(delay);
  }
  CallAll(reverse ? OnStartReverse : OnStart);
  OnRunStarted(reverse);
  // A start listener that restarted this component owns the property now.
  if (serial != runSerial_) co_return;
  if (largeMotion && !animateForever && PlayerSettings::ReducedMotion()) {
    UpdateAnimation(1.0f);
    co_await NextFrame();
    CallAll(reverse ? OnReversed : OnEnd);
    OnRunEnded(reverse);
    co_return;
  }
  TimedRun run(animateForever ? std::numeric_limits<float>::infinity() : timeLimit,
               ignoreTimeScale ? RunClock::FixedStep : RunClock::Scaled);
  while (run.Step()) {
    // Endless progress is not wrapped: at speed 0.5 it reaches 1.5 after three seconds, so the
    // curve is also asked for values above 1.
    const float progress = animateForever ? run.Elapsed() * speed : run.Ratio();
    UpdateAnimation(progress);
    co_await NextFrame();
  }
  // An endless run has an infinite limit and does not get here; it ends by being stopped, without
  // end notifications.
  CallAll(reverse ? OnReversed : OnEnd);
  OnRunEnded(reverse);
}

void UIAnimation::Reflect(TypeBuilder<UIAnimation>& b) {
  b.Name("UIAnimation");
  b.Field("animateForever", &UIAnimation::animateForever)
      .Field("animateOnEnable", &UIAnimation::animateOnEnable)
      .Field("ignoreTimeScale", &UIAnimation::ignoreTimeScale)
      .Field("delay", &UIAnimation::delay)
      .Field("timeLimit", &UIAnimation::timeLimit)
      .Field("speed", &UIAnimation::speed)
      .Field("curve", &UIAnimation::curve)
      .Field("reverseCurve", &UIAnimation::reverseCurve)
      .Field("OnStart", &UIAnimation::OnStart)
      .Field("OnStartReverse", &UIAnimation::OnStartReverse)
      .Field("OnEnd", &UIAnimation::OnEnd)
      .Field("OnReversed", &UIAnimation::OnReversed)
      .Field("holdStartDuringDelay", &UIAnimation::holdStartDuringDelay)
      .Field("largeMotion", &UIAnimation::largeMotion)
      .Field("initialized", &UIAnimation::initialized)
      .Method("Animate", &UIAnimation::Animate)
      .Method("Init", &UIAnimation::Init);
}

}  // namespace tt
