/*
 * Passes each moment in the chest's life to the component that plays it: setup to the hit effect,
 * victory and lid opening to one of two victory animations. Animate stores the boss flag and
 * Current reads it back, so OnChestOpened reaches the animation that Animate started. A lid
 * opening without a preceding Animate uses whatever flag was left.
 */
#include "game/tree/animation_helper.h"

#include "engine/math/mathf.h"
#include "engine/reflect/builder.h"
#include "game/audio/sound_manager.h"
#include "game/level/stats.h"
#include "game/tree/top_trunk_animation.h"
#include "game/tree/victory_animation.h"
#include "game/ui/coins_animation.h"

namespace tt {

VictoryAnimation* AnimationHelper::Current() const {
  size_t index = boss ? kBoss : kOrdinary;
  // A list with only the ordinary entry gives null for a boss, and both callers then skip the
  // victory part.
  return index < animations.size() ? animations[index].get() : nullptr;
}

void AnimationHelper::Init(const ChestVariantData& visualData) {
  if (TopTrunkAnimation* hit = hitAnimation.get()) hit->Init(visualData);
}

void AnimationHelper::Animate(bool isBoss, std::function<void()> OnEnd) {
  boss = isBoss;
  if (VictoryAnimation* victory = Current()) victory->Animate(std::move(OnEnd));
}

void AnimationHelper::OnChestOpened() {
  VictoryAnimation* victory = Current();
  if (CoinsAnimation* burst = coinsAnimation.get()) {
    // The burst may call back after this component is gone, so the callback keeps a handle and
    // checks it.
    Handle<AnimationHelper> self(this);
    // The reward the victory is about to credit rides on the coins, so the
    // wallet on screen counts it in as they land rather than all at once.
    int worth = 0;
    if (victory != nullptr) {
      const int coins = Stats::Instance()->Coins();
      // With 100 coins and a reward of 50 this is 50; near the top of the int range the saturated
      // sum leaves less.
      worth = Mathf::SaturatingAdd(coins, victory->coinsReward) - coins;
    }
    burst->Animate(
        [self]() {
          AnimationHelper* helper = self.get();
          if (helper == nullptr) return;
          SoundManager::Instance()->PlayOneShot(helper->boss ? SFX::PrizeBoss : SFX::Prize);
        },
        worth);
  }
  // Comes last so that the balance read above does not yet include the reward.
  if (victory != nullptr) victory->OnChestOpened();
}

void AnimationHelper::Reflect(TypeBuilder<AnimationHelper>& b) {
  b.Name("AnimationHelper");
  b.Field("hitAnimation", &AnimationHelper::hitAnimation)
      .Field("coinsAnimation", &AnimationHelper::coinsAnimation)
      .Field("animations", &AnimationHelper::animations)
      .Method("OnChestOpened", &AnimationHelper::OnChestOpened);
}

}  // namespace tt
