/*
 * Turns the pointer about its z axis, one step a frame, by a curve scaled to kTickDegrees.
 */
#include "game/wheel/wheel_pointer.h"

#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

void WheelPointer::Animate() {
  // Two ticks running together would both write the rotation.
  StopRoutine(tick_);
  tick_ = StartRoutine(Tick());
}

Routine WheelPointer::Tick() {
  float elapsed = 0.0f;
  // Tested before the time is added, so the last step evaluates the curve past its end.
  while (elapsed <= timeLimit) {
    elapsed += Time::UnscaledDeltaTime();
    const float t = timeLimit > 0.0f ? elapsed / timeLimit : 1.0f;
    transform().SetRotation(Quat::Euler({0, 0, kTickDegrees * curve.Evaluate(t)}));
    co_await NextFrame();
  }
}

void WheelPointer::Reflect(TypeBuilder<WheelPointer>& b) {
  b.Name("WheelPointer");
  b.Field("timeLimit", &WheelPointer::timeLimit).Field("curve", &WheelPointer::curve);
}

}  // namespace tt
