/*
 * Scales its element between two sizes along the curve. Animate orders the limits for the
 * direction before the base starts the run.
 */
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "game/ui/ui_animation.h"

namespace tt {

void UIScaleAnimation::Animate(bool reverse) {
  limitsToUse = reverse ? Vec3Limits{limits.to, limits.from} : limits;
  UIAnimation::Animate(reverse);
}

// Unclamped: a curve that overshoots 1 overshoots the scale (a pop).
void UIScaleAnimation::UpdateAnimation(float ratio) {
  float t = curveToUse().Evaluate(ratio);
  transform().localScale = Vec3::LerpUnclamped(limitsToUse.from, limitsToUse.to, t);
}

void UIScaleAnimation::OnDisable() {
  UIAnimation::OnDisable();
  // Comes after the base has stopped the run. Even an element hidden by a reverse run is left at
  // limits.to, ready at that size for its next showing.
  transform().localScale = limits.to;
}

void UIScaleAnimation::Reflect(TypeBuilder<UIScaleAnimation>& b) {
  b.Name("UIScaleAnimation");
  b.Base<UIAnimation>().Field("limits", &UIScaleAnimation::limits);
}

}  // namespace tt
