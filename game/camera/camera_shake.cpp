/*
 * Keeps one reachable camera shaker and moves its transform by random offsets that fade out. Each
 * shake runs as its own routine around originalPosition, so UpdateData has to record the rest
 * position before a shake has a proper centre. UpdateValues changes only the defaults that the
 * Shake call without arguments passes on.
 */
#include "game/camera/camera_shake.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/routine/timed_run.h"
#include "game/camera/reduced_motion.h"

namespace tt {

CameraShake* CameraShake::Instance() {
  CameraShake* current = instance.get();
  // An empty handle triggers a scene search, whose result is kept for later calls. The search can
  // also find nothing, so callers such as HitStop test the result for null.
  if (current == nullptr) {
    current = SceneManager::Active().FindObjectOfType<CameraShake>();
    instance = Handle<CameraShake>(current);
  }
  return current;
}

void CameraShake::Awake() {
  // The first component to wake takes the slot; a later one leaves it alone.
  if (instance.get() == nullptr) instance = Handle<CameraShake>(this);
}

void CameraShake::Shake() { Shake(defaultDuration, defaultIntensity); }

void CameraShake::Shake(float duration, float intensity) {
  if (ReducedMotion()) return;
  StartRoutine(ShakeRoutine(duration, intensity));
}

void CameraShake::UpdateData() {
  const Vec3 p = transform().position();
  maxUp = p.y;
  originalPosition = p;
  depth = p.z;
}

// A call's own payload, as data-bound calls pass it; index 0 is unused.
constexpr PayloadSlot<float> kDuration{1, "duration"};
constexpr PayloadSlot<float> kIntensity{2, "intensity"};

void CameraShake::UpdateValues(const Payload& data) {
  defaultDuration = data[kDuration];
  defaultIntensity = data[kIntensity];
}

// Unscaled, so a shake plays out the same in fever mode and while paused.
Routine CameraShake::ShakeRoutine(float duration, float intensity) {
  float current = intensity;
  for (TimedRun run(duration, RunClock::Unscaled); run.Step();) {
    // Offsets start from the rest position and not from the last shaken one, so they never add up
    // to a drift.
    shakedPosition = originalPosition + Random::insideUnitSphere() * current;
    shakedPosition.z = depth;  // the camera never moves towards the tree
    transform().SetPosition(shakedPosition);
    // The first step uses the full intensity, and later ones fade: from 0.3, a ratio of 0.5 leaves
    // 0.15.
    current = Mathf::Lerp(intensity, 0.0f, run.Ratio());
    co_await NextFrame();
  }
  transform().SetPosition(originalPosition);
}

void CameraShake::Reflect(TypeBuilder<CameraShake>& b) {
  b.Name("CameraShake");
  b.Field("defaultDuration", &CameraShake::defaultDuration)
      .Field("defaultIntensity", &CameraShake::defaultIntensity)
      .Field("depth", &CameraShake::depth)
      .Field("maxUp", &CameraShake::maxUp)
      .Field("originalPosition", &CameraShake::originalPosition)
      .Field("shakedPosition", &CameraShake::shakedPosition)
      .Method("Shake", static_cast<void (CameraShake::*)()>(&CameraShake::Shake))
      .Method("UpdateData", &CameraShake::UpdateData)
      .Method("UpdateValues", &CameraShake::UpdateValues);
}

}  // namespace tt
