/*
 * Runs a spin option from being shown to the end of its spin: enabling it clears the expiry, and
 * spinning locks the button until the object is enabled again.
 */
#include "game/wheel/wheel_spin_button.h"

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/ui/button.h"
#include "game/wheel/wheel.h"

namespace tt {

void WheelSpinButton::OnEnable() {
  expired = false;
  SetButtonInteractable(true);
}

void WheelSpinButton::SetButtonInteractable(bool on) {
  if (Button* b = button.get()) b->SetInteractable(on);
}

void WheelSpinButton::Init(Callback OnFailure) {
  gameObject().SetActive(true);
  if (CheckForExpiration() && OnFailure) OnFailure();
}

void WheelSpinButton::Spin(Wheel* wheel, Callback AfterSpin, Callback OnSpinFailed) {
  (void)OnSpinFailed;
  SetButtonInteractable(false);
  if (wheel == nullptr) return;
  // AfterSpin runs only if an override of OnSpinned calls it. The wheel keeps a raw `this`, so the
  // button must outlive the spin.
  wheel->Spin([this, AfterSpin = std::move(AfterSpin)] { OnSpinned(AfterSpin); });
}

void WheelSpinButton::Reflect(TypeBuilder<WheelSpinButton>& b) {
  b.Name("WheelSpinButton");
  b.Field("button", &WheelSpinButton::button).Field("expired", &WheelSpinButton::expired);
}

}  // namespace tt
