/*
 * Writes a reward's text, icon and colours onto a slice's label, leaving out the text or the icon
 * if it is not set.
 */
#include "game/wheel/wheel_reward_ui_holder.h"

#include "engine/reflect/builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tt {

void WheelRewardUIHolder::UpdateUI(const std::string& info, const Sprite& graphic, Color iconColor, Color textColor,
                                   bool changeSpriteColor) {
  if (Text* t = infoText.get()) {
    t->SetText(info);
    t->color = textColor;
  }
  if (Image* i = icon.get()) {
    i->sprite = graphic;
    // The icon's colour is overwritten on every update, so no tint from an earlier reward stays
    // behind.
    i->color = changeSpriteColor ? textColor : iconColor;
  }
}

void WheelRewardUIHolder::Reflect(TypeBuilder<WheelRewardUIHolder>& b) {
  b.Name("WheelRewardUIHolder");
  b.Field("infoText", &WheelRewardUIHolder::infoText).Field("icon", &WheelRewardUIHolder::icon);
}

}  // namespace tt
