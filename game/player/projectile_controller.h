#pragma once
// The launch point: takes a blade from the pool, sends it off along the
// thrower's facing, kicks the launcher, and plays the hit sparks wherever a
// blade touched something.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class MeshRenderer;
class ParticleSystem;
class ProjectilePool;
class ShootAnimation;

class ProjectileController : public Component {
 public:
  // configured
  Handle<ProjectilePool> pool;
  Handle<ShootAnimation> cannon;
  Handle<ParticleSystem> shootFX;  // the hit sparks
  Handle<MeshRenderer> heldModel;  // the blade ready on the launcher; a thrown one looks like it
  // run-time
  int powerupMultiplier = 1;  // 2 while double damage is on

  void Shoot(Vec3 forward, bool feverMode, bool doubleDamage);
  // [0] the contact position.
  void OnProjectileCollided(const Payload& data);
  void DisableAllProjectiles();
  void OnPowerActivated();
  void OnPowerDeactivated();

  static void Reflect(TypeBuilder<ProjectileController>& b);

 protected:
  void Awake() override;

 private:
  void PlayHitAt(Vec3 position);
};

}  // namespace tt
