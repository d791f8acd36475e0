#pragma once
// The flash of the trunk stack: an object of its own, kept at ground height
// under the tree, that swells and glows on every hit on an ordinary trunk.
// Under double damage it is drawn taller.
#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "game/framework/limits.h"

namespace tt {

class Material;

class TrunkHitAnimation : public Component {
 public:
  // configured
  float timeLimit = 0.3f;
  Material* mat = nullptr;  // its "_AmbientPower" and "_Fade" are animated
  AnimationCurve fadeCurve;
  AnimationCurve flashCurve;
  // run-time: set on creation and by the double-damage answers only
  Vec3Limits scaleLimits{Vec3::One(), {1.1f, 1.1f, 1.1f}};

  // Restarts the flash from its first frame.
  void Animate();
  // treeMoveEvent: [0 progress, 1 the new root position].
  void OnTreeMovedToNewLocation(const Payload& data);
  void OnDoubleDamageActivated();
  void OnDoubleDamageDeactvated();

  static void Reflect(TypeBuilder<TrunkHitAnimation>& b);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Routine Flash();
};

}  // namespace tt
