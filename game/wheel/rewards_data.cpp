/*
 * Builds the shuffled list of prizes for the wheel, with coins filling the places that the skin
 * and the power-ups leave.
 */
#include "game/wheel/rewards_data.h"

#include "engine/math/random.h"
#include "engine/reflect/builder.h"
#include "game/framework/extensions.h"
#include "game/wheel/wheel_reward.h"

namespace tt {

void RewardsData::UpdateList() {
  rewardsList.clear();
  // Available also draws the skin, so it is asked just once per build.
  if (skinReward != nullptr && skinReward->Available()) rewardsList.push_back(skinReward);
  const int skins = static_cast<int>(rewardsList.size());
  for (WheelReward* r : powerupRewards) rewardsList.push_back(r);
  // One skin and three power-ups leave 8 - 1 - 3 = 4 coin places; a negative result adds no coins.
  const int coins = kEntries - skins - static_cast<int>(powerupRewards.size());
  for (int i = 0; i < coins && i < static_cast<int>(coinRewards.size()); ++i)
    rewardsList.push_back(coinRewards[static_cast<size_t>(i)]);
  rewardsList = EnumerableExtensions::Shuffle(&rewardsList, &Random::Generator()).ToList();
}

void RewardsData::Reflect(TypeBuilder<RewardsData>& b) {
  b.Name("RewardsData");
  b.Field("skinReward", &RewardsData::skinReward)
      .Field("coinRewards", &RewardsData::coinRewards)
      .Field("powerupRewards", &RewardsData::powerupRewards);
}

}  // namespace tt
