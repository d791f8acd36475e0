#pragma once
// Runs an animal's pattern every frame: pattern time grows by the frame time
// times the current angular speed, so freezing, the slow power-up and fever
// only change that rate (fever also pauses the routine and floats the animal
// up out of the blades' way).
#include <functional>

#include "engine/base/handle.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/routine/routine.h"

namespace tt {

class AnimalAnimation;
class MovementPattern;
class ParticleSystem;
class Transform;

class MovementPatternController : public Component {
 public:
  static constexpr float kJumpHeight = 3;      // jumpCurve 1 lifts this far
  static constexpr float kPlacementStep = 35;  // degrees between group members
  static constexpr float kFeverRise = 3;       // how far animals float up in fever
  static constexpr float kStraightMoveTime = 0.75f;

  float radius = 2;                    // configured: ring radius at layer offset 0
  float angularSpeed = 0;              // pattern time per second: speed, half of it slowed, 0 frozen
  float layerWidth = 1;                // configured: added per layer offset
  int layerOffset = 0;                 // the ring, from the layer that took the animal
  float upOffset = 0;                  // configured: added to the template's height
  Handle<AnimalAnimation> model;       // configured
  MovementPattern* pattern = nullptr;  // set by the spawner before Init
  float angle = 0;                     // radians, from the previous frame
  float modelOffset = 0;               // degrees: the animal's place in its group
  Handle<Transform> center;
  Vec3 initialPosition{};  // where the animal left its ring for fever mode
  RoutineHandle patternMovementRoutine;
  Handle<ParticleSystem> testParticles;  // configured: stopped on the way back from fever
  Handle<ParticleSystem> slowSpeedAura;  // configured

  void Init(int layerOffset, Transform* center, int placementOffset = 1);
  void ToggleFreeze(bool state);
  void OnPowerActivated();
  void OnPowerDeactivated();
  void OnFeverStateChanged(bool state);
  void Destroy();
  void SetPattern(MovementPattern* pattern) { this->pattern = pattern; }
  void Move();

  float RingRadius() const { return radius + layerWidth * static_cast<float>(layerOffset); }
  // The pattern time of the running routine (for tests and dumps).
  float PatternTime() const { return patternTime_; }
  // The height of the ring the animal runs on: jumps and fever's float rise
  // above it. Known once the pattern has started.
  bool HasGround() const { return hasGround_; }
  float GroundHeight() const { return groundHeight_; }

  static void Reflect(TypeBuilder<MovementPatternController>& b);

 private:
  float Speed() const;
  Routine PatternMovement();
  Routine StraightMove(Vec3 from, Vec3 to, std::function<void()> onEnd);

  float patternTime_ = 0;
  float groundHeight_ = 0;
  bool hasGround_ = false;
};

}  // namespace tt
