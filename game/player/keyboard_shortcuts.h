#pragma once
// The desktop's keys, each doing what a finger could do on the screen now:
//   Space   throws, while play takes taps (the pause button is reachable)
//   Esc, P  pause, or RESUME on the pause screen (in a developer run P is
//           the developer freeze instead, and only Esc pauses)
//   Enter   presses the screen's main button: the first of `mainButtons`
//           a tap at its centre would reach (PLAY, RESUME, PLAY NEXT ...)
// The window's own keys (F11, Ctrl+Q) belong to the desktop loop.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Button;
class InputController;

class KeyboardShortcuts : public Component {
 public:
  // configured
  Handle<InputController> input;
  Handle<Button> pauseButton;
  Handle<Button> resumeButton;
  std::vector<Handle<Button>> mainButtons;  // most urgent first

  static void Reflect(TypeBuilder<KeyboardShortcuts>& b);

 protected:
  void Update() override;

 private:
  void Throw();
  void TogglePause();
  void PressMainButton();
};

}  // namespace tt
