#include "game/ui/button_reach.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/ui_input.h"

namespace tt {

// The same judgement as `press` and the built-in player make. Asked only
// when a key goes down or the app goes away, never on a plain frame.
bool TapWouldReach(const Button& button) {
  Vec2 at;
  std::string why;
  return button.gameObject().activeInHierarchy() && FingerPoint(button, at, why);
}

}  // namespace tt
