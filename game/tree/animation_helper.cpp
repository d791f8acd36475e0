#include "game/tree/animation_helper.h"

#include "engine/reflect/builder.h"
#include "game/audio/sound_manager.h"
#include "game/tree/top_trunk_animation.h"
#include "game/tree/victory_animation.h"
#include "game/ui/coins_animation.h"

namespace tt {

VictoryAnimation* AnimationHelper::Current() const {
  size_t index = boss ? kBoss : kOrdinary;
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
  if (CoinsAnimation* burst = coinsAnimation.get()) {
    Handle<AnimationHelper> self(this);
    burst->Animate([self]() {
      AnimationHelper* helper = self.get();
      if (helper == nullptr) return;
      SoundManager::Instance()->PlayOneShot(helper->boss ? SFX::PrizeBoss : SFX::Prize);
    });
  }
  if (VictoryAnimation* victory = Current()) victory->OnChestOpened();
}

void AnimationHelper::Reflect(TypeBuilder<AnimationHelper>& b) {
  b.Name("AnimationHelper");
  b.Field("hitAnimation", &AnimationHelper::hitAnimation)
      .Field("coinsAnimation", &AnimationHelper::coinsAnimation)
      .Field("animations", &AnimationHelper::animations)
      .Method("OnChestOpened", &AnimationHelper::OnChestOpened);
}

}  // namespace tt
