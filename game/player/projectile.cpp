/*
 * Carries a reusable blade through one flight: Init places it and sets its flags, Shoot gives it a
 * velocity and its first step, and Update moves it on until its object is disabled. Init must come
 * before Shoot, which starts from wherever the transform stands. A trigger contact puts the blade
 * back at the touch point, raises the collision event, and only then damages the trunk or hits the
 * animal.
 */
#include "game/player/projectile.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "game/animals/animal.h"
#include "game/framework/game_event.h"
#include "game/player/projectile_effects_controller.h"
#include "game/player/projectile_pool.h"
#include "game/tree/trunk.h"

namespace tt {

void Projectile::Awake() { collider_ = Handle<Collider>(GetComponentInChildren<Collider>(true)); }

void Projectile::Init(Vec3 position, int multiplier, bool fever, bool doubleDmg) {
  gameObject().SetActive(true);
  powerMultiplier = multiplier;
  transform().SetPosition(position);
  // Taken from the pool where it last stopped: it flies from here, it did
  // not travel here.
  if (Collider* c = collider_.get()) c->ResetSweep();
  feverMode = fever;
  doubleDamage = doubleDmg;
  pastTree = false;
}

void Projectile::Shoot(Vec3 forward) { Shoot(forward, 1.0f); }

void Projectile::Shoot(Vec3 forward, float speedMultiplier) {
  // The multiplier scales the aimed part only. The random push has a length of at most 1.2, so at
  // speed 30 with a unit forward the blade strays by little more than two degrees.
  velocity = forward * speed * speedMultiplier + Random::insideUnitSphere() * kDeviation;
  flying_ = true;
  launchFrame_ = Time::FrameCount();
  OnUpdateTick();
}

void Projectile::Update() {
  // Skips the launch frame, whose step Shoot already took; otherwise a blade could move twice in
  // that frame.
  if (flying_ && Time::FrameCount() != launchFrame_) OnUpdateTick();
}

void Projectile::OnDisable() { flying_ = false; }

void Projectile::OnUpdateTick() { transform().SetPosition(transform().position() + velocity * Time::DeltaTime()); }

// This base version leaves the flight running; flying_ is cleared in OnDisable.
void Projectile::Disable() { powerMultiplier = 1; }

void Projectile::OnTriggerEnter(Collider& other, const TriggerContact& contact) {
  // Back to where the touch happened: the frame may have carried it further.
  transform().SetPosition(transform().position() - contact.rewind);
  const Vec3 at = transform().position();
  // Worked out before Disable, which sets the multiplier back to 1: a blade with multiplier 2
  // would otherwise deal 1 instead of 2.
  const float damage = damagePerHit * static_cast<float>(powerMultiplier);
  Handle<Collider> touched(&other);
  Disable();
  Raise(projectileCollidedEvent, Payload{Box(at), Box(&other)});
  // Looked up again because a listener of the event may have destroyed the collider; `other` must
  // not be used past the Raise.
  Collider* c = touched.get();
  if (c == nullptr) return;
  GameObject& o = c->gameObject();
  if (o.CompareTag("Trunk")) {
    if (Trunk* trunk = o.GetComponent<Trunk>()) trunk->TakeDamage(damage);
  } else if (o.CompareTag("Animal")) {
    if (Animal* animal = o.GetComponentInParent<Animal>()) animal->OnHit();
  }
}

void Projectile::Reflect(TypeBuilder<Projectile>& b) {
  b.Name("Projectile");
  b.Field("speed", &Projectile::speed)
      .Field("damagePerHit", &Projectile::damagePerHit)
      .Field("effectsController", &Projectile::effectsController)
      .Field("projectileCollidedEvent", &Projectile::projectileCollidedEvent)
      .Field("velocity", &Projectile::velocity)
      .Field("powerMultiplier", &Projectile::powerMultiplier)
      .Field("feverMode", &Projectile::feverMode)
      .Field("doubleDamage", &Projectile::doubleDamage)
      .Method("Disable", &Projectile::Disable);
}

void ProjectilePool::Reflect(TypeBuilder<ProjectilePool>& b) {
  b.Name("ProjectilePool");
  ReflectPool(b);
}

}  // namespace tt
