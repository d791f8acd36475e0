#pragma once
// The weight of a strike: a short hit-stop (scaled time stands still for a
// few frames), a punch of the stack's width on a trunk hit, and a camera
// shake when a blade strikes an animal. Answers the trunks' damaged event
// and the animals' hit event; with reduced motion only the hit-stop stays.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class HitStop : public Component {
 public:
  // configured
  float trunkHit = 0.05f;   // seconds of hit-stop on an ordinary trunk's hit
  float animalHit = 0.07f;  // ... on an animal hit
  Handle<Transform> punch;  // swells in width on a trunk hit (the trunk stack)
  float punchScale = 1.08f;
  float punchTime = 0.16f;  // real seconds, out and back
  float animalShakeDuration = 0.3f;
  float animalShakeIntensity = 0.35f;

  // Stops scaled time for `seconds` of real time.
  static void Request(float seconds);

  // [1] the hit trunk is the chest.
  void OnTrunkDamaged(const Payload& data);
  void OnAnimalHit();

  static void Reflect(TypeBuilder<HitStop>& b);

 protected:
  void Update() override;

 private:
  float punchLeft_ = 0.0f;
};

}  // namespace tt
