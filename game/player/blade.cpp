/*
 * Adds a spinning model, a flight timer and effects to the base projectile. Init, Shoot and the
 * two updates run the base step first and then their own. Shoot arms the timer, Update counts it
 * down, and Disable ends the flight and disarms it. Each use of the effects controller is skipped
 * when there is none.
 */
#include "game/player/blade.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/projectile_effects_controller.h"

namespace tt {

void Blade::Init(Vec3 position, int multiplier, bool fever, bool doubleDmg) {
  Projectile::Init(position, multiplier, fever, doubleDmg);
  if (ProjectileEffectsController* fx = effectsController.get()) fx->ChangeEffect(fever, doubleDmg);
}

void Blade::Shoot(Vec3 forward) {
  Projectile::Shoot(forward, 1.0f);
  disableIn_ = kLifetime;
  if (ProjectileEffectsController* fx = effectsController.get()) fx->OnShoot();
}

void Blade::Update() {
  Projectile::Update();
  // The launch frame does not count, so its delta time cannot shorten the flight.
  if (disableIn_ < 0.0f || Time::FrameCount() == launchFrame_) return;
  disableIn_ -= Time::DeltaTime();
  if (disableIn_ <= 0.0f) Disable();
}

void Blade::OnUpdateTick() {
  Projectile::OnUpdateTick();
  // Multiplying on the right turns the model about its own forward axis; at 24 degrees a tick a
  // full turn takes 15 ticks.
  if (Transform* model = bladeModel.get())
    model->localRotation = model->localRotation * Quat::AngleAxis(rotationsPerFrame, Vec3::Forward());
  if (ProjectileEffectsController* fx = effectsController.get()) fx->OnProjectileUpdate(transform().position());
}

void Blade::Disable() {
  // Disarmed here, so a knife stopped early is not disabled a second time by what was left on its
  // timer.
  disableIn_ = -1.0f;
  gameObject().SetActive(false);
  if (ProjectileEffectsController* fx = effectsController.get()) fx->OnProjectileDisabled();
}

// Only a new skin changes anything, so a steady run of throws allocates nothing.
void Blade::TakeLook(const MeshRenderer& look) {
  if (!modelRenderer_)
    if (Transform* model = bladeModel.get()) modelRenderer_ = Handle<MeshRenderer>(model->GetComponent<MeshRenderer>());
  MeshRenderer* r = modelRenderer_.get();
  if (r == nullptr) return;
  if (r->mesh != look.mesh) r->mesh = look.mesh;
  if (r->materials != look.materials) r->SetSharedMaterials(look.materials);
}

void Blade::Reflect(TypeBuilder<Blade>& b) {
  b.Name("Blade");
  b.Base<Projectile>().Field("rotationsPerFrame", &Blade::rotationsPerFrame).Field("bladeModel", &Blade::bladeModel);
}

}  // namespace tt
