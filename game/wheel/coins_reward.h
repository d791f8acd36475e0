/*
 * Bases the slice's label, the reward text and the payout on one configured `rewardAmount`, so
 * they cannot disagree.
 */
#pragma once
// A wheel slice of coins.
#include "game/wheel/wheel_reward.h"

namespace tt {

class CoinsReward : public WheelReward {
 public:
  // configured
  int rewardAmount = 0;

  std::string Name() const override { return "Coin Bundle"; }
  std::string RewardInfo() const override;
  void Init(WheelRewardUIHolder* holder, Color textColor) override;
  void ProcessReward() override;

  static void Reflect(TypeBuilder<CoinsReward>& b);

 protected:
  // Stays the same for every bundle size; RewardAmount carries the number.
  std::string RewardType() const override { return "coins"; }
  int RewardAmount() const override { return rewardAmount; }
};

}  // namespace tt
