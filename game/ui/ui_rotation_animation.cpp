/*
 * Turns its element between two rotations, with Animate ordering the pair for the direction and
 * UpdateAnimation blending them by the curve.
 */
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "game/ui/ui_animation.h"

namespace tt {

void UIRotationAnimation::Animate(bool reverse) {
  limitsToUse = reverse ? QuaternionLimits{limits.to, limits.from} : limits;
  UIAnimation::Animate(reverse);
}

void UIRotationAnimation::UpdateAnimation(float ratio) {
  // Not clamped: a curve value above 1 turns the element past its end rotation.
  float t = curveToUse().Evaluate(ratio);
  transform().SetRotation(Quat::SlerpUnclamped(limitsToUse.From(), limitsToUse.To(), t));
}

void UIRotationAnimation::Reflect(TypeBuilder<UIRotationAnimation>& b) {
  b.Name("UIRotationAnimation");
  b.Base<UIAnimation>().Field("limits", &UIRotationAnimation::limits);
}

}  // namespace tt
