#pragma once
// The base of the widgets a pointer can press (buttons, toggles, input
// fields): whether it is interactable, and the tint it gives its target
// graphic in each state. UiInput routes pointer presses to the selectable on
// or above the graphic that was hit.
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace tt {

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void Reflect(TypeBuilder<ColorBlock>& b);
};

class Selectable : public Component {
 public:
  bool interactable = true;
  // The graphic tinted by the state; the object's own graphic when not set.
  Handle<Graphic> targetGraphic;
  ColorBlock colors;
  // The scale of its rect while held down: the pressed look.
  float pressedScale = 0.93f;

  // Its own flag, active and enabled, and every canvas group above allowing it.
  bool IsInteractable() const;
  void SetInteractable(bool on) { interactable = on; }
  bool IsPressed() const { return pressedBy_ > 0; }

  // From UiInput. A click is a release over the selectable that was pressed.
  virtual void OnPointerDown();
  virtual void OnPointerUp();
  virtual void OnPointerClick() {}
  // Keyboard focus moves to the selectable clicked last.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  static void Reflect(TypeBuilder<Selectable>& b);

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void ApplyTint();

 private:
  int pressedBy_ = 0;           // pointers holding it down
  Handle<RectTransform> rect_;  // its own, for the pressed look
};

}  // namespace tt
