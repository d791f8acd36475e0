#pragma once
// A thrown projectile: it flies in a straight line from its launch, and on
// its first trigger contact damages the trunk or hits the animal it touched.
// The flight is a per-frame step whose first step runs at the launch; it
// ends when the projectile's object goes inactive (back in its pool).
//
// The object carries a kinematic Rigidbody and a trigger collider, so the
// physics step reports its contacts along the whole way it flew each frame.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "engine/reflect/reflect.h"

namespace tt {

class GameEvent;
class MeshRenderer;
class ProjectileEffectsController;

class Projectile : public Component, public TriggerReceiver {
 public:
  static constexpr float kDeviation = 1.2f;  // of the random push added at launch

  // configured
  float speed = 30.0f;  // units a second
  float damagePerHit = 1.0f;
  Handle<ProjectileEffectsController> effectsController;
  GameEvent* projectileCollidedEvent = nullptr;  // [position, collider touched]
  // run-time
  Vec3 velocity{};
  int powerMultiplier = 1;
  bool feverMode = false;
  bool doubleDamage = false;
  bool pastTree = false;  // has flown past the tree's axis untouched

  virtual void Init(Vec3 position, int multiplier, bool feverMode, bool doubleDamage);
  virtual void Shoot(Vec3 forward);
  virtual void Shoot(Vec3 forward, float speedMultiplier);
  virtual void Disable();
  virtual void OnUpdateTick();
  // Takes on the look (mesh and materials) of the blade held ready, so a
  // thrown blade wears the selected skin.
  virtual void TakeLook(const MeshRenderer& look) {}

  bool Flying() const { return flying_; }
  void OnTriggerEnter(Collider& other, const TriggerContact& contact) override;

  static void Reflect(TypeBuilder<Projectile>& b);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // The frame of the launch, whose step already ran.
  long launchFrame_ = -1;

 private:
  bool flying_ = false;
  Handle<Collider> collider_;
};

}  // namespace tt
