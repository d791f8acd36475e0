#pragma once
// The prizes of a spin, built afresh before each: the skin reward while a
// locked skin remains, every power-up reward, and coin rewards from the
// front of their list to fill eight slices, in random order.
#include <vector>

#include "engine/reflect/reflect.h"

namespace tt {

class WheelReward;

struct RewardsData {
  static constexpr int kEntries = 8;

  // configured
  WheelReward* skinReward = nullptr;
  std::vector<WheelReward*> coinRewards;  // in order of preference
  std::vector<WheelReward*> powerupRewards;
  // run-time: the rewards of the next spin, slice by slice
  std::vector<WheelReward*> rewardsList;

  void UpdateList();

  static void Reflect(TypeBuilder<RewardsData>& b);
};

}  // namespace tt
