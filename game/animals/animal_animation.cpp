/*
 * Moves an animal's model up and down, tilts it, and runs the light shown while it is raised.
 * UpdateAnimation hops when called from outside, while AnimateAscend starts a routine that hops by
 * itself until AnimateDescend stops it.
 */
#include "game/animals/animal_animation.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/render/particle_system.h"

namespace tt {

void AnimalAnimation::Awake() {
  if (ParticleSystem* holy = holyParticles.get()) holy->Stop(true);
}

void AnimalAnimation::Hop() {
  // Game time, not a per-animal clock: every animal of the same settings
  // hops in step with the others.
  const float ratio = hopCurve.Evaluate(static_cast<float>(Time::GameTime()) * speed);
  // Unclamped, so a curve value of 1.2 between heights 0 and 1 gives 1.2, an overshoot. The
  // position is set outright, not added to.
  transform().localPosition = Vec3::LerpUnclamped(limits.from, limits.to, ratio);
}

void AnimalAnimation::UpdateAnimation(float ratio) {
  Hop();
  transform().localRotation =
      Quat::LerpUnclamped(Quat::Euler(rotationLimits.from), Quat::Euler(rotationLimits.to), ratio);
}

// Never finishes by itself; StopAllRoutines in AnimateDescend ends it.
Routine AnimalAnimation::HopRoutine() {
  for (;;) {
    Hop();
    co_await NextFrame();
  }
}

void AnimalAnimation::AnimateAscend(Vec3 position) {
  floating_ = true;
  if (ParticleSystem* holy = holyParticles.get()) {
    // Left behind on the ring: the light marks where the animal will land.
    holy->transform().SetParent(nullptr, true);
    holy->transform().SetPosition(position);
    holy->Play(true);
  }
  StartRoutine(HopRoutine());
}

void AnimalAnimation::AnimateDescend() {
  floating_ = false;
  if (ParticleSystem* holy = holyParticles.get()) {
    holy->Stop(true);
    // Goes back under the animal's parent, beside this transform and not below it, so hopping does
    // not move the light.
    holy->transform().SetParent(transform().parent(), true);
  }
  StopAllRoutines();
}

// After AnimateAscend the light has no parent, so it would not go with the animal and must be
// destroyed separately.
void AnimalAnimation::Destroy() {
  if (ParticleSystem* holy = holyParticles.get()) {
    holy->Stop(true);
    Scene::Destroy(&holy->gameObject());
  }
}

void AnimalAnimation::Reflect(TypeBuilder<AnimalAnimation>& b) {
  b.Name("AnimalAnimation");
  b.Field("speed", &AnimalAnimation::speed)
      .Field("holyParticles", &AnimalAnimation::holyParticles)
      .Field("hopCurve", &AnimalAnimation::hopCurve)
      .Field("limits", &AnimalAnimation::limits)
      .Field("rotationLimits", &AnimalAnimation::rotationLimits)
      .Method("AnimateDescend", &AnimalAnimation::AnimateDescend)
      .Method("Destroy", &AnimalAnimation::Destroy);
}

}  // namespace tt
