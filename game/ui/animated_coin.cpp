/*
 * Moves one coin through two phases: it grows while popping out from the origin to a random point,
 * then shrinks away on a flight run by its mover. The burst calls Animate first and
 * AnimateAngularMovement later, and both spread their work over the following frames. On landing
 * the coin hides, pays its worth to the burst and raises its event.
 */
#include "game/ui/animated_coin.h"

#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/routine/timed_run.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/game_event.h"
#include "game/ui/coins_animation.h"
#include "game/ui/transfom_angular_movement.h"

namespace tt {

void AnimatedCoin::Animate() {
  gameObject().SetActive(true);
  if (rect.get() == nullptr) rect = Handle<RectTransform>(GetComponent<RectTransform>());
  // Reactivating a coin that was already out stops its last run with it.
  StopAllRoutines();
  if (isActiveAndEnabled()) StartRoutine(PopOut());
}

Routine AnimatedCoin::PopOut() {
  RectTransform* r = rect.get();
  if (r == nullptr) co_return;
  r->SetAnchoredPosition3D(Vec3::Zero());
  const Vec3 from = Vec3::Zero();
  // The point lies anywhere inside the sphere, depth included, so a coin may stop close to the
  // centre or up to 75 units out.
  const Vec3 target = from + Random::insideUnitSphere() * kPopOutRadius;
  for (TimedRun run(kPopOutTime); run.Step();) {
    const float ratio = run.Ratio();
    // The scale follows time directly and only the position follows the curve: halfway through,
    // the coin is at half size wherever the curve has put it.
    transform().localScale = Vec3{ratio, ratio, ratio};
    // Resolved again on each step, since the rect can be destroyed while the routine is suspended.
    if (RectTransform* live = rect.get())
      live->SetAnchoredPosition3D(Vec3::LerpUnclamped(from, target, initialCurve.Evaluate(ratio)));
    co_await NextFrame();
  }
}

void AnimatedCoin::AnimateAngularMovement() {
  if (angularMovement.get() == nullptr)
    angularMovement = Handle<TransfomAngularMovement>(GetComponent<TransfomAngularMovement>());
  TransfomAngularMovement* mover = angularMovement.get();
  if (mover == nullptr) return;
  // The callbacks run on later frames, so they hold a handle and do nothing once the coin is gone.
  Handle<AnimatedCoin> self(this);
  mover->Animate(
      [self](float ratio) {
        if (AnimatedCoin* c = self.get()) c->transform().localScale = Vec3::One() * (1.0f - ratio);
      },
      [self]() {
        AnimatedCoin* c = self.get();
        if (c == nullptr) return;
        c->gameObject().SetActive(false);
        // Paid before the event is raised, so listeners already see the lowered in-flight count;
        // zeroing worth afterwards keeps the share from being paid twice.
        if (CoinsAnimation* from = c->burst.get()) from->Landed(c->worth);
        c->worth = 0;
        Raise(c->landedEvent);
      });
}

void AnimatedCoin::Reflect(TypeBuilder<AnimatedCoin>& b) {
  b.Name("AnimatedCoin");
  b.Field("initialCurve", &AnimatedCoin::initialCurve)
      .Field("angularMovement", &AnimatedCoin::angularMovement)
      .Field("rect", &AnimatedCoin::rect)
      .Field("landedEvent", &AnimatedCoin::landedEvent)
      .Method("Animate", &AnimatedCoin::Animate)
      .Method("AnimateAngularMovement", &AnimatedCoin::AnimateAngularMovement);
}

}  // namespace tt
