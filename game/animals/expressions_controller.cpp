/*
 * Shows the hit face and the red screen effect, then fades both and runs a stored action.
 * ShowExpressions has to come before FadeOut, since it stores the action that FadeOut's routine
 * calls.
 */
#include "game/animals/expressions_controller.h"

#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/builder.h"
#include "game/ui/animal_hit_ui_animation.h"
#include "game/ui/ui_animation.h"

namespace tt {

void ExpressionsController::ShowExpressions(std::function<void()> onEnd) {
  // Searched for in the active scene on first use and kept; an empty handle is searched for again
  // at the next hit.
  if (!uiEffects)
    uiEffects = Handle<AnimalHitUIAnimation>(SceneManager::Active().FindObjectOfType<AnimalHitUIAnimation>());
  if (!expressions.empty())
    if (GameObject* shown = expressions.front().get()) shown->SetActive(true);
  if (UIFadeAnimation* fade = fadeAnimation.get()) fade->Animate(false);
  if (AnimalHitUIAnimation* effects = uiEffects.get()) effects->ToggleRedHitEffect(true);
  OnEnd = std::move(onEnd);
}

void ExpressionsController::FadeOut() {
  if (AnimalHitUIAnimation* effects = uiEffects.get()) effects->ToggleRedHitEffect(false);
  if (UIFadeAnimation* fade = fadeAnimation.get()) fade->Animate(true);
  StartRoutine(WaitAndEnd());
}

Routine ExpressionsController::WaitAndEnd() {
  co_await Seconds(wait);
  // Read after the wait, not when FadeOut starts, so a ShowExpressions call in between replaces
  // the action that runs.
  if (OnEnd) OnEnd();
}

void ExpressionsController::Reflect(TypeBuilder<ExpressionsController>& b) {
  b.Name("ExpressionsController");
  b.Field("wait", &ExpressionsController::wait)
      .Field("fadeAnimation", &ExpressionsController::fadeAnimation)
      .Field("expressions", &ExpressionsController::expressions)
      .Method("FadeOut", &ExpressionsController::FadeOut);
}

}  // namespace tt
