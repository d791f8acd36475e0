/*
 * Starts and stops the power-ups and routes a button's index to one of them. The two timed ones
 * leave the run itself to ActivePowerup and add the heading and fill, plus calls to the animal
 * controller for the slow one. The second chance works in two stages: Activate only starts the
 * count-down, and the callback at its end raises the event and completes the activation.
 */
#include "game/powerups/powerups.h"

#include "engine/log/log.h"
#include "engine/reflect/builder.h"
#include "game/animals/animal_controller.h"
#include "game/framework/game_event.h"
#include "game/powerups/powerup_info.h"
#include "game/powerups/powerup_vfx.h"

namespace tt {

// ---- DoubleDamagePower ------------------------------------------------------

void DoubleDamagePower::Activate() {
  // Checked before anything else so that a refused activation shows no heading.
  if (!CanActivate()) return;
  ActivePowerup::Activate();
  if (PowerupVFX* vfx = visualEffects.get()) vfx->ShowEffects(kHeading);
}

void DoubleDamagePower::Deactivate() {
  ActivePowerup::Deactivate();
  if (PowerupVFX* vfx = visualEffects.get()) vfx->DisableEffects();
}

void DoubleDamagePower::OnPowerProgressUpdate(float ratio) {
  if (PowerupVFX* vfx = visualEffects.get()) vfx->UpdateEffect(ratio);
}

void DoubleDamagePower::Reflect(TypeBuilder<DoubleDamagePower>& b) {
  b.Name("DoubleDamagePower").Base<ActivePowerup>();
}

// ---- SlowEnemyPower ---------------------------------------------------------

void SlowEnemyPower::Activate() {
  if (!CanActivate()) return;
  ActivePowerup::Activate();
  if (AnimalController* animals = animalController.get()) animals->OnPowerActivated();
  if (PowerupVFX* vfx = visualEffects.get()) vfx->ShowEffects(kHeading);
}

void SlowEnemyPower::Deactivate() {
  ActivePowerup::Deactivate();
  if (AnimalController* animals = animalController.get()) animals->OnPowerDeactivated();
  if (PowerupVFX* vfx = visualEffects.get()) vfx->DisableEffects();
}

void SlowEnemyPower::OnPowerProgressUpdate(float ratio) {
  if (PowerupVFX* vfx = visualEffects.get()) vfx->UpdateEffect(ratio);
}

// Repeats the call made at activation to cover animals placed since then. The controller must
// therefore accept several OnPowerActivated calls before one OnPowerDeactivated.
void SlowEnemyPower::OnNewAnimalsSpawned() {
  if (!Active()) return;
  if (AnimalController* animals = animalController.get()) animals->OnPowerActivated();
}

void SlowEnemyPower::Reflect(TypeBuilder<SlowEnemyPower>& b) {
  b.Name("SlowEnemyPower")
      .Base<ActivePowerup>()
      .Field("animalController", &SlowEnemyPower::animalController)
      .Method("OnNewAnimalsSpawned", &SlowEnemyPower::OnNewAnimalsSpawned);
}

// ---- SecondChancePower ------------------------------------------------------

void SecondChancePower::Activate() {
  Log::Info("Activate Second Chance");
  if (!CanActivate()) return;
  Log::Info("Yes Activate");
  PowerupVFX* vfx = visualEffects.get();
  // Without an effect nothing is given or spent, since OnEnd is reached only through the callback.
  // The base PowerupVFX drops that callback, so visualEffects has to be a kind that calls it, such
  // as SecondChanceVFX.
  if (vfx == nullptr) return;
  // The effect may outlive this component; the handle reads empty then.
  Handle<SecondChancePower> self(this);
  vfx->ShowPreActivationVFX([self] {
    if (SecondChancePower* me = self.get()) me->OnEnd();
  });
}

void SecondChancePower::OnEnd() {
  Raise(secondChanceGivenEvent);
  // The cooldown counts from here, not from Activate: at normal game speed, 0.85 s of count-down
  // plus the default 2.0 s puts deactivatedEvent about 2.85 s after Activate.
  StartRoutine(Cooldown());
  PassivePowerup::Activate();
}

Routine SecondChancePower::Cooldown() {
  co_await RealSeconds(cooldownTime);
  Raise(deactivatedEvent);
}

void SecondChancePower::Deactivate() {
  PassivePowerup::Deactivate();
  if (PowerupVFX* vfx = visualEffects.get()) vfx->DisableEffects();
}

void SecondChancePower::OnGameLoaded() {
  // A count of 0 becomes 1, and 1 or more is left alone. The change is non-zero, so it is also
  // reported as a resource update.
  if (Count() > 0 || powerupInfo == nullptr) return;
  Log::Info("Free life given");
  powerupInfo->UpdateCount(1, "free");
}

void SecondChancePower::Reflect(TypeBuilder<SecondChancePower>& b) {
  b.Name("SecondChancePower")
      .Base<PassivePowerup>()
      .Field("cooldownTime", &SecondChancePower::cooldownTime)
      .Field("secondChanceGivenEvent", &SecondChancePower::secondChanceGivenEvent)
      .Field("deactivatedEvent", &SecondChancePower::deactivatedEvent)
      .Method("OnGameLoaded", &SecondChancePower::OnGameLoaded);
}

// ---- PowerupController ------------------------------------------------------

void PowerupController::ActivatePower(int index) {
  // With three entries, 0 to 2 pass while -1 and 3 are logged and dropped. An empty handle inside
  // the range is ignored silently.
  if (index < 0 || static_cast<size_t>(index) >= powers.size()) {
    Log::Error(Log::FormatText("PowerupController: no power-up at {} (it holds {})", index, powers.size()));
    return;
  }
  if (Powerup* p = powers[static_cast<size_t>(index)].get()) p->Activate();
}

void PowerupController::Reflect(TypeBuilder<PowerupController>& b) {
  b.Name("PowerupController")
      .Field("powers", &PowerupController::powers)
      .Method("ActivatePower", &PowerupController::ActivatePower);
}

}  // namespace tt
