/*
 * Sells wheel spins at a price that grows with use. Spin checks the balance, takes the coins and
 * hands over to the base class; OnSpinned then raises the price and judges the option again. The
 * label, the check and the payment all read currenRquirement, so it has to be set before any of
 * them runs.
 */
#include "game/wheel/coin_spin_button.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/ui/text.h"
#include "game/level/stats.h"

namespace tt {

void CoinSpinButton::OnEnable() {
  WheelSpinButton::OnEnable();
  currenRquirement = baseAmount;
  ShowPrice();
  CheckForExpiration();
}

void CoinSpinButton::ShowPrice() {
  if (Text* t = requirementText.get()) t->SetText("<sprite=0>" + std::to_string(currenRquirement));
}

bool CoinSpinButton::CheckForExpiration() {
  expired = Stats::Instance()->Coins() < currenRquirement;
  SetButtonInteractable(!expired);
  return expired;
}

void CoinSpinButton::Spin(Wheel* wheel, Callback AfterSpin, Callback OnSpinFailed) {
  // Checked again at the moment of paying, since the balance may have changed since the last
  // check; a refused spin costs nothing.
  if (CheckForExpiration()) {
    if (OnSpinFailed) OnSpinFailed();
    return;
  }
  Stats* stats = Stats::Instance();
  stats->SetCoins(stats->Coins() - currenRquirement);
  WheelSpinButton::Spin(wheel, std::move(AfterSpin), std::move(OnSpinFailed));
}

void CoinSpinButton::OnSpinned(Callback OnEnd) {
  // Widened: a long run of paid spins stops at the largest price, not a
  // wrapped negative one that any balance could pay.
  const long long next = static_cast<long long>(currenRquirement) * multiplier;
  // With a base of 100 and a multiplier of 2 the prices run 100, 200, 400.
  currenRquirement = static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max()));
  ShowPrice();
  if (OnEnd) OnEnd();
  // Comes after OnEnd, so the new price is held against the balance OnEnd leaves behind.
  CheckForExpiration();
}

void CoinSpinButton::OnExpiration() { gameObject().SetActive(false); }

void CoinSpinButton::Reflect(TypeBuilder<CoinSpinButton>& b) {
  b.Name("CoinSpinButton");
  b.Base<WheelSpinButton>();
  b.Field("baseAmount", &CoinSpinButton::baseAmount)
      .Field("multiplier", &CoinSpinButton::multiplier)
      .Field("requirementText", &CoinSpinButton::requirementText)
      .Field("currenRquirement", &CoinSpinButton::currenRquirement);
}

}  // namespace tt
