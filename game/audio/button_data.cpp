/*
 * Puts one of two icons on the sound button's images.
 */
#include "game/audio/button_data.h"

#include "engine/reflect/builder.h"

namespace tt {

void ButtonData::Reflect(TypeBuilder<ButtonData>& b) {
  b.Name("ButtonData");
  b.Field("images", &ButtonData::images).Field("icons", &ButtonData::icons);
}

void ButtonData::ToggleIcon(bool state) {
  const size_t shown = state ? 1 : 0;
  // With a single icon the muted state leaves the pictures as they are.
  if (shown >= icons.size()) return;
  for (Handle<Image>& h : images)
    if (Image* image = h.get()) image->sprite = icons[shown];
}

}  // namespace tt
