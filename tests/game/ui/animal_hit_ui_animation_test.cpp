/*
 * Runs a hit overlay through its two toggles. The red flash is a fade on a canvas group between
 * alpha 0 and 0.6, while the counter is an object switched on and off at once, with no frame in
 * between.
 */
#include "game/ui/animal_hit_ui_animation.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "game/ui/ui_animation.h"
#include "tests/game/ui/anim_test_support.h"

namespace tt::testing {

TEST_F(AnimTest, RedFlashShowsWithTheExpressionAndFadesOutStayingActive) {
  GameObject* flashObject = scene().CreateObject("RedFlash");
  flashObject->SetActive(false);
  auto* group = flashObject->AddComponent<CanvasGroup>();
  group->alpha = 0;
  auto* fade = flashObject->AddComponent<UIFadeAnimation>();
  fade->canvasGroup = group;
  fade->limits = {0, 0.6f};
  fade->timeLimit = 0.2f;
  fade->curve = Line();
  fade->reverseCurve = Line();
  GameObject* counter = scene().CreateObject("Counter");
  counter->SetActive(false);
  auto* hit = scene().CreateObject("AnimalHit")->AddComponent<AnimalHitUIAnimation>();
  hit->redHitEffect = fade;
  hit->counterAnimation = counter;

  hit->ToggleRedHitEffect(true);
  EXPECT_TRUE(flashObject->activeSelf());
  // The fade lasts 0.2 s, which is 12 steps of 1/60 s, so 20 frames take it past its end in either
  // direction.
  Frames(20);
  EXPECT_FLOAT_EQ(group->alpha, 0.6f);

  hit->ToggleRedHitEffect(false);
  Frames(20);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_TRUE(flashObject->activeSelf());

  hit->ToggleCounterAnimation(true);
  EXPECT_TRUE(counter->activeSelf());
  hit->ToggleCounterAnimation(false);
  EXPECT_FALSE(counter->activeSelf());
}

}  // namespace tt::testing
