#pragma once
// A spin that costs nothing, used once each time the option is shown unless
// `freeForever`. With `onlyWhenWheelDue` it is offered only while enough
// levels have been cleared for the wheel, so opening the wheel from the
// main menu again and again does not hand out free prizes.
#include "game/wheel/wheel_spin_button.h"

namespace tt {

class FreeSpinButton : public WheelSpinButton {
 public:
  // configured
  bool freeForever = false;
  bool onlyWhenWheelDue = false;

  void Spin(Wheel* wheel, Callback AfterSpin, Callback OnSpinFailed) override;
  void OnExpiration() override;

  static void Reflect(TypeBuilder<FreeSpinButton>& b);

 protected:
  void OnSpinned(Callback OnEnd) override;
  bool CheckForExpiration() override;
};

}  // namespace tt
