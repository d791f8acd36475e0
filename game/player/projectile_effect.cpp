/*
 * Turns a flight's start, movement and end into calls on a trail renderer or on two particle
 * systems. The fever look creates its systems on demand and moves them with the projectile. Its
 * delayed Clear outlives the flight, so OnProjectileDisable schedules it and the next OnShoot
 * cancels it.
 */
#include "game/player/projectile_effect.h"

#include "engine/asset/instantiate.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace tt {

void NormalEffect::OnShoot() {
  if (TrailRenderer* t = trail.get()) {
    // Cleared before emitting again, so no piece of the last flight's trail shows in the new one.
    t->Clear();
    t->emitting = true;
  }
}

void NormalEffect::OnProjectileDisable() {
  if (TrailRenderer* t = trail.get()) t->emitting = false;
}

void NormalEffect::Reflect(TypeBuilder<NormalEffect>& b) {
  b.Name("NormalEffect");
  b.Base<ProjectileEffect>().Field("trail", &NormalEffect::trail);
}

ParticleSystem* FeverEffect::Instance(Handle<ParticleSystem>& instance, const Handle<ParticleSystem>& prefab) {
  if (ParticleSystem* made = instance.get()) return made;
  const ParticleSystem* original = prefab.get();
  if (original == nullptr) return nullptr;
  ParticleSystem* made = Instantiate(original, transform().position(), transform().rotation());
  instance = Handle<ParticleSystem>(made);
  return made;
}

ParticleSystem* FeverEffect::Trail() { return Instance(trail, trailPrefab); }
ParticleSystem* FeverEffect::FireBall() { return Instance(fireBall, fireBallPrefab); }

void FeverEffect::OnShoot() {
  if (ParticleSystem* f = FireBall()) f->Play(true);
  // Held until the first OnProjectileUpdate has moved the trail to the blade, which then plays it
  // from the right place.
  if (ParticleSystem* t = Trail()) t->Pause();
  // A shot within 0.5 s of the last flight's end would otherwise have its fireball stopped by the
  // pending Clear.
  CancelInvoke("Clear");
}

void FeverEffect::OnProjectileUpdate(Vec3 position) {
  ParticleSystem* t = Trail();
  ParticleSystem* f = FireBall();
  if (t != nullptr) t->transform().SetPosition(position);
  if (f != nullptr) f->transform().SetPosition(position);
  if (t != nullptr && t->isPaused()) t->Play();
}

void FeverEffect::OnProjectileDisable() {
  if (ParticleSystem* t = Trail()) t->Stop();
  Invoke("Clear", kClearDelay);
}

void FeverEffect::Clear() {
  // Reads the handles directly, so clearing never creates an instance.
  if (ParticleSystem* t = trail.get()) t->Clear();
  if (ParticleSystem* f = fireBall.get()) f->Stop();
}

void FeverEffect::Reflect(TypeBuilder<FeverEffect>& b) {
  b.Name("FeverEffect");
  b.Base<ProjectileEffect>()
      .Field("trailPrefab", &FeverEffect::trailPrefab)
      .Field("fireBallPrefab", &FeverEffect::fireBallPrefab)
      .Field("trail", &FeverEffect::trail)
      .Field("fireBall", &FeverEffect::fireBall)
      .Method("Clear", &FeverEffect::Clear);
}

}  // namespace tt
