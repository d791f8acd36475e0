/*
 * Adds the wheel's types to the reflection registry in a single call: prizes, the parts of the
 * wheel and its screen, spin buttons and calendar rewards. Each Add names one type, and the fields
 * and methods it exposes are described in that type's own Reflect.
 */
#include "engine/reflect/builder.h"
#include "game/register_types.h"
#include "game/wheel/coin_spin_button.h"
#include "game/wheel/coins_reward.h"
#include "game/wheel/daily_reward_coin.h"
#include "game/wheel/daily_reward_power.h"
#include "game/wheel/daily_reward_skin.h"
#include "game/wheel/fortune_wheel_controller.h"
#include "game/wheel/free_spin_button.h"
#include "game/wheel/integration_daily_rewards.h"
#include "game/wheel/powerup_reward.h"
#include "game/wheel/rewards_data.h"
#include "game/wheel/skin_reward.h"
#include "game/wheel/wheel.h"
#include "game/wheel/wheel_due_badge.h"
#include "game/wheel/wheel_pointer.h"
#include "game/wheel/wheel_reward.h"
#include "game/wheel/wheel_reward_banner.h"
#include "game/wheel/wheel_reward_ui_holder.h"
#include "game/wheel/wheel_slice.h"
#include "game/wheel/wheel_spin_button.h"

namespace tt {

void RegisterWheelTypes() {
  // Placed ahead of the three rewards that name it as their base; WheelSpinButton likewise
  // precedes its two variants.
  Registry::Add<WheelReward>();
  Registry::Add<CoinsReward>();
  Registry::Add<PowerupReward>();
  Registry::Add<SkinReward>();
  // A plain struct rather than a component, listed because FortuneWheelController exposes a field
  // of this type.
  Registry::Add<RewardsData>();
  Registry::Add<WheelRewardUIHolder>();
  Registry::Add<WheelRewardBanner>();
  Registry::Add<WheelSlice>();
  Registry::Add<WheelPointer>();
  Registry::Add<Wheel>();
  Registry::Add<FortuneWheelController>();
  Registry::Add<WheelSpinButton>();
  Registry::Add<CoinSpinButton>();
  Registry::Add<FreeSpinButton>();
  Registry::Add<DailyRewardCoin>();
  Registry::Add<DailyRewardPower>();
  Registry::Add<DailyRewardSkin>();
  Registry::Add<IntegrationDailyRewards>();
  Registry::Add<WheelDueBadge>();
}

}  // namespace tt
