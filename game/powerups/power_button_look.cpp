/*
 * Works out one tint a frame from the button and its power-up and writes it to the listed
 * graphics, so no event is needed when either state changes. The count label is written
 * separately, when a count update arrives.
 */
#include "game/powerups/power_button_look.h"

#include "engine/reflect/builder.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/framework/event_payloads.h"
#include "game/powerups/powerup.h"

namespace tt {

void PowerButtonLook::LateUpdate() {
  const Button* b = button.get();
  const Powerup* p = power.get();
  Color tint = Color::White();
  // A missing button counts as disabled. A button that cannot be pressed is greyed only if its
  // power-up is not running: at 0 charges it stays in full colour until the run ends, then turns
  // grey.
  if (b == nullptr || (!b->IsInteractable() && !(p != nullptr && p->Active()))) {
    tint = disabledTint;
  } else if (b->IsPressed()) {
    tint = pressedTint;
  }
  for (const Handle<Graphic>& h : graphics)
    if (Graphic* g = h.get()) g->tint = tint;
}

void PowerButtonLook::ShowCount(const Payload& data) {
  // Only a changed count rebuilds the label.
  if (Text* t = countText.get()) {
    const std::string count = std::to_string(data[events::CountUpdate::count]);
    if (t->text != count) t->SetText(count);
  }
}

void PowerButtonLook::Reflect(TypeBuilder<PowerButtonLook>& b) {
  b.Name("PowerButtonLook")
      .Field("button", &PowerButtonLook::button)
      .Field("graphics", &PowerButtonLook::graphics)
      .Field("power", &PowerButtonLook::power)
      .Field("disabledTint", &PowerButtonLook::disabledTint)
      .Field("pressedTint", &PowerButtonLook::pressedTint)
      .Field("countText", &PowerButtonLook::countText)
      .Method("ShowCount", &PowerButtonLook::ShowCount);
}

}  // namespace tt
