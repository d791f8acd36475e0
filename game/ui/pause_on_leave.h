#pragma once
// Leaving the game mid-run pauses it: the window losing focus or being
// minimised, the tab hidden, the phone switching apps or turned to
// landscape. It presses the pause button as a finger would, so it acts only
// where the player could have paused (in play, nothing over the button);
// coming back shows the pause screen and play waits for RESUME.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Button;

class PauseOnLeave : public Component {
 public:
  // configured
  Handle<Button> pauseButton;

  // The app went away (focus lost, hidden, in the background).
  void OnLeave();

  static void Reflect(TypeBuilder<PauseOnLeave>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int pauseToken_ = 0;
  int focusToken_ = 0;
};

}  // namespace tt
