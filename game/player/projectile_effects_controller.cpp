/*
 * Keeps one current effect and passes shoot, update and disable calls on to it. With no current
 * effect, the calls do nothing.
 */
#include "game/player/projectile_effects_controller.h"

#include "engine/reflect/builder.h"
#include "game/player/projectile_effect.h"

namespace tt {

void ProjectileEffectsController::ChangeEffect(bool fever, bool doubleDamage) {
  // The outgoing effect is ended before the handle changes, because later calls reach only the new
  // one and its trail would keep emitting. The new effect does not start here: it waits for the
  // next OnShoot.
  if (ProjectileEffect* e = currentEffect.get()) e->OnProjectileDisable();
  currentEffect = fever ? feverEffect : (doubleDamage ? doubleDamageEffect : normalEffect);
}

void ProjectileEffectsController::OnShoot() {
  if (ProjectileEffect* e = currentEffect.get()) e->OnShoot();
}

void ProjectileEffectsController::OnProjectileUpdate(Vec3 position) {
  if (ProjectileEffect* e = currentEffect.get()) e->OnProjectileUpdate(position);
}

void ProjectileEffectsController::OnProjectileDisabled() {
  if (ProjectileEffect* e = currentEffect.get()) e->OnProjectileDisable();
}

void ProjectileEffectsController::Reflect(TypeBuilder<ProjectileEffectsController>& b) {
  b.Name("ProjectileEffectsController");
  b.Field("normalEffect", &ProjectileEffectsController::normalEffect)
      .Field("feverEffect", &ProjectileEffectsController::feverEffect)
      .Field("doubleDamageEffect", &ProjectileEffectsController::doubleDamageEffect)
      .Field("currentEffect", &ProjectileEffectsController::currentEffect);
}

}  // namespace tt
