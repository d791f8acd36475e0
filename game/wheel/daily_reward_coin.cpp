/*
 * Pays a calendar day's coins into Stats; amount is inherited, so Reflect adds no field.
 */
#include "game/wheel/daily_reward_coin.h"

#include "engine/reflect/builder.h"
#include "game/level/stats.h"

namespace tt {

void DailyRewardCoin::Give() { Stats::Instance()->AwardCoins(amount); }

void DailyRewardCoin::Reflect(TypeBuilder<DailyRewardCoin>& b) {
  b.Name("DailyRewardCoin");
  b.Base<CalendarReward>();
}

}  // namespace tt
