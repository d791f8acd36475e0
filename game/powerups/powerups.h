#pragma once
// The three power-ups of the game.
#include <functional>

#include "engine/reflect/reflect.h"
#include "game/powerups/powerup.h"

namespace tt {

class AnimalController;

// Blades deal double damage and hits score 2 for its time; the doubling is
// done by the listeners of its two events.
class DoubleDamagePower : public ActivePowerup {
 public:
  static constexpr const char* kHeading = "DOUBLE\nDAMAGE";

  void Activate() override;
  void Deactivate() override;
  void OnPowerProgressUpdate(float ratio) override;

  static void Reflect(TypeBuilder<DoubleDamagePower>& b);
};

// Every animal in play moves at half its pattern speed for its time.
class SlowEnemyPower : public ActivePowerup {
 public:
  static constexpr const char* kHeading = "SLOWER\nANIMALS";

  // configured
  Handle<AnimalController> animalController;

  void Activate() override;
  void Deactivate() override;
  void OnPowerProgressUpdate(float ratio) override;
  // Animals placed for a new tree while it runs are slowed too.
  void OnNewAnimalsSpawned();

  static void Reflect(TypeBuilder<SlowEnemyPower>& b);
};

// Saves a run when a blade hits an animal: after its count-down effect the
// animals move on and a charge is spent.
class SecondChancePower : public PassivePowerup {
 public:
  // configured
  float cooldownTime = 2.0f;  // real seconds
  GameEvent* secondChanceGivenEvent = nullptr;
  GameEvent* deactivatedEvent = nullptr;

  // Starts the count-down; the chance is given (and paid) when it ends.
  void Activate() override;
  void Deactivate() override;
  // A player holding none gets one at every game load.
  void OnGameLoaded();

  static void Reflect(TypeBuilder<SecondChancePower>& b);

 private:
  void OnEnd();
  Routine Cooldown();
};

class Powerup;

// What the power-up buttons call.
class PowerupController : public Component {
 public:
  // configured
  std::vector<Handle<Powerup>> powers;

  void ActivatePower(int index);

  static void Reflect(TypeBuilder<PowerupController>& b);
};

// Marks a power-up button (found by tests and tools).
class PowerupButton : public Component {
 public:
  static void Reflect(TypeBuilder<PowerupButton>& b) { b.Name("PowerupButton"); }
};

}  // namespace tt
