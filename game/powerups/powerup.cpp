/*
 * Spends charges and switches power-ups on and off, telling the rest of the game through events.
 * ActivePowerup adds a button and a timed routine: Activate starts Progress, which reports each
 * frame and finally calls Deactivate. Button state comes from CanActivate, so active_ and the
 * stored count must be up to date before RefreshButton runs.
 */
#include "game/powerups/powerup.h"

#include "engine/core/game_object.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "game/audio/sound_manager.h"
#include "game/framework/game_event.h"
#include "game/powerups/powerup_info.h"
#include "game/powerups/powerup_vfx.h"

namespace tt {

// ---- Powerup ----------------------------------------------------------------

int Powerup::Count() const { return powerupInfo != nullptr ? powerupInfo->Count() : 0; }

void Powerup::Awake() {
  if (powerupInfo != nullptr) powerupInfo->UpdateCount(0);
}

void Powerup::Activate() {
  // Set before the count update, whose event may lead back to RefreshButton: with charges left,
  // the button would otherwise be enabled again during the run.
  active_ = true;
  // The count and resource events come before the activation event.
  if (powerupInfo != nullptr) powerupInfo->UpdateCount(-1);
  Raise(powerActivatedEvent);
  Haptics::Light();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clipType);
}

void Powerup::Deactivate() {
  active_ = false;
  Raise(powerDeactivatedEvent);
}

bool Powerup::CanActivate() const { return !active_ && Count() > 0; }

void Powerup::Reflect(TypeBuilder<Powerup>& b) {
  b.Name("Powerup")
      .Field("clipType", &Powerup::clipType)
      .Field("powerupInfo", &Powerup::powerupInfo)
      .Field("visualEffects", &Powerup::visualEffects)
      .Field("powerActivatedEvent", &Powerup::powerActivatedEvent)
      .Field("powerDeactivatedEvent", &Powerup::powerDeactivatedEvent)
      .Method("Activate", &Powerup::Activate)
      .Method("Deactivate", &Powerup::Deactivate);
}

// ---- ActivePowerup ----------------------------------------------------------

void ActivePowerup::RefreshButton(bool shine) {
  // One answer serves both button and shine. Awake and Deactivate pass true; a count update passes
  // false and leaves the shine as it is.
  const bool can = CanActivate();
  if (Button* b = button.get()) b->SetInteractable(can);
  if (shine)
    if (GameObject* s = shineAnimation.get()) s->SetActive(can);
}

void ActivePowerup::Awake() {
  Powerup::Awake();
  RefreshButton(true);
}

void ActivePowerup::Activate() {
  Powerup::Activate();
  // Done directly, so the button is locked even when no count update reaches OnPowerupCountUpdate.
  if (Button* b = button.get()) b->SetInteractable(false);
  if (GameObject* s = shineAnimation.get()) s->SetActive(false);
  StartRoutine(Progress());
}

void ActivePowerup::Deactivate() {
  // The base clears active_ first; otherwise CanActivate would still refuse and the button would
  // stay locked.
  Powerup::Deactivate();
  RefreshButton(true);
}

void ActivePowerup::OnPowerupCountUpdate(const Payload&) { RefreshButton(false); }

Routine ActivePowerup::Progress() {
  float elapsed = 0.0f;
  while (elapsed <= timeLimit) {
    // Time is added before the report, so the last ratio can pass 1: at 9.99 s of 10, a 0.02 s
    // frame reports 1.001. Overrides of OnPowerProgressUpdate must accept that.
    elapsed += Time::DeltaTime();
    OnPowerProgressUpdate(timeLimit > 0.0f ? elapsed / timeLimit : 1.0f);
    co_await NextFrame();
  }
  Deactivate();
}

void ActivePowerup::Reflect(TypeBuilder<ActivePowerup>& b) {
  b.Name("ActivePowerup")
      .Base<Powerup>()
      .Field("timeLimit", &ActivePowerup::timeLimit)
      .Field("button", &ActivePowerup::button)
      .Field("shineAnimation", &ActivePowerup::shineAnimation)
      .Method("OnPowerupCountUpdate", &ActivePowerup::OnPowerupCountUpdate);
}

// ---- PassivePowerup ---------------------------------------------------------

bool PassivePowerup::CanActivate() const { return Count() > 0; }

// May run while active_ is already true, since CanActivate here asks only for a charge; each call
// spends another one.
void PassivePowerup::Activate() { Powerup::Activate(); }

void PassivePowerup::Reflect(TypeBuilder<PassivePowerup>& b) { b.Name("PassivePowerup").Base<Powerup>(); }

}  // namespace tt
