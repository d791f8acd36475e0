// The small HUD widgets: the counting label's pulse and the shine timer.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/custom_text.h"
#include "game/ui/notch_fix.h"
#include "game/ui/shine_animation_time_helper.h"
#include "game/ui/ui_animation.h"
#include "tests/game/ui/anim_test_support.h"

namespace tt::testing {

TEST_F(AnimTest, ACountPulsesOnlyWhileItsLabelIsOnScreen) {
  GameObject* holder = scene().CreateObject("Holder");
  GameObject* o = scene().CreateObject("Count", holder);
  auto* pulse = o->AddComponent<UIScaleAnimation>();
  // The pulse runs from one and a half times the size back to 1 in half a second, so a scale above
  // 1 means it is running.
  pulse->limits = {{1.5f, 1.5f, 1.5f}, {1, 1, 1}};
  pulse->timeLimit = 0.5f;
  pulse->curve = pulse->reverseCurve = Line();
  auto* label = o->AddComponent<IntText>();
  Frames(1);
  EXPECT_EQ(label->animation.get(), pulse);  // taken from its own object

  // While the holder is off, the text must still change but no pulse may start or be saved up; the
  // scale of exactly 1 after showing it again proves that.
  holder->SetActive(false);
  label->UpdateText(Payload{Box(7)});
  EXPECT_EQ(label->text, "7");
  holder->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(o->transform().localScale.x, 1.0f);

  label->UpdateText(Payload{Box(12)});
  EXPECT_EQ(label->text, "12");
  // Three frames are about a tenth of the half second, so the scale is still near 1.45.
  Frames(3);
  EXPECT_GT(o->transform().localScale.x, 1.2f);
}

TEST_F(AnimTest, TheShineFiresEveryDelayOfGameTimeCountedFromEachShowing) {
  GameObject* o = scene().CreateObject("Shine");
  auto* animator = o->AddComponent<Animator>();
  auto* shine = o->AddComponent<ShineAnimationTimeHelper>();
  shine->delay = 3.0f;
  shine->animator = animator;
  int shines = 0;
  float last = shine->timeStamp;
  // The changing stamp marks each shine. Seven seconds at 60 frames a second hold two full delays
  // of 3 s; a third would come at 9 s.
  for (int i = 0; i < 60 * 7; ++i) {
    Frames(1);
    if (shine->timeStamp != last) ++shines;
    last = shine->timeStamp;
  }
  EXPECT_EQ(shines, 2);  // at 3 s and 6 s

  // Hidden and shown again, it counts afresh; paused, it waits.
  shine->ToggleEffect(false);
  shine->ToggleEffect(true);
  const float shown = shine->timeStamp;
  Time::SetTimeScale(0);
  // Four seconds of frames exceed the delay, but at time scale 0 no game time passes.
  Frames(60 * 4);
  EXPECT_EQ(shine->timeStamp, shown);
  Time::SetTimeScale(1);
  Frames(60 * 3 + 2);
  EXPECT_NE(shine->timeStamp, shown);
}

TEST_F(AnimTest, TheSafeAreaBecomesThePanelsAnchorsOnce) {
  Screen::Set(1080, 2340);
  Screen::SetSafeArea(Rect{0, 102, 1080, 2106});
  Log::SetDeveloper(true);  // a developer's line only
  GameObject* o = scene().CreateObject("Safe");
  auto* panel = o->AddComponent<RectTransform>();
  // No frame is run before the checks, so the fix applies the area as it is added; screen and safe
  // area must be set before this. The top anchor is 102 + 2106 = 2208 of 2340.
  auto* fix = o->AddComponent<NotchFix>();
  EXPECT_FLOAT_EQ(panel->anchorMin.y, 102.0f / 2340.0f);
  EXPECT_FLOAT_EQ(panel->anchorMax.y, 2208.0f / 2340.0f);
  EXPECT_FLOAT_EQ(panel->anchorMax.x, 1.0f);
  EXPECT_TRUE(Log::Recent().back().find("New safe area applied to Safe: x=0, y=102, w=1080, h=2106 on full "
                                        "extents w=1080, h=2340") != std::string::npos)
      << Log::Recent().back();

  // The same area again changes and logs nothing.
  Log::ClearRecent();
  // Changed by hand so that a second application would show: it would put 102/2340 back.
  panel->anchorMin = {0, 0};
  fix->ApplySafeArea(Rect{0, 102, 1080, 2106}, 1080, 2340);
  EXPECT_FLOAT_EQ(panel->anchorMin.y, 0.0f);
  EXPECT_TRUE(Log::Recent().empty());
  // Developer mode, safe area and screen size are static state, put back here for the tests that
  // follow.
  Log::SetDeveloper(false);
  Screen::SetSafeArea(Rect{});
  Screen::Set(540, 960);
}

}  // namespace tt::testing
