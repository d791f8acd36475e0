/*
 * Pays a wheel prize in coins. Init writes the bare amount on the slice, RewardInfo words the same
 * amount as a coloured line, and ProcessReward adds it to the balance in Stats once the base class
 * has done its part.
 */
#include "game/wheel/coins_reward.h"

#include "engine/reflect/builder.h"
#include "game/level/stats.h"
#include "game/wheel/wheel_reward_ui_holder.h"

namespace tt {

std::string CoinsReward::RewardInfo() const {
  return "<color=orange>+" + std::to_string(rewardAmount) + " coins.</color>";
}

void CoinsReward::Init(WheelRewardUIHolder* holder, Color textColor) {
  WheelReward::Init(holder, textColor);
  if (holder != nullptr) holder->UpdateUI(std::to_string(rewardAmount), iconGraphic, iconColor, textColor, false);
}

void CoinsReward::ProcessReward() {
  WheelReward::ProcessReward();
  Stats::Instance()->AwardCoins(rewardAmount);
}

void CoinsReward::Reflect(TypeBuilder<CoinsReward>& b) {
  b.Name("CoinsReward");
  b.Base<WheelReward>();
  b.Field("rewardAmount", &CoinsReward::rewardAmount);
}

}  // namespace tt
