/*
 * Unlocks a randomly drawn skin as a wheel prize. Available stores its draw in currentSkin, and
 * Name, Init and ProcessReward all read that field, so Available has to run before them. Another
 * call in between would change which skin is unlocked.
 */
#include "game/wheel/skin_reward.h"

#include <cctype>

#include "engine/math/random.h"
#include "engine/reflect/builder.h"
#include "game/framework/extensions.h"
#include "game/shop/skin_preset.h"
#include "game/wheel/wheel_reward_ui_holder.h"

namespace tt {

std::string SkinReward::Name() const { return currentSkin ? currentSkin->name : std::string(); }

std::string SkinReward::RewardType() const {
  std::string type = "skin:" + Name();
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

bool SkinReward::Available() {
  currentSkin = nullptr;
  // Taking the first locked skin of a shuffled list gives those late in skins a chance too.
  for (SkinPreset* s : EnumerableExtensions::Shuffle(&skins, &Random::Generator()))
    if (s != nullptr && !s->Unlocked()) {
      currentSkin = s;
      break;
    }
  // When false, currentSkin is null, and Init and ProcessReward do no more than their base steps.
  return currentSkin != nullptr;
}

void SkinReward::Init(WheelRewardUIHolder* holder, Color textColor) {
  WheelReward::Init(holder, textColor);
  if (currentSkin == nullptr) return;
  // The banner reads these two fields after the spin, so they are filled even without a holder.
  iconGraphicForBanner = currentSkin->icon;
  iconColorForBanner = currentSkin->iconColor;
  if (holder != nullptr) holder->UpdateUI("Skin", currentSkin->icon, currentSkin->iconColor, textColor, false);
}

void SkinReward::ProcessReward() {
  WheelReward::ProcessReward();
  // Unlocked, not selected: the player picks it in the skin shop.
  if (currentSkin != nullptr) currentSkin->SetUnlocked(true);
}

void SkinReward::Reflect(TypeBuilder<SkinReward>& b) {
  b.Name("SkinReward");
  b.Base<WheelReward>();
  b.Field("skins", &SkinReward::skins);
}

}  // namespace tt
