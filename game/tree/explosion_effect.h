#pragma once
// A one-shot burst of pieces that puts itself back together: whenever its
// object becomes active it blows its rigid bodies apart from its centre,
// and 1.5 s of scaled time later sets every piece back to where it was and
// switches itself off again.
//
// OnTrunkDestroyed places it where an ordinary trunk broke and sets it off
// (the chest has its own victory animation).
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class Rigidbody;

class ExplosionPiece : public Component {
 public:
  Vec3 initialPosition{};  // local

  void ResetToInitial();

  static void Reflect(TypeBuilder<ExplosionPiece>& b);

 protected:
  void Awake() override;
};

class ExplosionEffect : public Component {
 public:
  static constexpr float kResetDelay = 1.5f;  // seconds of scaled time

  // configured
  float force = 600.0f;
  float radius = 3.0f;
  float upwardsModifier = 0.0f;
  // run-time
  std::vector<Handle<Rigidbody>> bodies;

  // [0] the trunk that broke.
  void OnTrunkDestroyed(const Payload& data);

  static void Reflect(TypeBuilder<ExplosionEffect>& b);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void PutBack();

  float resetIn_ = -1.0f;
  std::vector<Rigidbody*> found_;
};

}  // namespace tt
