#pragma once
// The launch point: takes a blade from the pool, sends it off along the
// thrower's facing, kicks the launcher, and plays the hit sparks wherever a
// blade touched something.
//
// It also keeps count of the blades that flew past the tree's axis without
// touching it while the tree still had a trunk standing: a blade through a
// gap in the stack, which play must never allow. Each one writes a log line
// and counts in `passThroughs`.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class MeshRenderer;
class ParticleSystem;
class ProjectilePool;
class ShootAnimation;
class TreeController;

class ProjectileController : public Component {
 public:
  // configured
  Handle<ProjectilePool> pool;
  Handle<ShootAnimation> cannon;
  Handle<ParticleSystem> shootFX;  // the hit sparks
  Handle<MeshRenderer> heldModel;  // the blade ready on the launcher; a thrown one looks like it
  Handle<TreeController> tree;     // the tree the blades are thrown at
  // run-time
  int powerupMultiplier = 1;  // 2 while double damage is on
  int passThroughs = 0;       // blades past a tree that still had a trunk standing

  void Shoot(Vec3 forward, bool feverMode, bool doubleDamage);
  // [0] the contact position.
  void OnProjectileCollided(const Payload& data);
  void DisableAllProjectiles();
  void OnPowerActivated();
  void OnPowerDeactivated();

  static void Reflect(TypeBuilder<ProjectileController>& b);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void PlayHitAt(Vec3 position);
};

}  // namespace tt
