/*
 * Adds the player types to the reflection registry in one call, one line for each type. A new type
 * of this group needs both its include and its line here.
 */
#include "engine/reflect/builder.h"
#include "game/player/blade.h"
#include "game/player/camera_framing.h"
#include "game/player/popup_anchor.h"
#include "game/player/input_controller.h"
#include "game/player/keyboard_shortcuts.h"
#include "game/player/near_miss.h"
#include "game/player/player_controller.h"
#include "game/player/projectile.h"
#include "game/player/projectile_controller.h"
#include "game/player/projectile_effect.h"
#include "game/player/projectile_effects_controller.h"
#include "game/player/projectile_pool.h"
#include "game/player/shoot_animation.h"
#include "game/register_types.h"

namespace tt {

// The thrower, its blades and their looks.
void RegisterPlayerTypes() {
  Registry::Add<InputController>();
  Registry::Add<KeyboardShortcuts>();
  Registry::Add<PlayerController>();
  Registry::Add<Projectile>();
  Registry::Add<Blade>();
  Registry::Add<ProjectilePool>();
  Registry::Add<ProjectileController>();
  Registry::Add<ShootAnimation>();
  // The base goes in before the looks that name it in their Reflect functions, and FeverEffect
  // likewise precedes DoubleDamageEffect. Keep a new look below its base.
  Registry::Add<ProjectileEffect>();
  Registry::Add<NormalEffect>();
  Registry::Add<FeverEffect>();
  Registry::Add<DoubleDamageEffect>();
  Registry::Add<ProjectileEffectsController>();
  Registry::Add<CameraFraming>();
  Registry::Add<PopupAnchor>();
  Registry::Add<NearMiss>();
}

}  // namespace tt
