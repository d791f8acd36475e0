#pragma once
// Fires the "Shine" trigger of a power-up button's animator every `delay`
// seconds of game time while it is shown, counted afresh from each showing;
// the shine stands still while the game is paused.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/render/animator.h"

namespace tt {

class ShineAnimationTimeHelper : public Component {
 public:
  static constexpr const char* kShineTrigger = "Shine";

  // configured
  float delay = 3.0f;
  Handle<Animator> animator;
  // run-time, seconds of game time
  float elapsed = 0.0f;
  float timeStamp = 0.0f;

  // Shown only while the power-up can be used.
  void ToggleEffect(bool state);

  static void Reflect(TypeBuilder<ShineAnimationTimeHelper>& b);

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace tt
