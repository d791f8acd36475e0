#include "game/ui/coins_animation.h"

#include "engine/asset/instantiate.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/reflect/builder.h"

namespace tt {

void CoinsAnimation::Awake() {
  coins.clear();
  const AnimatedCoin* prefab = coinPrefab.get();
  if (prefab == nullptr) return;
  const int size = maxCoins + 2;
  coins.reserve(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) {
    AnimatedCoin* coin = Instantiate(prefab, &gameObject());
    if (coin == nullptr) continue;
    coin->transform().localPosition = Vec3::Zero();
    coin->transform().localRotation = Quat::Identity();
    coin->gameObject().SetActive(false);
    coins.push_back(Handle<AnimatedCoin>(coin));
  }
}

void CoinsAnimation::Animate(std::function<void()> OnCoinsPoppedOut) {
  int count = Random::Range(maxCoins - 2, maxCoins + 2);
  // The pool was sized once; a larger maximum set later is capped by it.
  if (count > static_cast<int>(coins.size())) count = static_cast<int>(coins.size());
  if (count < 0) count = 0;
  for (int i = 0; i < count; ++i)
    if (AnimatedCoin* coin = coins[i].get()) coin->Animate();
  if (!isActiveAndEnabled()) return;
  StartRoutine(FlyOff(count, std::move(OnCoinsPoppedOut)));
}

Routine CoinsAnimation::FlyOff(int count, std::function<void()> OnCoinsPoppedOut) {
  co_await Seconds(kFlightDelay);
  if (OnCoinsPoppedOut) OnCoinsPoppedOut();
  for (int i = 0; i < count; ++i) {
    if (AnimatedCoin* coin = coins[i].get()) coin->AnimateAngularMovement();
    co_await Seconds(kFlightSpacing);
  }
}

// A count of coins to fly: none below zero, and never so many that the
// spread around it (two either way) overflows.
void CoinsAnimation::UpdateMaxAmount(int newMax) { maxCoins = newMax < 0 ? 0 : newMax > 1000 ? 1000 : newMax; }

void CoinsAnimation::Reflect(TypeBuilder<CoinsAnimation>& b) {
  b.Name("CoinsAnimation");
  b.Field("maxCoins", &CoinsAnimation::maxCoins)
      .Field("coinPrefab", &CoinsAnimation::coinPrefab)
      .Method("UpdateMaxAmount", &CoinsAnimation::UpdateMaxAmount);
}

}  // namespace tt
