#include "game/ui/coins_animation.h"

#include <cstdint>

#include "engine/asset/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/reflect/builder.h"
#include "engine/ui/canvas.h"

namespace tt {

namespace {
int inFlight = 0;
}  // namespace

int CoinsAnimation::CoinsInFlight() { return inFlight; }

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
    coin->burst = Handle<CoinsAnimation>(this);
    coins.push_back(Handle<AnimatedCoin>(coin));
  }
}

void CoinsAnimation::Animate(std::function<void()> OnCoinsPoppedOut, int worth) {
  // The burst is drawn on its own screen canvas, wherever the object that
  // brought it stands; but it outlasts that object: an ordinary chest hides
  // at the end of its victory, while the last coins of a large burst are
  // still in the air. Tied to it, they froze there and never landed.
  if (Canvas* canvas = Canvas::RootOf(gameObject()))
    if (canvas->transform().parent() != nullptr) canvas->transform().SetParent(nullptr, false);

  PayOutRest();  // a burst cut short by this one pays what it still carried
  int count = Random::Range(maxCoins - 2, maxCoins + 2);
  // The pool was sized once; a larger maximum set later is capped by it.
  if (count > static_cast<int>(coins.size())) count = static_cast<int>(coins.size());
  if (count < 0) count = 0;
  if (count == 0 || worth < 0) worth = 0;
  for (int i = 0; i < count; ++i) {
    AnimatedCoin* coin = coins[i].get();
    if (coin == nullptr) continue;
    // Shares that differ by at most one and add up to the worth exactly.
    const int64_t w = worth;
    coin->worth = static_cast<int>(w * (i + 1) / count - w * i / count);
    unlanded_ += coin->worth;
    coin->Animate();
  }
  inFlight += unlanded_;
  if (!isActiveAndEnabled()) {
    PayOutRest();
    return;
  }
  StartRoutine(FlyOff(count, std::move(OnCoinsPoppedOut)));
}

Routine CoinsAnimation::FlyOff(int count, std::function<void()> OnCoinsPoppedOut) {
  // The delay outlasts the coin's one-second pop-out, so growing has ended before shrinking
  // starts. Coin 5 leaves after about 1.1 + 5 * 0.1 = 1.6 seconds.
  co_await Seconds(kFlightDelay);
  if (OnCoinsPoppedOut) OnCoinsPoppedOut();
  for (int i = 0; i < count; ++i) {
    if (AnimatedCoin* coin = coins[i].get()) coin->AnimateAngularMovement();
    co_await Seconds(kFlightSpacing);
  }
}

void CoinsAnimation::Landed(int share) {
  if (share > unlanded_) share = unlanded_;
  if (share <= 0) return;
  unlanded_ -= share;
  inFlight -= share;
}

void CoinsAnimation::PayOutRest() {
  inFlight -= unlanded_;
  unlanded_ = 0;
  for (const Handle<AnimatedCoin>& h : coins)
    if (AnimatedCoin* coin = h.get()) coin->worth = 0;
}

// Whatever stops the burst early, the wallet on screen is never left short.
void CoinsAnimation::OnDisable() { PayOutRest(); }
void CoinsAnimation::OnDestroy() { PayOutRest(); }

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
