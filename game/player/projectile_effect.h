#pragma once
// The looks of a blade's flight: a plain trail for ordinary shots, a
// fireball with a particle trail in fever mode, and a second fireball look
// while double damage is on. The blade's effects controller forwards the
// flight's three moments to the one in use.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class ParticleSystem;
class TrailRenderer;

class ProjectileEffect : public Component {
 public:
  virtual void OnShoot() {}
  virtual void OnProjectileUpdate(Vec3 position) {}
  virtual void OnProjectileDisable() {}

  static void Reflect(TypeBuilder<ProjectileEffect>& b) { b.Name("ProjectileEffect"); }
};

// The trail follows the blade it is attached to.
class NormalEffect : public ProjectileEffect {
 public:
  Handle<TrailRenderer> trail;

  void OnShoot() override;
  void OnProjectileDisable() override;

  static void Reflect(TypeBuilder<NormalEffect>& b);
};

// Its particle instances are made from the templates on first use, at the
// effect's place but not attached to the blade, and kept for the scene's
// life: every later flight of the blade reuses them.
class FeverEffect : public ProjectileEffect {
 public:
  static constexpr float kClearDelay = 0.5f;  // seconds of scaled time

  // configured
  Handle<ParticleSystem> trailPrefab;
  Handle<ParticleSystem> fireBallPrefab;
  // run-time
  Handle<ParticleSystem> trail;
  Handle<ParticleSystem> fireBall;

  void OnShoot() override;
  void OnProjectileUpdate(Vec3 position) override;
  void OnProjectileDisable() override;

  static void Reflect(TypeBuilder<FeverEffect>& b);

 protected:
  ParticleSystem* Trail();
  ParticleSystem* FireBall();

 private:
  void Clear();
  ParticleSystem* Instance(Handle<ParticleSystem>& instance, const Handle<ParticleSystem>& prefab);
};

// The fever look with templates of its own.
class DoubleDamageEffect : public FeverEffect {
 public:
  static void Reflect(TypeBuilder<DoubleDamageEffect>& b) {
    b.Name("DoubleDamageEffect");
    b.Base<FeverEffect>();
  }
};

}  // namespace tt
