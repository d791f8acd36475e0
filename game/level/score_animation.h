#pragma once
// The pop-up that shows the points of a trunk hit. For now it only shows
// itself for a moment and remembers what it was asked to show; the HUD gives
// it its look.
#include "engine/reflect/builder.h"
#include "game/framework/pool.h"

namespace tt {

class ScoreAnimation : public Component {
 public:
  // configured: seconds the pop-up stays before it returns to its pool
  float lifetime = 0.6f;
  // run-time: what the last Animate asked for
  int value = 0;
  bool fever = false;
  bool doubleDamage = false;
  bool bonusLevelReward = false;

  void Animate(int value, bool fever, bool doubleDamage, bool bonusLevelReward);
  // Returns the pop-up to its pool.
  void Hide();

  static void Reflect(TypeBuilder<ScoreAnimation>& b);
};

// The score pop-ups of Stats; ready as soon as it is created.
class ScoreAnimationPool : public Pool<ScoreAnimation> {
 public:
  static void Reflect(TypeBuilder<ScoreAnimationPool>& b) {
    b.Name("ScoreAnimationPool");
    ReflectPool(b);
  }

 protected:
  void Awake() override { Init(); }
};

}  // namespace tt
