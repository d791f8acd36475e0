/*
 * Fills the prize banner and runs its animation one way to show it and the other way to dismiss
 * it, leaving out any part that is not set.
 */
#include "game/wheel/wheel_reward_banner.h"

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/ui/ui_animation.h"

namespace tt {

void WheelRewardBanner::UpdateBannerUI(const Sprite& iconGraphic, Color iconColor, const std::string& info,
                                       const std::string& itemName) {
  gameObject().SetActive(true);
  SoundManager::Instance()->PlayOneShot(SFX::Prize);
  // Looked up once and kept in the field, so a later Dismiss uses the same animation.
  if (!animation) animation = Handle<UIAnimation>(GetComponent<UIAnimation>());
  if (Image* i = icon.get()) {
    i->sprite = iconGraphic;
    i->color = iconColor;
  }
  if (Text* t = infoText.get()) t->SetText(info);
  if (Text* t = nameText.get()) t->SetText(itemName);
  if (UIAnimation* a = animation.get()) a->Animate(false);
}

// With an animation the object stays active here, as hiding it at once would cut the reverse run
// short; without one it is simply switched off.
void WheelRewardBanner::Dismiss() {
  if (UIAnimation* a = animation.get()) {
    a->Animate(true);
  } else {
    gameObject().SetActive(false);
  }
}

void WheelRewardBanner::Reflect(TypeBuilder<WheelRewardBanner>& b) {
  b.Name("WheelRewardBanner");
  b.Field("icon", &WheelRewardBanner::icon)
      .Field("infoText", &WheelRewardBanner::infoText)
      .Field("nameText", &WheelRewardBanner::nameText)
      .Field("animation", &WheelRewardBanner::animation)
      .Method("Dismiss", &WheelRewardBanner::Dismiss);
}

}  // namespace tt
