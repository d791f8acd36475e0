#pragma once
// The power-ups: double damage and slower animals, which the player switches
// on and which run for a while, and the second chance, which is used by
// itself when a blade hits an animal. Each spends a charge of its
// PowerupInfo when used, answers with a haptic pulse and a sound, and drives
// its visual-effects component.
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "game/audio/sfx.h"

namespace tt {

class Button;
class GameEvent;
class PowerupInfo;
class PowerupVFX;

class Powerup : public Component {
 public:
  // configured
  SFX clipType = SFX::PowerUp;
  PowerupInfo* powerupInfo = nullptr;
  Handle<PowerupVFX> visualEffects;
  GameEvent* powerActivatedEvent = nullptr;
  GameEvent* powerDeactivatedEvent = nullptr;

  bool Active() const { return active_; }
  int Count() const;

  // Spends a charge, raises powerActivatedEvent, pulses and plays clipType.
  // It does not ask CanActivate: the callers and overrides do.
  virtual void Activate();
  virtual void Deactivate();
  // Not in use and a charge held.
  virtual bool CanActivate() const;

  static void Reflect(TypeBuilder<Powerup>& b);

 protected:
  // Publishes the count (an update by 0).
  void Awake() override;

  bool active_ = false;
};

// Switched on by its button; runs for `timeLimit` of game time.
class ActivePowerup : public Powerup {
 public:
  // configured
  float timeLimit = 10.0f;
  Handle<Button> button;
  // The shine over the button: shown only while the power-up can be used.
  Handle<GameObject> shineAnimation;

  void Activate() override;
  void Deactivate() override;
  // Every frame while running, with the share of the time that has run.
  virtual void OnPowerProgressUpdate(float ratio) {}
  // Answer to the count update of its own PowerupInfo.
  void OnPowerupCountUpdate(const Payload& data);

  static void Reflect(TypeBuilder<ActivePowerup>& b);

 protected:
  void Awake() override;

 private:
  Routine Progress();
  void RefreshButton(bool shine);
};

// Used by itself; its charge may be used again while it is still active.
class PassivePowerup : public Powerup {
 public:
  bool CanActivate() const override;
  void Activate() override;

  static void Reflect(TypeBuilder<PassivePowerup>& b);
};

}  // namespace tt
