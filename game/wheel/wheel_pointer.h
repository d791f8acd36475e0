#pragma once
// The wheel's pointer: a tick on real time each time the slice under it
// changes, along a curve that is expected to end at 0.
#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "engine/routine/routine.h"

namespace tt {

class WheelPointer : public Component {
 public:
  static constexpr float kTickDegrees = -25.0f;

  // configured
  float timeLimit = 0.15f;  // seconds of real time
  AnimationCurve curve;

  void Animate();

  static void Reflect(TypeBuilder<WheelPointer>& b);

 private:
  Routine Tick();
  RoutineHandle tick_;
};

}  // namespace tt
