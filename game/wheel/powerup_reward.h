/*
 * Pairs one power-up with the number of charges a win adds. `powerUp` may stay null: the name is
 * then empty and nothing is paid.
 */
#pragma once
// A wheel slice of power-up charges.
#include "game/wheel/wheel_reward.h"

namespace tt {

class PowerupInfo;

class PowerupReward : public WheelReward {
 public:
  // configured
  int count = 0;
  PowerupInfo* powerUp = nullptr;

  std::string Name() const override;
  std::string RewardInfo() const override;
  void Init(WheelRewardUIHolder* holder, Color textColor) override;
  void ProcessReward() override;

  static void Reflect(TypeBuilder<PowerupReward>& b);

 protected:
  std::string RewardType() const override;
};

}  // namespace tt
