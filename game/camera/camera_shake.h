#pragma once
// Shakes the camera it sits on, in unscaled time, around the rest position
// recorded by UpdateData. Shakes may overlap; the one that ends last puts
// the camera back.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class CameraShake : public Component {
 public:
  // configured
  float defaultDuration = 0.1f;
  float defaultIntensity = 0.3f;
  float depth = -10.0f;
  // run-time
  float maxUp = 0.0f;
  Vec3 originalPosition{};
  Vec3 shakedPosition{};

  static CameraShake* Instance();

  void Shake();
  void Shake(float duration, float intensity);
  // The camera's current position becomes the rest position.
  void UpdateData();
  // [1] default duration, [2] default intensity.
  void UpdateValues(const Payload& data);

  static void Reflect(TypeBuilder<CameraShake>& b);

 protected:
  void Awake() override;

 private:
  Routine ShakeRoutine(float duration, float intensity);

  static inline Handle<CameraShake> instance;
};

}  // namespace tt
