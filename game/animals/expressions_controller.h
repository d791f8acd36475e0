#pragma once
// The hit animal's face: a picture that fades in, and the red screen flash.
// Its fade-in's end calls FadeOut from data; only after the fade-out and
// `wait` does the end action (the hit event) run.
#include <functional>
#include <vector>

#include "engine/base/handle.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflect/reflect.h"
#include "engine/routine/routine.h"

namespace tt {

class AnimalHitUIAnimation;
class UIFadeAnimation;

class ExpressionsController : public Component {
 public:
  // configured
  float wait = 0.2f;  // seconds of game time from the fade-out to the end action
  Handle<UIFadeAnimation> fadeAnimation;
  std::vector<Handle<GameObject>> expressions;  // entry 0 is shown
  // run-time
  Handle<AnimalHitUIAnimation> uiEffects;
  std::function<void()> OnEnd;

  void ShowExpressions(std::function<void()> onEnd);
  void FadeOut();

  static void Reflect(TypeBuilder<ExpressionsController>& b);

 private:
  Routine WaitAndEnd();
};

}  // namespace tt
