#pragma once
// The wheel slice that unlocks a random locked skin. Each reading of
// Available draws a new one; the skin labelled, announced and unlocked is
// the one of the last reading before the slice was set up.
#include <vector>

#include "game/wheel/wheel_reward.h"

namespace tt {

class SkinPreset;

class SkinReward : public WheelReward {
 public:
  // configured
  std::vector<SkinPreset*> skins;
  // run-time
  SkinPreset* currentSkin = nullptr;

  std::string Name() const override;
  std::string RewardInfo() const override { return "<color=orange>New Skin Unlocked</color>"; }
  bool Available() override;
  void Init(WheelRewardUIHolder* holder, Color textColor) override;
  void ProcessReward() override;

  static void Reflect(TypeBuilder<SkinReward>& b);

 protected:
  std::string RewardType() const override;
};

}  // namespace tt
