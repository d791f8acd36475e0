/*
 * Slides a UI rect from a start point shifted sideways to a fixed end point, with a separate curve
 * for each axis. Animate initialises on first use and starts Move, which swaps the side and then
 * writes the anchored position once a frame until the run ends. The side is kept on the component
 * between runs, so successive runs alternate.
 */
#include "game/ui/angular_movement_animation.h"

#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/routine/timed_run.h"
#include "engine/ui/rect_transform.h"

namespace tt {

void AngularMovementAnimation::Init(int newFlipper) {
  flipper = newFlipper;
  initialized = true;
  rectTransform = Handle<RectTransform>(GetComponent<RectTransform>());
}

void AngularMovementAnimation::Animate() {
  if (!initialized) Init(1);
  if (!isActiveAndEnabled()) return;
  StartRoutine(Move());
}

Routine AngularMovementAnimation::Move() {
  flipper = -flipper;
  // With flipper at 1 and swayUnits at 20, the first run negates it to -1 and starts at from.x -
  // 20; the next starts at from.x + 20.
  const float x0 = limits.from.x + swayUnits * static_cast<float>(flipper);
  for (TimedRun run(timeLimit); run.Step();) {
    const float r = run.Ratio();
    // Unclamped, so a curve that leaves 0..1 carries the rect past its end points.
    float x = Mathf::LerpUnclamped(x0, limits.to.x, horizontalCurve.Evaluate(r));
    float y = Mathf::LerpUnclamped(limits.from.y, limits.to.y, verticalCurve.Evaluate(r));
    if (RectTransform* rect = rectTransform.get()) rect->SetAnchoredPosition3D({x, y, 0});
    co_await NextFrame();
  }
}

void AngularMovementAnimation::Reflect(TypeBuilder<AngularMovementAnimation>& b) {
  b.Name("AngularMovementAnimation");
  b.Field("swayUnits", &AngularMovementAnimation::swayUnits)
      .Field("timeLimit", &AngularMovementAnimation::timeLimit)
      .Field("verticalCurve", &AngularMovementAnimation::verticalCurve)
      .Field("horizontalCurve", &AngularMovementAnimation::horizontalCurve)
      .Field("limits", &AngularMovementAnimation::limits)
      .Method("Init", &AngularMovementAnimation::Init)
      .Method("Animate", &AngularMovementAnimation::Animate);
}

}  // namespace tt
