/*
 * Keeps a widget's look in step with its state: a count of the pointers holding it, its own flag
 * and the canvas groups above it. Pointer events change the count, and ApplyTint turns the whole
 * state into a tint and a press scale, so it can run at any time and in any order.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/ui/canvas_group.h"

namespace tt {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& b) {
  b.Name("ColorBlock");
  b.Field("normalColor", &ColorBlock::normalColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor);
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  rect_ = GetComponent<RectTransform>();
  ApplyTint();
}

void Selectable::OnPointerDown() {
  ++pressedBy_;
  ApplyTint();
}

void Selectable::OnPointerUp() {
  // OnDisable may have zeroed the count while a pointer was still down; its late release must not
  // take it below zero.
  if (pressedBy_ > 0) --pressedBy_;
  ApplyTint();
}

void Selectable::OnDisable() {
  pressedBy_ = 0;
  ApplyTint();
}

// Interactability can change from anywhere (a canvas group fading in), so
// the tint follows it each frame rather than on notifications.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  if (RectTransform* r = rect_.get()) r->pressScale = IsPressed() && interactable ? pressedScale : 1.0f;
  Graphic* g = targetGraphic.get();
  if (g == nullptr) return;
  // IsInteractable is not used here because it also needs the component enabled: one that is
  // merely switched off keeps the normal tint.
  if (!interactable || !CanvasGroup::AllowsInteraction(gameObject())) {
    g->tint = colors.disabledColor;
  } else if (IsPressed()) {
    g->tint = colors.pressedColor;
  } else {
    g->tint = colors.normalColor;
  }
}

void Selectable::Reflect(TypeBuilder<Selectable>& b) {
  b.Name("Selectable");
  b.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", &Selectable::colors)
      .Field("pressedScale", &Selectable::pressedScale)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace tt
