/*
 * Fades a CanvasGroup by writing its alpha from the base class's progress. Animate picks the
 * direction, and the two run hooks can also switch the group's interactivity: off when a forward
 * run starts, back on when a reverse run ends.
 */
#include "engine/math/mathf.h"
#include "engine/reflect/builder.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/ui_animation.h"

namespace tt {

void UIFadeAnimation::Animate(bool reverse) {
  // Swapped for a reverse run: limits 0 to 1 become 1 to 0.
  limitsToUse = reverse ? FloatLimit{limits.to, limits.from} : FloatLimit{limits.from, limits.to};
  UIAnimation::Animate(reverse);
}

void UIFadeAnimation::Init() {
  UIAnimation::Init();
  // The hooks test this flag, not toggleInteractivity, so a later change of the setting does not
  // reach them by itself.
  if (toggleInteractivity) interactivityListeners_ = true;
}

void UIFadeAnimation::UpdateAnimation(float ratio) {
  CanvasGroup* group = canvasGroup.get();
  if (group == nullptr) return;
  // Clamped, so a curve that overshoots to 1.2 still stops at the end alpha.
  float t = Mathf::Clamp01(curveToUse().Evaluate(ratio));
  group->alpha = Mathf::LerpUnclamped(limitsToUse.from, limitsToUse.to, t);
}

// A panel that is showing ignores touches until it is hidden again.
void UIFadeAnimation::OnRunStarted(bool reverse) {
  CanvasGroup* group = canvasGroup.get();
  if (!interactivityListeners_ || reverse || group == nullptr) return;
  group->interactable = false;
  group->blocksRaycasts = false;
}

void UIFadeAnimation::OnRunEnded(bool reverse) {
  CanvasGroup* group = canvasGroup.get();
  if (!interactivityListeners_ || !reverse || group == nullptr) return;
  group->interactable = true;
  group->blocksRaycasts = true;
}

void UIFadeAnimation::Reflect(TypeBuilder<UIFadeAnimation>& b) {
  b.Name("UIFadeAnimation");
  b.Base<UIAnimation>()
      .Field("toggleInteractivity", &UIFadeAnimation::toggleInteractivity)
      .Field("canvasGroup", &UIFadeAnimation::canvasGroup)
      .Field("limits", &UIFadeAnimation::limits);
}

}  // namespace tt
