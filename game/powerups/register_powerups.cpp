/*
 * Adds the power-up components and the PowerupInfo asset to the reflection registry.
 * RegisterGameTypes calls this behind its run-once guard. A type's Reflect describes its fields
 * and methods but does not add it, so a new type needs its own line here.
 */
#include "engine/reflect/builder.h"
#include "game/powerups/camera_controller.h"
#include "game/powerups/countdown_fill.h"
#include "game/powerups/fever_controller.h"
#include "game/powerups/fullscreen_power_effect.h"
#include "game/powerups/power_button_look.h"
#include "game/powerups/powerup_info.h"
#include "game/powerups/powerup_vfx.h"
#include "game/powerups/powerups.h"
#include "game/register_types.h"

namespace tt {

void RegisterPowerupTypes() {
  Registry::Add<FullscreenPowerEffect>();
  Registry::Add<FeverController>();
  Registry::Add<FeverModeUI>();
  Registry::Add<TimeScaleChanger>();
  Registry::Add<CameraController>();
  Registry::Add<PowerupInfo>();
  // Each base stands before the types that name it in Base: Powerup, then ActivePowerup, then
  // DoubleDamagePower.
  Registry::Add<Powerup>();
  Registry::Add<ActivePowerup>();
  Registry::Add<PassivePowerup>();
  Registry::Add<DoubleDamagePower>();
  Registry::Add<SlowEnemyPower>();
  Registry::Add<SecondChancePower>();
  Registry::Add<PowerupController>();
  Registry::Add<PowerupButton>();
  Registry::Add<PowerButtonLook>();
  Registry::Add<PowerupVFX>();
  Registry::Add<ActivePowerVFX>();
  Registry::Add<SecondChanceVFX>();
  Registry::Add<PowerupVFXData>();
  Registry::Add<CountdownFill>();
}

}  // namespace tt
