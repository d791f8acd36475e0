#pragma once
// A calendar day that adds charges of one power-up: its amount of them.
#include "engine/services/calendar_reward.h"

namespace tt {

class PowerupInfo;

class DailyRewardPower : public CalendarReward {
 public:
  // configured
  PowerupInfo* power = nullptr;

  void Give() override;

  static void Reflect(TypeBuilder<DailyRewardPower>& b);
};

}  // namespace tt
