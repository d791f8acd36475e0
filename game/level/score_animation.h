#pragma once
// The pop-up that shows the points of a trunk hit: "+1", "fever!+3",
// "2X Hit!+2" or the bonus-level coins. Its motion is its template's own
// animations (played when it shows); it goes back to its pool after
// `lifetime` seconds.
#include <string>

#include "engine/reflect/reflect.h"
#include "engine/ui/text.h"
#include "game/framework/pool.h"

namespace tt {

class ScoreAnimation : public Component {
 public:
  // configured
  Handle<Text> counterText;
  float lifetime = 0.6f;  // seconds before it returns to its pool
  // run-time: what the last Animate asked for
  int value = 0;
  bool fever = false;
  bool doubleDamage = false;
  bool bonusLevelReward = false;
  long shownOnFrame = -1;

  void Animate(int count, bool fever, bool doubleDamage, bool bonusLevelReward);
  // Returns the pop-up to its pool.
  void Hide();

  // The first matching rule wins: bonus reward, fever, double damage, plain.
  static std::string HitText(int count, bool fever, bool doubleDamage, bool bonusLevelReward);

  static void Reflect(TypeBuilder<ScoreAnimation>& b);

 private:
  // A hit that breaks a trunk scores twice in one frame: the second pop-up
  // adds its points to the first instead of covering it.
  bool MergedIntoSibling(int count);
  void HideSiblings();
};

// The score pop-ups of Stats; ready as soon as it is created.
class ScoreAnimationPool : public Pool<ScoreAnimation> {
 public:
  static void Reflect(TypeBuilder<ScoreAnimationPool>& b);

 protected:
  void Awake() override { Init(); }
};

}  // namespace tt
