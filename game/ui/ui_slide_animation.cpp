/*
 * Slides its element between two anchored positions along the curve. Rect looks up the
 * RectTransform on demand and caches the handle, and UpdateAnimation relies on that cache.
 */
#include "engine/input/input.h"
#include "engine/reflect/builder.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_animation.h"

namespace tt {

RectTransform* UISlideAnimation::Rect() {
  if (rectTransform.get() == nullptr) rectTransform = Handle<RectTransform>(GetComponent<RectTransform>());
  return rectTransform.get();
}

void UISlideAnimation::Animate(bool reverse) {
  limitsToUse = reverse ? Vec3Limits{limits.to, limits.from} : limits;
  // Fills the cache before the run starts; UpdateAnimation only reads the handle and would skip
  // its steps without it.
  Rect();
  UIAnimation::Animate(reverse);
}

void UISlideAnimation::UpdateAnimation(float ratio) {
  RectTransform* rect = rectTransform.get();
  if (rect == nullptr) return;
  float t = curveToUse().Evaluate(ratio);
  rect->SetAnchoredPosition3D(Vec3::LerpUnclamped(limitsToUse.from, limitsToUse.to, t));
}

void UISlideAnimation::OnEnable() {
  UIAnimation::OnEnable();
  Rect();
}

void UISlideAnimation::OnDisable() {
  UIAnimation::OnDisable();
  // Uses Rect, not the bare handle, so the element returns to its start even if no run has filled
  // the cache.
  if (RectTransform* rect = Rect()) rect->SetAnchoredPosition3D(limits.from);
}

void UISlideAnimation::Update() {
  if (Input::GetKeyUp("Space")) Animate(false);
}

void UISlideAnimation::Reflect(TypeBuilder<UISlideAnimation>& b) {
  b.Name("UISlideAnimation");
  b.Base<UIAnimation>().Field("limits", &UISlideAnimation::limits);
}

}  // namespace tt
