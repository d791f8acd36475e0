#include "game/wheel/daily_reward_skin.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/math/random.h"
#include "engine/reflect/builder.h"
#include "game/framework/extensions.h"
#include "game/framework/saved_keys.h"
#include "game/shop/item_skin.h"
#include "game/shop/skin_preset.h"
#include "game/shop/skin_shop.h"

namespace tt {

int DailyRewardSkin::SavedSkinsIndex() const { return Prefs::GetInt(SavedKeys::SavedSkin(std::to_string(id)), -1); }

void DailyRewardSkin::SetSavedSkinsIndex(int index) { Prefs::SetInt(SavedKeys::SavedSkin(std::to_string(id)), index); }

SkinPreset* DailyRewardSkin::SavedSkin() const {
  const int index = SavedSkinsIndex();
  // A save from another list of skins may point past this one.
  if (index < 0 || index >= static_cast<int>(skins.size())) return nullptr;
  return skins[static_cast<size_t>(index)];
}

void DailyRewardSkin::TakeFallbackLook() {
  if (fallbackReward == nullptr) return;
  fallbackReward->Init();
  displayName = fallbackReward->displayName;
  amount = fallbackReward->amount;
  icon = fallbackReward->icon;
  iconColor = fallbackReward->iconColor;
}

void DailyRewardSkin::Init() {
  skinAvailable = false;
  for (const SkinPreset* s : skins)
    if (s != nullptr && !s->Unlocked()) skinAvailable = true;
  if (SavedSkin() == nullptr) {
    if (!skinAvailable) {
      TakeFallbackLook();
      return;
    }
    randomSkin = nullptr;
    for (SkinPreset* s : EnumerableExtensions::Shuffle(&skins, &Random::Generator()))
      if (s != nullptr && !s->Unlocked()) {
        randomSkin = s;
        break;
      }
    for (size_t i = 0; i < skins.size(); ++i)
      if (skins[i] == randomSkin) SetSavedSkinsIndex(static_cast<int>(i));
  }
  if (skinAvailable) {
    amount = 1;
    displayName = legendary ? "Legendary Skin" : "Skin";
    if (const SkinPreset* saved = SavedSkin()) {
      icon = saved->icon;
      iconColor = saved->iconColor;
    }
  } else {
    TakeFallbackLook();
  }
}

void DailyRewardSkin::Give() {
  if (!skinAvailable) {
    if (fallbackReward != nullptr) fallbackReward->Give();
    return;
  }
  if (SkinPreset* saved = SavedSkin()) {
    saved->UnlockSkin();
    // Unlocking selects the skin; the skin shop's selection clears the
    // others, so exactly one blade stays selected and the thrower holds it.
    if (SkinShop* shop = SceneManager::Active().FindObjectOfType<SkinShop>(true))
      for (ItemSkin* item : shop->skins)
        if (item != nullptr && item->Skin() == saved) shop->Select(item);
  }
  SetSavedSkinsIndex(-1);
}

void DailyRewardSkin::Reflect(TypeBuilder<DailyRewardSkin>& b) {
  b.Name("DailyRewardSkin");
  b.Base<CalendarReward>();
  // "id" in a data file is the asset's own name, so the field reads as "rewardId".
  b.Field("rewardId", &DailyRewardSkin::id)
      .Field("skins", &DailyRewardSkin::skins)
      .Field("fallbackReward", &DailyRewardSkin::fallbackReward);
}

}  // namespace tt
