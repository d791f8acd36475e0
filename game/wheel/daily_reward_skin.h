#pragma once
// A calendar day that unlocks a skin. The skin is set aside (its position in
// `skins` saved as "SavedSkin-<id>") the first time the calendar is built
// while a locked one exists, so every build until the claim shows the same
// skin; with every skin unlocked and none set aside the day stands in for
// its fallback reward, in the cells and in the gift.
#include <vector>

#include "engine/services/calendar_reward.h"

namespace tt {

class SkinPreset;

class DailyRewardSkin : public CalendarReward {
 public:
  // configured
  int id = 0;
  std::vector<SkinPreset*> skins;
  CalendarReward* fallbackReward = nullptr;
  // run-time
  bool skinAvailable = false;
  SkinPreset* randomSkin = nullptr;

  // Saved: -1 when no skin is set aside.
  int SavedSkinsIndex() const;
  void SetSavedSkinsIndex(int index);
  SkinPreset* SavedSkin() const;

  void Init() override;
  void Give() override;

  static void Reflect(TypeBuilder<DailyRewardSkin>& b);

 private:
  void TakeFallbackLook();
};

}  // namespace tt
