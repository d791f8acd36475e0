/*
 * Launches pooled blades and follows them until they hit or pass the tree. Shoot prepares a blade
 * with the current multiplier and sends it off; LateUpdate then checks each flying blade against
 * the tree's axis and marks it once it is past. Hit sparks come from a single particle system that
 * is moved and replayed, both for reported collisions and when the active blades are cleared
 * together.
 */
#include "game/player/projectile_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/framework/event_payloads.h"
#include "game/player/projectile_pool.h"
#include "game/player/shoot_animation.h"
#include "game/tree/tree_controller.h"

namespace tt {

void ProjectileController::Awake() {
  powerupMultiplier = 1;
  if (ProjectilePool* p = pool.get()) p->Init();
}

void ProjectileController::Shoot(Vec3 forward, bool feverMode, bool doubleDamage) {
  ProjectilePool* p = pool.get();
  Projectile* projectile = p != nullptr ? p->GetItem() : nullptr;
  // With no blade to be had the shot is dropped, and the launcher does not kick.
  if (projectile == nullptr) return;
  // Init comes first, as it activates the blade and puts it at the launch point; Shoot takes the
  // first flight step from there.
  projectile->Init(transform().position(), powerupMultiplier, feverMode, doubleDamage);
  if (const MeshRenderer* held = heldModel.get()) projectile->TakeLook(*held);
  projectile->Shoot(forward);
  if (ShootAnimation* kick = cannon.get()) kick->Animate();
}

// After the contacts of the frame: a blade still flying touched nothing.
void ProjectileController::LateUpdate() {
  const TreeController* target = tree.get();
  ProjectilePool* p = pool.get();
  if (target == nullptr || p == nullptr) return;
  const Vec3 axis = target->transform().position();
  for (const Handle<Projectile>& h : p->GetList()) {
    Projectile* blade = h.get();
    if (blade == nullptr || blade->pastTree || !blade->Flying()) continue;
    const Vec3 fromAxis = blade->transform().position() - axis;
    // A horizontal dot product, positive once the blade moves away from the axis. With the axis at
    // 0 and velocity 30 along z, a blade at z -2 gives -60 and is skipped, while at 0.5 it gives
    // 15 and counts as past. Height plays no part.
    if (fromAxis.x * blade->velocity.x + fromAxis.z * blade->velocity.z <= 0.0f) continue;
    // Marked before the trunk check, so a blade that passes a tree with no live trunks is not
    // counted later in the same flight. Init clears the mark for the next one.
    blade->pastTree = true;
    if (!target->HasLiveTrunks()) continue;
    ++passThroughs;
    Log::Format("A blade passed the tree with {} trunks standing ({} so far)", target->treeSize, passThroughs);
  }
}

void ProjectileController::OnProjectileCollided(const Payload& data) {
  PlayHitAt(data[events::ProjectileCollided::point]);
}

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
    // Read before Disable, which is virtual and may move the blade.
    const Vec3 at = projectile->transform().position();
    projectile->Disable();
    PlayHitAt(at);
  }
}

// The multiplier is handed over at launch, so blades already in the air keep the one they left
// with.
void ProjectileController::OnPowerActivated() { powerupMultiplier = 2; }
void ProjectileController::OnPowerDeactivated() { powerupMultiplier = 1; }

void ProjectileController::Reflect(TypeBuilder<ProjectileController>& b) {
  b.Name("ProjectileController");
  b.Field("pool", &ProjectileController::pool)
      .Field("cannon", &ProjectileController::cannon)
      .Field("shootFX", &ProjectileController::shootFX)
      .Field("heldModel", &ProjectileController::heldModel)
      .Field("tree", &ProjectileController::tree)
      .Field("powerupMultiplier", &ProjectileController::powerupMultiplier)
      .Field("passThroughs", &ProjectileController::passThroughs)
      .Method("OnProjectileCollided", &ProjectileController::OnProjectileCollided)
      .Method("DisableAllProjectiles", &ProjectileController::DisableAllProjectiles)
      .Method("OnPowerActivated", &ProjectileController::OnPowerActivated)
      .Method("OnPowerDeactivated", &ProjectileController::OnPowerDeactivated);
}

}  // namespace tt
