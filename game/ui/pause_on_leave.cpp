/*
 * Listens for the application's pause and focus changes from Awake to OnDestroy, and turns each
 * loss into a click on the pause button.
 */
#include "game/ui/pause_on_leave.h"

#include "engine/reflect/builder.h"
#include "engine/core/application.h"
#include "engine/ui/button.h"
#include "game/ui/button_reach.h"

namespace tt {

void PauseOnLeave::Awake() {
  // The notifications belong to the program and may outlive this component.
  Handle<PauseOnLeave> self(this);
  // The lambdas hold a handle, not a bare this, so a late notification finds null and does
  // nothing.
  pauseToken_ = Application::AddPauseListener([self](bool paused) {
    if (PauseOnLeave* me = self.get(); me != nullptr && paused) me->OnLeave();
  });
  focusToken_ = Application::AddFocusListener([self](bool focused) {
    if (PauseOnLeave* me = self.get(); me != nullptr && !focused) me->OnLeave();
  });
}

void PauseOnLeave::OnDestroy() {
  if (pauseToken_ != 0) Application::RemovePauseListener(pauseToken_);
  if (focusToken_ != 0) Application::RemoveFocusListener(focusToken_);
  pauseToken_ = focusToken_ = 0;
}

void PauseOnLeave::OnLeave() {
  if (!isActiveAndEnabled()) return;
  // Leaving can raise both notifications. The reach test is made anew for each, so the second
  // clicks only if the button can still be tapped.
  if (Button* button = pauseButton.get(); button != nullptr && TapWouldReach(*button)) button->Click();
}

void PauseOnLeave::Reflect(TypeBuilder<PauseOnLeave>& b) {
  b.Name("PauseOnLeave");
  b.Field("pauseButton", &PauseOnLeave::pauseButton).Method("OnLeave", &PauseOnLeave::OnLeave);
}

}  // namespace tt
