#pragma once
// The launcher's kick at each shot: its scale follows a curve between two
// limits over a short time, restarted from the beginning by every shot. A
// per-frame step whose first step runs at once, so a shot costs no routine.
#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "game/framework/limits.h"

namespace tt {

class ShootAnimation : public Component {
 public:
  // configured
  float animationTime = 0.15f;
  AnimationCurve curve;
  Vec3Limits scaleLimits{Vec3::One(), Vec3::One()};

  void Animate();

  static void Reflect(TypeBuilder<ShootAnimation>& b);

 protected:
  void Update() override;
  void OnDisable() override { elapsed_ = -1.0f; }

 private:
  void StepScale();

  float elapsed_ = -1.0f;  // negative while still
  long startFrame_ = -1;
};

}  // namespace tt
