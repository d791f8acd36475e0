#pragma once
// A spin paid in coins: the price starts at `baseAmount` each time the
// option is shown and is multiplied after every paid spin. Too few coins
// expire the option.
#include "game/wheel/wheel_spin_button.h"

namespace tt {

class Text;

class CoinSpinButton : public WheelSpinButton {
 public:
  // configured
  int baseAmount = 100;
  int multiplier = 2;
  Handle<Text> requirementText;
  // run-time: the price of the next spin
  int currenRquirement = 0;

  void Spin(Wheel* wheel, Callback AfterSpin, Callback OnSpinFailed) override;
  void OnExpiration() override;

  static void Reflect(TypeBuilder<CoinSpinButton>& b);

 protected:
  void OnSpinned(Callback OnEnd) override;
  bool CheckForExpiration() override;
  void OnEnable() override;

 private:
  void ShowPrice();
};

}  // namespace tt
