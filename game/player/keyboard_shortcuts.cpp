/*
 * Polls the keys each frame and turns them into the tap event or button clicks that a touch would
 * cause. Each action asks Reachable about the button concerned, so what a key may do follows from
 * the screen and no separate play state is kept here. A missing handle makes its action do
 * nothing.
 */
#include "game/player/keyboard_shortcuts.h"

#include "engine/reflect/builder.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/devtools/developer_mode.h"
#include "game/framework/game_event.h"
#include "game/player/input_controller.h"
#include "game/ui/button_reach.h"

namespace tt {

namespace {
bool Reachable(const Handle<Button>& h) {
  const Button* b = h.get();
  return b != nullptr && TapWouldReach(*b);
}
}  // namespace

void KeyboardShortcuts::Update() {
  if (Input::GetKeyDown("Space")) Throw();
  if (Input::GetKeyDown("Escape") || (Input::GetKeyDown("P") && !DeveloperMode::Enabled())) TogglePause();
  if (Input::GetKeyDown("Enter")) PressMainButton();
}

// The tap the input controller raises for a finger on the play field, from
// the middle of the screen.
void KeyboardShortcuts::Throw() {
  InputController* in = input.get();
  if (in == nullptr || in->freeze || !Reachable(pauseButton)) return;
  in->left = false;
  Raise(in->tapEvent, Payload{Box(in->Side())});
}

void KeyboardShortcuts::TogglePause() {
  // Resume is tried first, so if both buttons can be reached the key resumes.
  if (Reachable(resumeButton)) {
    resumeButton->Click();
  } else if (Reachable(pauseButton)) {
    pauseButton->Click();
  }
}

void KeyboardShortcuts::PressMainButton() {
  for (const Handle<Button>& h : mainButtons)
    if (Reachable(h)) {
      h->Click();
      // Stops after one click, since that click may make a later button reachable.
      return;
    }
}

void KeyboardShortcuts::Reflect(TypeBuilder<KeyboardShortcuts>& b) {
  b.Name("KeyboardShortcuts");
  b.Field("input", &KeyboardShortcuts::input)
      .Field("pauseButton", &KeyboardShortcuts::pauseButton)
      .Field("resumeButton", &KeyboardShortcuts::resumeButton)
      .Field("mainButtons", &KeyboardShortcuts::mainButtons);
}

}  // namespace tt
