/*
 * Shows the points of a hit as a short-lived text pop-up. Animate is the way in: it stores the
 * request, then either hands the points to a matching pop-up shown in this same frame, or hides
 * older ones, shows itself and schedules Hide. Pop-ups find each other as children of one parent,
 * and shownOnFrame separates this frame's from earlier ones.
 */
#include "game/level/score_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

std::string ScoreAnimation::HitText(int count, bool inFever, bool doubled, bool bonusReward) {
  const std::string n = std::to_string(count);
  if (bonusReward) return "<color=orange>+</color>+" + n + "<sprite=0> BONUS!";
  if (inFever) return "<color=orange>fever!</color>+" + n;
  if (doubled) return "<color=orange>2X Hit!</color>+" + n;
  return "+" + n;
}

bool ScoreAnimation::MergedIntoSibling(int count) {
  const Transform* parent = transform().parent();
  if (parent == nullptr) return false;
  for (size_t i = 0; i < parent->childCount(); ++i) {
    ScoreAnimation* other = parent->GetChild(i)->GetComponent<ScoreAnimation>();
    if (other == nullptr || other == this || !other->gameObject().activeSelf()) continue;
    // One label has one prefix, so only a pop-up of the same kind from this very frame takes the
    // points: two fever hits of 3 read "fever!+6".
    if (other->shownOnFrame != Time::FrameCount() || other->fever != fever || other->doubleDamage != doubleDamage ||
        other->bonusLevelReward != bonusLevelReward)
      continue;
    other->value += count;
    if (Text* label = other->counterText.get())
      label->SetText(HitText(other->value, other->fever, other->doubleDamage, other->bonusLevelReward));
    return true;
  }
  return false;
}

void ScoreAnimation::HideSiblings() {
  const Transform* parent = transform().parent();
  if (parent == nullptr) return;
  for (size_t i = 0; i < parent->childCount(); ++i) {
    ScoreAnimation* other = parent->GetChild(i)->GetComponent<ScoreAnimation>();
    if (other == nullptr || other == this || !other->gameObject().activeSelf()) continue;
    // A pop-up of another kind shown in this frame could not be merged with, so it stays beside
    // the new one.
    if (other->shownOnFrame == Time::FrameCount()) continue;
    other->CancelInvoke("Hide");
    other->Hide();
  }
}

void ScoreAnimation::Animate(int count, bool inFever, bool doubled, bool bonusReward) {
  value = count;
  fever = inFever;
  doubleDamage = doubled;
  bonusLevelReward = bonusReward;
  // The fields above must be set first, because the search compares them with each sibling's.
  // After a merge this pop-up is not activated and starts no timer.
  if (MergedIntoSibling(count)) return;
  // Throws at the cooldown's pace come faster than a pop-up's rise: the
  // newest hit's number takes the place of one still rising from an earlier
  // frame instead of being drawn over it.
  HideSiblings();
  shownOnFrame = Time::FrameCount();
  if (Text* label = counterText.get()) label->SetText(HitText(count, inFever, doubled, bonusReward));
  // Off first, so a pop-up still showing restarts its motion.
  gameObject().SetActive(false);
  gameObject().SetActive(true);
  // A pop-up reused while showing still has its old timer: shown at 0 s and again at 0.4 s, it
  // would vanish at 0.6 s instead of 1.0 s.
  CancelInvoke("Hide");
  Invoke("Hide", lifetime);
}

void ScoreAnimation::Hide() { gameObject().SetActive(false); }

void ScoreAnimation::Reflect(TypeBuilder<ScoreAnimation>& b) {
  b.Name("ScoreAnimation");
  b.Field("counterText", &ScoreAnimation::counterText)
      .Field("lifetime", &ScoreAnimation::lifetime)
      .Field("value", &ScoreAnimation::value)
      .Field("fever", &ScoreAnimation::fever)
      .Field("doubleDamage", &ScoreAnimation::doubleDamage)
      .Field("bonusLevelReward", &ScoreAnimation::bonusLevelReward)
      .Method("Hide", &ScoreAnimation::Hide);
}

void ScoreAnimationPool::Reflect(TypeBuilder<ScoreAnimationPool>& b) {
  b.Name("ScoreAnimationPool");
  ReflectPool(b);
}

}  // namespace tt
