#pragma once
// The coin burst of an opened chest: a pool of coins made once, a few of
// which pop out and then fly one after another to the coin counter.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "game/ui/angular_movement_animation.h"
#include "game/ui/animated_coin.h"
#include "game/ui/transfom_angular_movement.h"

namespace tt {

class CoinsAnimation : public Component {
 public:
  static constexpr float kFlightDelay = 1.1f;    // from the burst to the first flight
  static constexpr float kFlightSpacing = 0.1f;  // between two coins setting off

  // configured
  int maxCoins = 10;
  Handle<AnimatedCoin> coinPrefab;
  // run-time: maxCoins + 2 coins, made on creation
  std::vector<Handle<AnimatedCoin>> coins;

  // `worth` coins, already in the wallet, ride on the burst split between
  // its coins; each pays its share as it lands (CoinsInFlight).
  void Animate(std::function<void()> OnCoinsPoppedOut, int worth = 0);
  // Above the size at creation, the burst is capped by the pool it has.
  void UpdateMaxAmount(int newMax);

  // Coins credited to the wallet whose flying coins have not landed yet,
  // over every burst: the wallet on screen counts them in as they land.
  static int CoinsInFlight();
  // A coin of this burst has landed carrying `share`.
  void Landed(int share);

  static void Reflect(TypeBuilder<CoinsAnimation>& b);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine FlyOff(int count, std::function<void()> OnCoinsPoppedOut);
  // Hands the wallet whatever this burst still carries.
  void PayOutRest();

  int unlanded_ = 0;  // of this burst's worth
};

}  // namespace tt
