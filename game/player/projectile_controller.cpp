#include "game/player/projectile_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/player/projectile_pool.h"
#include "game/player/shoot_animation.h"

namespace tt {

void ProjectileController::Awake() {
  powerupMultiplier = 1;
  if (ProjectilePool* p = pool.get()) p->Init();
}

void ProjectileController::Shoot(Vec3 forward, bool feverMode, bool doubleDamage) {
  ProjectilePool* p = pool.get();
  Projectile* projectile = p != nullptr ? p->GetItem() : nullptr;
  if (projectile == nullptr) return;
  projectile->Init(transform().position(), powerupMultiplier, feverMode, doubleDamage);
  if (const MeshRenderer* held = heldModel.get()) projectile->TakeLook(*held);
  projectile->Shoot(forward);
  if (ShootAnimation* kick = cannon.get()) kick->Animate();
}

void ProjectileController::OnProjectileCollided(const Payload& data) { PlayHitAt(data.Vector(0)); }

void ProjectileController::PlayHitAt(Vec3 position) {
  ParticleSystem* sparks = shootFX.get();
  if (sparks == nullptr) return;
  sparks->transform().SetPosition(position);
  sparks->Play();
}

void ProjectileController::DisableAllProjectiles() {
  ProjectilePool* p = pool.get();
  if (p == nullptr) return;
  for (const Handle<Projectile>& h : p->GetList()) {
    Projectile* projectile = h.get();
    if (projectile == nullptr || !projectile->gameObject().activeInHierarchy()) continue;
    const Vec3 at = projectile->transform().position();
    projectile->Disable();
    PlayHitAt(at);
  }
}

void ProjectileController::OnPowerActivated() { powerupMultiplier = 2; }
void ProjectileController::OnPowerDeactivated() { powerupMultiplier = 1; }

void ProjectileController::Reflect(TypeBuilder<ProjectileController>& b) {
  b.Name("ProjectileController");
  b.Field("pool", &ProjectileController::pool)
      .Field("cannon", &ProjectileController::cannon)
      .Field("shootFX", &ProjectileController::shootFX)
      .Field("heldModel", &ProjectileController::heldModel)
      .Field("powerupMultiplier", &ProjectileController::powerupMultiplier)
      .Method("OnProjectileCollided", &ProjectileController::OnProjectileCollided)
      .Method("DisableAllProjectiles", &ProjectileController::DisableAllProjectiles)
      .Method("OnPowerActivated", &ProjectileController::OnPowerActivated)
      .Method("OnPowerDeactivated", &ProjectileController::OnPowerDeactivated);
}

}  // namespace tt
