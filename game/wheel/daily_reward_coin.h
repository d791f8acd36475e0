#pragma once
// A calendar day that pays coins: its amount, through the stats.
#include "engine/services/calendar_reward.h"

namespace tt {

class DailyRewardCoin : public CalendarReward {
 public:
  void Give() override;

  static void Reflect(TypeBuilder<DailyRewardCoin>& b);
};

}  // namespace tt
