#pragma once
// The thrower. It throws a blade along its facing when a tap arrives,
// limited by a cooldown; it turns trunk hits into score; it decides what an
// animal hit means; and it rides along with each new tree as it moves in.
#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "game/framework/offset_data.h"

namespace tt {

class FeverController;
class GameEvent;
class ProjectileController;
class SecondChancePower;

enum class PlayerMode : int32_t { Normal = 0, Fever = 1 };

class PlayerController : public Component {
 public:
  // Points for one trunk hit.
  static constexpr int kFeverPoints = 3;
  static constexpr int kDoubleDamagePoints = 2;
  static constexpr int kPoints = 1;
  // The player rises from this height to its rest while a tree moves in.
  static constexpr float kRiseFrom = -5.0f;

  // configured
  float shootCoolDown = 0.3f;
  Handle<FeverController> feverModeController;
  Handle<ProjectileController> projectileController;
  Handle<SecondChancePower> powerUp;
  GameEvent* preGameOverEvent = nullptr;  // [score, new best]
  Vec3 offset{};                          // from the tree; y unused
  PlayerMode mode = PlayerMode::Normal;
  AnimationCurve curve;   // the rise while a tree moves in
  OffsetData offsetData;  // offsets by screen class
  bool freeze = true;
  // run-time
  bool bonusLevel = false;
  bool topTrunk = false;
  bool doubleDamage = false;
  float timeElapsed = 0.0f;  // since the last shot; stops growing at the cooldown
  // The run has ended in this scene: a blade still in flight that finds
  // another animal must not end it again (that would report a second
  // failure and show the score the first one already reset).
  bool runOver = false;

  int TrunkHitPoints() const;

  void OnInputReceived();
  void OnLevelLoaded(const Payload& data);
  void OnFeverModeStateChanged(const Payload& data);
  void OnAnimalHit(const Payload& data);
  void OnTrunkDamaged(const Payload& data);
  void OnTrunkDestroyed(const Payload& data);
  void OnTreeDestroyed();
  void OnTreeMoving(const Payload& data);
  void OnTreeMoved(const Payload& data);
  void ToggleFreeze(bool state);
  void OnDoubleDamageActivated();
  void OnDoubleDamageDeactivated();
  void OnResolutionChanged(const Payload& data);

  static void Reflect(TypeBuilder<PlayerController>& b);

 protected:
  void Update() override;

 private:
  void Shoot();
  void IncreaseFeverGauge();
  // True when a held second chance takes the hit.
  bool UseSecondChance();
  void EndFeverMode();
};

}  // namespace tt

TT_ENUM_NAMES(tt::PlayerMode, "Normal", "Fever")
