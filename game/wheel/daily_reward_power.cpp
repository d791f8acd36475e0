/*
 * Adds the day's amount to the count of one configured power-up; a day with no power set gives
 * nothing.
 */
#include "game/wheel/daily_reward_power.h"

#include "engine/reflect/builder.h"
#include "game/powerups/powerup_info.h"

namespace tt {

void DailyRewardPower::Give() {
  if (power != nullptr) power->UpdateCount(amount);
}

void DailyRewardPower::Reflect(TypeBuilder<DailyRewardPower>& b) {
  b.Name("DailyRewardPower");
  b.Base<CalendarReward>();
  b.Field("power", &DailyRewardPower::power);
}

}  // namespace tt
