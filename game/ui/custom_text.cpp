/*
 * Turns event payloads into label text: each label reads its own element by a named index and
 * writes it as a decimal number. UpdateText is registered on the base class alone and, being
 * virtual, reaches the override of the actual label.
 */
#include "game/ui/custom_text.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "game/framework/event_payloads.h"
#include "game/ui/ui_animation.h"

namespace tt {

void CustomText::Reflect(TypeBuilder<CustomText>& b) {
  b.Name("CustomText");
  b.Base<Text>().Method("UpdateText", &CustomText::UpdateText);
}

void ScoreText::UpdateText(const Payload& data) { SetText(std::to_string(data[events::StatsUpdate::score])); }
void ScoreText::Reflect(TypeBuilder<ScoreText>& b) {
  b.Name("ScoreText");
  b.Base<CustomText>();
}

void CoinsText::UpdateText(const Payload& data) { SetText(std::to_string(data[events::StatsUpdate::coins])); }
void CoinsText::Reflect(TypeBuilder<CoinsText>& b) {
  b.Name("CoinsText");
  b.Base<CustomText>();
}

void IntText::OnEnable() {
  CustomText::OnEnable();
  // A configured animation is kept; the lookup only fills an empty handle.
  if (!animation) animation = GetComponent<UIScaleAnimation>();
}

void IntText::UpdateText(const Payload& data) {
  SetText(std::to_string(data[events::CountUpdate::count]));
  // A hidden label still takes the new number and skips only the pulse.
  if (!gameObject().activeInHierarchy()) return;
  if (UIScaleAnimation* pulse = animation.get()) pulse->Animate(false);
}

void IntText::Reflect(TypeBuilder<IntText>& b) {
  b.Name("IntText");
  b.Base<CustomText>().Field("animation", &IntText::animation);
}

}  // namespace tt
