#pragma once
// Moves the tree's stack up and down: the rise of a new tree out of the
// ground, the dip of a hit and the sinking of a destroyed trunk. Every dip
// or sinking throws debris at the foot of the tree and ends with a camera
// shake; a newer one cuts the running one short and delivers its ending at
// once. Also keeps the full-screen power-up effects with the tree.
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "game/framework/limits.h"

namespace tt {

class FullscreenPowerEffect;
class ParticlePool;

using Action = std::function<void()>;

// The running dip or sinking, kept so that the next one can end it cleanly:
// its path, the caller's ending and the camera shake that follows it. Plain
// fields rather than one wrapped callable, so that starting a motion in the
// middle of a hit copies nothing onto the heap.
struct CollapseAnimationData {
  Vec3Limits limits;
  Action action;
  float shakeDuration = 0.0f;
  float shakeIntensity = 0.0f;
  bool ended = false;  // its ending was delivered

  CollapseAnimationData() = default;
  CollapseAnimationData(Vec3Limits l, Action a, float duration = 0.0f, float intensity = 0.0f)
      : limits(l), action(std::move(a)), shakeDuration(duration), shakeIntensity(intensity) {}
};

class TreeFXController : public Component {
 public:
  // Camera shakes of the dip and the sinking; fever makes both longer and stronger.
  static constexpr float kDipShakeDuration = 0.12f, kDipShakeIntensity = 0.2f;
  static constexpr float kSinkShakeDuration = 0.15f, kSinkShakeIntensity = 0.7f;
  static constexpr float kFeverShakeBonus = 0.2f;
  static constexpr float kGrowTime = 0.5f, kDipTime = 0.2f, kSinkTime = 0.1f;

  // configured
  AnimationCurve growCurve;
  AnimationCurve collapseCurve;
  Handle<ParticlePool> effectsPool;
  Handle<FullscreenPowerEffect> warpParticles;
  Handle<FullscreenPowerEffect> snowFallParticles;
  // run-time
  bool feverMode = false;
  bool collapsing = false;
  Vec3 initialPosition{};
  std::optional<CollapseAnimationData> currentAnimData;

  // Records the root's current world position as the stack's rest position.
  void Init(bool bonusLevel);
  void AnimateGrow(float maxHeight, Action OnEnd = {});
  // Heads for `unitsToGoDown` below the rest position; `layerCollapse` is the
  // short dip of a hit, otherwise the sinking of a destroyed trunk.
  void AnimateCollapse(float unitsToGoDown, bool layerCollapse = false, Action OnEnd = {});

  void OnZoneSelected(const Payload& data);           // [0] TreePreset
  void OnFeverModeStateChanged(const Payload& data);  // [0] bool
  void OnTreeMovedToNewLocation(Vec3 newPosition);
  void ShowSpeedWarp();
  void StopSpeedWarp();
  void ShowSnowEffect();
  void StopSnowEffect();

  static void Reflect(TypeBuilder<TreeFXController>& b);

 private:
  Routine Motion(float limit, Vec3Limits limits, const AnimationCurve* curve, Action onEnd);
  // Delivers the running collapse's ending once: the caller's action, then the shake.
  void EndCollapse();
};

}  // namespace tt
