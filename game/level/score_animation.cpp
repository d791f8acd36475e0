#include "game/level/score_animation.h"

#include "engine/core/game_object.h"

namespace tt {

void ScoreAnimation::Animate(int shown, bool inFever, bool doubled, bool bonusReward) {
  value = shown;
  fever = inFever;
  doubleDamage = doubled;
  bonusLevelReward = bonusReward;
  gameObject().SetActive(true);
  CancelInvoke("Hide");
  Invoke("Hide", lifetime);
}

void ScoreAnimation::Hide() { gameObject().SetActive(false); }

void ScoreAnimation::Reflect(TypeBuilder<ScoreAnimation>& b) {
  b.Name("ScoreAnimation");
  b.Field("lifetime", &ScoreAnimation::lifetime)
      .Field("value", &ScoreAnimation::value)
      .Field("fever", &ScoreAnimation::fever)
      .Field("doubleDamage", &ScoreAnimation::doubleDamage)
      .Field("bonusLevelReward", &ScoreAnimation::bonusLevelReward)
      .Method("Hide", &ScoreAnimation::Hide);
}

}  // namespace tt
