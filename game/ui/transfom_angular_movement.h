#pragma once
// Moves a UI element from where it stands to a target along two curves, one
// for x and one for y; different curves bend the path.
#include <functional>

#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "game/framework/limits.h"

namespace tt {

class RectTransform;

class TransfomAngularMovement : public Component {
 public:
  // configured
  float timeLimit = 0.8f;
  AnimationCurve verticalCurve;
  AnimationCurve horizontalCurve;
  Vec3Limits limits;       // to: the target's anchored position (x, y)
  float swayUnits = 0.0f;  // kept for data written for the swaying mover; unused
  // run-time
  bool initialized = false;
  Handle<RectTransform> rect;

  // OnUpdate receives the ratio of the flight (a little above 1 on its last step).
  void Animate(std::function<void(float)> OnUpdate, std::function<void()> OnEnd);

  static void Reflect(TypeBuilder<TransfomAngularMovement>& b);

 private:
  Routine Move(std::function<void(float)> OnUpdate, std::function<void()> OnEnd);
};

}  // namespace tt
