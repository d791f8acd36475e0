/*
 * Remembers the label a reward was set up with and reports a given reward through an event, whose
 * type and amount come from virtual methods that derived rewards can override.
 */
#include "game/wheel/wheel_reward.h"

#include "engine/reflect/builder.h"
#include "game/framework/game_event.h"
#include "game/wheel/wheel_reward_ui_holder.h"

namespace tt {

// The base only stores the holder: it draws nothing and ignores the colour.
void WheelReward::Init(WheelRewardUIHolder* holder, Color) { uiHolder = Handle<WheelRewardUIHolder>(holder); }

void WheelReward::ProcessReward() { Raise(rewardGivenEvent, Payload{Box(RewardType()), Box(RewardAmount())}); }

void WheelReward::Reflect(TypeBuilder<WheelReward>& b) {
  b.Name("WheelReward");
  b.Field("iconGraphic", &WheelReward::iconGraphic)
      .Field("iconColor", &WheelReward::iconColor)
      .Field("iconGraphicForBanner", &WheelReward::iconGraphicForBanner)
      .Field("iconColorForBanner", &WheelReward::iconColorForBanner)
      .Field("rewardGivenEvent", &WheelReward::rewardGivenEvent);
}

}  // namespace tt
