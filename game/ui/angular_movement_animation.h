#pragma once
// A sibling of the curved mover that starts each run swayUnits to the other
// side of limits.from.
#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "game/framework/limits.h"

namespace tt {

class RectTransform;

class AngularMovementAnimation : public Component {
 public:
  // configured
  float swayUnits = 20.0f;
  float timeLimit = 0.8f;
  AnimationCurve verticalCurve;
  AnimationCurve horizontalCurve;
  Vec3Limits limits;
  // run-time
  bool initialized = false;
  int flipper = 1;
  Handle<RectTransform> rectTransform;

  void Init(int flipper);
  // Does not stop an earlier run.
  void Animate();

  static void Reflect(TypeBuilder<AngularMovementAnimation>& b);

 private:
  Routine Move();
};

}  // namespace tt
