#pragma once
// One coin of the burst: pops out of the chest's place on screen, then flies
// to the coin counter shrinking to nothing.
#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"

namespace tt {

class CoinsAnimation;
class GameEvent;
class RectTransform;
class TransfomAngularMovement;

class AnimatedCoin : public Component {
 public:
  static constexpr float kPopOutTime = 1.0f;
  static constexpr float kPopOutRadius = 75.0f;

  // configured
  AnimationCurve initialCurve;  // the pop-out path over its second
  // Both taken from the coin's own object when not set.
  Handle<TransfomAngularMovement> angularMovement;
  Handle<RectTransform> rect;
  // Raised as the coin reaches the counter, so the counter can answer the
  // coins arriving rather than only the balance changing before they fly.
  GameEvent* landedEvent = nullptr;
  // run-time: the burst that made it, and the coins of the wallet it
  // carries, paid to that burst as it lands.
  Handle<CoinsAnimation> burst;
  int worth = 0;

  void Animate();
  void AnimateAngularMovement();

  static void Reflect(TypeBuilder<AnimatedCoin>& b);

 private:
  Routine PopOut();
};

}  // namespace tt
