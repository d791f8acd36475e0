#pragma once
// The animal's visible model: it hops all the time (in step with every other
// animal of the same settings, as it runs on game time), leans with the
// pattern's direction curve and owns the holy light left behind in fever.
#include "engine/base/handle.h"
#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/routine/routine.h"
#include "game/framework/limits.h"

namespace tt {

class ParticleSystem;

class AnimalAnimation : public Component {
 public:
  // configured
  float speed = 1;  // hop rate, multiplies game time
  Handle<ParticleSystem> holyParticles;
  AnimationCurve hopCurve;
  Vec3Limits limits;          // local position at ratio 0 and 1
  Vec3Limits rotationLimits;  // local Euler degrees at ratio 0 and 1

  void UpdateAnimation(float ratio);
  void AnimateAscend(Vec3 position);
  void AnimateDescend();
  void Destroy();
  // Between AnimateAscend and AnimateDescend: up in the air for fever.
  bool Floating() const { return floating_; }

  static void Reflect(TypeBuilder<AnimalAnimation>& b);

 protected:
  void Awake() override;

 private:
  void Hop();
  Routine HopRoutine();

  bool floating_ = false;
};

}  // namespace tt
