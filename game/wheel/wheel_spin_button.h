#pragma once
// A way to pay for a spin: a button that knows whether it can still be
// used, what a spin costs and what follows one. The wheel offers the first
// option that has not expired.
#include <functional>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Button;
class Wheel;

class WheelSpinButton : public Component {
 public:
  using Callback = std::function<void()>;

  // configured
  Handle<Button> button;
  // run-time
  bool expired = false;

  // Shows the option; an option found expired calls `OnFailure` at once.
  virtual void Init(Callback OnFailure);
  virtual void Spin(Wheel* wheel, Callback AfterSpin, Callback OnSpinFailed);
  virtual void OnExpiration() {}

  static void Reflect(TypeBuilder<WheelSpinButton>& b);

 protected:
  virtual void OnSpinned(Callback OnEnd) { (void)OnEnd; }
  virtual bool CheckForExpiration() { return false; }
  void OnEnable() override;
  void SetButtonInteractable(bool on);
};

}  // namespace tt
