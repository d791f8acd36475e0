/*
 * Flies a UI element to its target with one timed run shared by both axes. Animate records the
 * start position and launches Move, which writes a position on each step, reports the ratio and
 * finally calls OnEnd.
 */
#include "game/ui/transfom_angular_movement.h"

#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/routine/timed_run.h"
#include "engine/ui/rect_transform.h"

namespace tt {

void TransfomAngularMovement::Animate(std::function<void(float)> OnUpdate, std::function<void()> OnEnd) {
  // Every flight starts from wherever the element stands now.
  initialized = true;
  if (rect.get() == nullptr) rect = Handle<RectTransform>(GetComponent<RectTransform>());
  if (RectTransform* r = rect.get()) limits.from = r->anchoredPosition3D();
  limits.to.z = 0;
  // An inactive element starts no flight, and then neither OnUpdate nor OnEnd is called.
  if (!isActiveAndEnabled()) return;
  StartRoutine(Move(std::move(OnUpdate), std::move(OnEnd)));
}

Routine TransfomAngularMovement::Move(std::function<void(float)> OnUpdate, std::function<void()> OnEnd) {
  const float x0 = limits.from.x;
  for (TimedRun run(timeLimit); run.Step();) {
    const float r = run.Ratio();
    // Unclamped, so a curve value above 1 passes the target: from x 100 to 300, 0.5 gives 200 and
    // 1.1 gives 320.
    float x = Mathf::LerpUnclamped(x0, limits.to.x, horizontalCurve.Evaluate(r));
    float y = Mathf::LerpUnclamped(limits.from.y, limits.to.y, verticalCurve.Evaluate(r));
    if (RectTransform* target = rect.get()) target->SetAnchoredPosition3D({x, y, 0});
    if (OnUpdate) OnUpdate(r);
    co_await NextFrame();
  }
  // Runs a frame after the last position was written, because the loop waits before Step reports
  // the end.
  if (OnEnd) OnEnd();
}

void TransfomAngularMovement::Reflect(TypeBuilder<TransfomAngularMovement>& b) {
  b.Name("TransfomAngularMovement");
  b.Field("timeLimit", &TransfomAngularMovement::timeLimit)
      .Field("verticalCurve", &TransfomAngularMovement::verticalCurve)
      .Field("horizontalCurve", &TransfomAngularMovement::horizontalCurve)
      .Field("limits", &TransfomAngularMovement::limits)
      .Field("swayUnits", &TransfomAngularMovement::swayUnits);
}

}  // namespace tt
