/*
 * Sets an animator trigger each time the delay has passed in game time since the component was
 * enabled or last fired; ToggleEffect switches the whole object, and enabling starts the wait
 * afresh.
 */
#include "game/ui/shine_animation_time_helper.h"

#include "engine/core/game_object.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

void ShineAnimationTimeHelper::ToggleEffect(bool state) { gameObject().SetActive(state); }

void ShineAnimationTimeHelper::OnEnable() { timeStamp = static_cast<float>(Time::GameTime()); }

void ShineAnimationTimeHelper::Update() {
  const float now = static_cast<float>(Time::GameTime());
  elapsed = now - timeStamp;
  if (elapsed < delay) return;
  if (Animator* a = animator.get()) a->SetTrigger(kShineTrigger);
  // Counted from now, not from the moment it was due: with a delay of 3, firing at 3.1 makes the
  // next one due at 6.1.
  timeStamp = now;
}

void ShineAnimationTimeHelper::Reflect(TypeBuilder<ShineAnimationTimeHelper>& b) {
  b.Name("ShineAnimationTimeHelper");
  b.Field("delay", &ShineAnimationTimeHelper::delay)
      .Field("animator", &ShineAnimationTimeHelper::animator)
      .Field("elapsed", &ShineAnimationTimeHelper::elapsed)
      .Field("timeStamp", &ShineAnimationTimeHelper::timeStamp)
      .Method("ToggleEffect", &ShineAnimationTimeHelper::ToggleEffect);
}

}  // namespace tt
