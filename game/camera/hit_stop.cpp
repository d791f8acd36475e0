#include "game/camera/hit_stop.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "game/camera/camera_shake.h"
#include "game/camera/reduced_motion.h"
#include "game/framework/event_payloads.h"

namespace tt {

void HitStop::Request(float seconds) {
  if (seconds > 0.0f) Time::Hold(seconds);
}

// The chest has its own hit animation and shake; an ordinary trunk gets the
// stop and the punch.
void HitStop::OnTrunkDamaged(const Payload& data) {
  if (data[events::Damaged::topTrunk]) return;
  Request(trunkHit);
  if (ReducedMotion() || punch.get() == nullptr) return;
  punchLeft_ = punchTime;
}

void HitStop::OnAnimalHit() {
  Request(animalHit);
  if (CameraShake* shake = CameraShake::Instance()) shake->Shake(animalShakeDuration, animalShakeIntensity);
}

// Out fast, back with a little overshoot, in real time so it plays through
// the hit-stop.
void HitStop::Update() {
  if (punchLeft_ <= 0.0f) return;
  Transform* t = punch.get();
  punchLeft_ = std::fmax(0.0f, punchLeft_ - Time::UnscaledDeltaTime());
  const float k = punchTime > 0.0f ? 1.0f - punchLeft_ / punchTime : 1.0f;
  const float swell = std::sin(k * 3.1415927f) * (1.0f - 0.35f * k);
  const float w = 1.0f + (punchScale - 1.0f) * swell;
  if (t != nullptr) t->localScale = {w, 1.0f, w};
}

void HitStop::Reflect(TypeBuilder<HitStop>& b) {
  b.Name("HitStop");
  b.Field("trunkHit", &HitStop::trunkHit)
      .Field("animalHit", &HitStop::animalHit)
      .Field("punch", &HitStop::punch)
      .Field("punchScale", &HitStop::punchScale)
      .Field("punchTime", &HitStop::punchTime)
      .Field("animalShakeDuration", &HitStop::animalShakeDuration)
      .Field("animalShakeIntensity", &HitStop::animalShakeIntensity)
      .Method("OnTrunkDamaged", &HitStop::OnTrunkDamaged)
      .Method("OnAnimalHit", &HitStop::OnAnimalHit);
}

}  // namespace tt
