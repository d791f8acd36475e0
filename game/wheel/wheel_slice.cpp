#include "game/wheel/wheel_slice.h"

#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/ui/image.h"
#include "game/wheel/wheel_reward.h"
#include "game/wheel/wheel_reward_ui_holder.h"

namespace tt {

namespace {
// Exactly equal: the approximate colour comparison would take a palette
// colour a hair off the slice's own for the same one.
bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

void WheelSlice::Init(const std::vector<Color>& sliceColors) {
  if (initialized) return;
  initialized = true;
  if (const Image* g = graphic.get()) defaultColor = g->color;
  selectedColor = Color::Grey();
  // With two alternating slice colours each slice writes in the other one.
  for (const Color& c : sliceColors)
    if (!Same(c, defaultColor)) {
      textColor = c;
      break;
    }
}

void WheelSlice::SetupReward(WheelReward* reward) {
  if (!uiHolder) uiHolder = Handle<WheelRewardUIHolder>(GetComponentInChildren<WheelRewardUIHolder>(true));
  reward_ = reward;
  if (reward != nullptr) reward->Init(uiHolder.get(), textColor);
}

void WheelSlice::SelectionChanged(bool state) {
  StopRoutine(highlight_);
  highlight_ = state ? StartRoutine(Highlight(defaultColor, selectedColor))
                     : StartRoutine(Highlight(selectedColor, defaultColor));
}

Routine WheelSlice::Highlight(Color from, Color to) {
  float elapsed = 0.0f;
  while (true) {
    Image* g = graphic.get();
    if (g == nullptr) co_return;
    elapsed += Time::UnscaledDeltaTime();
    g->color = Color::Lerp(from, to, elapsed / kHighlightSeconds);
    if (elapsed > kHighlightSeconds) co_return;
    co_await NextFrame();
  }
}

void WheelSlice::Reflect(TypeBuilder<WheelSlice>& b) {
  b.Name("WheelSlice");
  b.Field("graphic", &WheelSlice::graphic).Field("uiHolder", &WheelSlice::uiHolder);
}

}  // namespace tt
