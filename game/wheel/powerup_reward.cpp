/*
 * Gives charges of one power-up as a wheel prize. Name feeds the slice label, the announcement and
 * the type key, while ProcessReward adds count to the power-up itself. With no powerUp set the
 * name is empty and nothing is added.
 */
#include "game/wheel/powerup_reward.h"

#include <cctype>

#include "engine/reflect/builder.h"
#include "game/powerups/powerup_info.h"
#include "game/wheel/wheel_reward_ui_holder.h"

namespace tt {

std::string PowerupReward::Name() const { return powerUp ? powerUp->name : std::string(); }

std::string PowerupReward::RewardInfo() const {
  return "<color=orange>+" + std::to_string(count) + " " + Name() + "</color>";
}

std::string PowerupReward::RewardType() const {
  std::string type = "powerup:" + Name();
  // A power-up named "Shield" gives "powerup:shield". The cast to unsigned char matters because
  // tolower is undefined for negative char values.
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

void PowerupReward::Init(WheelRewardUIHolder* holder, Color textColor) {
  WheelReward::Init(holder, textColor);
  // The slice reads "3X" whatever the count: the banner tells the true one.
  if (holder != nullptr) holder->UpdateUI("3X " + Name(), iconGraphic, iconColor, textColor, false);
}

void PowerupReward::ProcessReward() {
  WheelReward::ProcessReward();
  if (powerUp != nullptr) powerUp->UpdateCount(count);
}

void PowerupReward::Reflect(TypeBuilder<PowerupReward>& b) {
  b.Name("PowerupReward");
  b.Base<WheelReward>();
  b.Field("count", &PowerupReward::count).Field("powerUp", &PowerupReward::powerUp);
}

}  // namespace tt
