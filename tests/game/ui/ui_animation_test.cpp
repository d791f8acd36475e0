/*
 * Exercises the shared run logic of the UI animations through fades, scales, slides and rotations.
 * Animate starts a run, forward or reversed, and takes its first step at once; later steps come
 * with the frames, and a finished run notifies its listeners. Objects are configured while
 * inactive and activated before they animate, since a call on an inactive object starts nothing.
 * Frame counts in the tests therefore include one step more than the frames that were run.
 */
#include "game/ui/ui_animation.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/ui/anim_test_support.h"

namespace tt::testing {

class UIAnimationTest : public AnimTest {
 protected:
  // A fade on its own object, left inactive until `Show` so its fields are
  // configured before its first activation.
  UIFadeAnimation* MakeFade(const char* name = "Panel") {
    GameObject* o = scene().CreateObject(name);
    o->SetActive(false);
    // The member follows the latest fade made, so a test that needs two groups has to keep the
    // first pointer itself.
    group = o->AddComponent<CanvasGroup>();
    auto* fade = o->AddComponent<UIFadeAnimation>();
    fade->canvasGroup = group;
    fade->limits = {0, 1};
    fade->timeLimit = 0.5f;
    fade->curve = Line();
    // Differs from the forward line, so a test can tell which curve a run follows.
    fade->reverseCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    return fade;
  }
  // Does the same for the other animation types. Limits and time are left to the caller, who must
  // also activate the object before animating it.
  template <class T>
  T* Make(const char* name) {
    GameObject* o = scene().CreateObject(name);
    o->SetActive(false);
    auto* a = o->AddComponent<T>();
    a->curve = Line();
    a->reverseCurve = Line();
    return a;
  }
  // Makes a new object on each call, so the counts for forward and reversed ends stay apart.
  CallCounter* Counter() { return scene().CreateObject("Counter")->AddComponent<CallCounter>(); }

  CanvasGroup* group = nullptr;
};

TEST_F(UIAnimationTest, FadeReachesItsEndOnTheFirstStepPastItsTimeAndNotifiesOneFrameLater) {
  UIFadeAnimation* fade = MakeFade();
  CallCounter* ended = Counter();
  CallCounter* reversed = Counter();
  fade->OnEnd.push_back(CountInto(ended));
  fade->OnReversed.push_back(CountInto(reversed));
  fade->gameObject().SetActive(true);

  fade->Animate(false);
  int step = 1, fullAt = 0, endAt = 0;
  while (step < 60 && endAt == 0) {
    // Looked at before the next frame, so fullAt is the step that showed full alpha and endAt can
    // be compared with it directly.
    if (fullAt == 0 && group->alpha >= 1.0f) fullAt = step;
    Frames(1);
    ++step;
    if (ended->calls > 0) endAt = step;
  }
  ASSERT_GT(fullAt, 0);
  // 30 steps of 1/60 s make 0.5 s; the step that passes it shows alpha 1.
  EXPECT_TRUE(fullAt == 30 || fullAt == 31) << fullAt;
  EXPECT_EQ(endAt, fullAt + 1);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(ended->calls, 1);
  EXPECT_EQ(reversed->calls, 0);

  // Reverse: from 1 to 0 along the eased curve, slow at first.
  fade->Animate(true);
  Frames(2);
  const float easedEarly = group->alpha;
  // Three of 30 steps have run, which would put a straight line at 0.9.
  EXPECT_GT(easedEarly, 1.0f - 3.0f / 30.0f);  // slower than the line would go
  Frames(40);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(reversed->calls, 1);
  EXPECT_EQ(ended->calls, 1);
}

TEST_F(UIAnimationTest, UnscaledRunsGoOnAtTimeScaleZeroButDelaysDoNot) {
  auto* unscaled = Make<UIScaleAnimation>("Unscaled");
  auto* scaled = Make<UIScaleAnimation>("Scaled");
  auto* delayed = Make<UIScaleAnimation>("Delayed");
  for (UIScaleAnimation* a : {unscaled, scaled, delayed}) {
    a->limits = {Vec3::Zero(), Vec3::One()};
    a->timeLimit = 1.0f;
    a->gameObject().SetActive(true);
  }
  unscaled->ignoreTimeScale = true;
  // Ignoring the time scale covers the run but not the wait before it, so this one stays in its
  // delay while time is paused.
  delayed->ignoreTimeScale = true;
  delayed->delay = 0.1f;

  Time::SetTimeScale(0);
  Frames(1);
  for (UIScaleAnimation* a : {unscaled, scaled, delayed}) a->Animate(false);
  Frames(9);
  // Ten unscaled fixed steps of 0.02 s.
  EXPECT_NEAR(unscaled->transform().localScale.x, 0.2f, 1e-4f);
  // Its first step wrote the start value, zero, and with no time passing it stays there. The
  // delayed one below has not written anything yet and keeps its default scale of one.
  EXPECT_FLOAT_EQ(scaled->transform().localScale.x, 0.0f);
  EXPECT_TRUE(delayed->transform().localScale == Vec3::One()) << "still waiting, untouched";

  Time::SetTimeScale(1);
  Frames(6);  // 0.1 s of scaled time: the delay ends
  Frames(1);
  EXPECT_GT(delayed->transform().localScale.x, 0.0f);
  EXPECT_LT(delayed->transform().localScale.x, 0.1f);
}

TEST_F(UIAnimationTest, ScaleOvershootsWithItsCurveAndSnapsToItsEndWhenDeactivated) {
  auto* pop = Make<UIScaleAnimation>("Pop");
  pop->limits = {Vec3::Zero(), Vec3::One()};
  pop->timeLimit = 0.5f;
  // Peaks at 1.2 after 60 % of the time, here 0.3 s or 18 steps, then settles at 1. The blend must
  // not clamp the curve's value or the overshoot is lost.
  pop->curve = AnimationCurve(std::vector<Keyframe>{{0, 0, 0, 0}, {0.6f, 1.2f, 0, 0}, {1, 1, 0, 0}});
  pop->gameObject().SetActive(true);
  pop->Animate(false);
  float peak = 0;
  for (int i = 0; i < 40; ++i) {
    peak = std::max(peak, pop->transform().localScale.y);
    Frames(1);
  }
  EXPECT_NEAR(peak, 1.2f, 0.02f);
  EXPECT_NEAR(pop->transform().localScale.y, 1.0f, 1e-4f);

  pop->Animate(true);
  Frames(5);
  EXPECT_LT(pop->transform().localScale.x, 1.0f);
  // Stopped in the middle of a reverse run that was heading for zero, it still takes the forward
  // end value.
  pop->gameObject().SetActive(false);
  EXPECT_TRUE(pop->transform().localScale == Vec3::One());
}

TEST_F(UIAnimationTest, SlideMovesItsRectAndSnapsBackToItsStartWhenDeactivated) {
  auto* slide = Make<UISlideAnimation>("Slide");
  auto* rect = slide->gameObject().AddComponent<RectTransform>();
  slide->limits = {{0, -300, 0}, {0, 200, 0}};
  slide->timeLimit = 0.4f;
  slide->gameObject().SetActive(true);
  slide->Animate(false);
  Frames(30);
  EXPECT_NEAR(rect->anchoredPosition.y, 200.0f, 1e-3f);

  slide->Animate(true);
  // Seven of about 24 steps have run, so the rectangle is between its two ends when it is switched
  // off.
  Frames(6);
  EXPECT_GT(rect->anchoredPosition.y, -300.0f);
  EXPECT_LT(rect->anchoredPosition.y, 200.0f);
  slide->gameObject().SetActive(false);
  // Unlike the scale, a slide that is switched off goes to its start, ready to slide in again.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -300.0f);
}

TEST_F(UIAnimationTest, RotationBlendsAlongTheArcAndReversesToItsStart) {
  auto* spin = Make<UIRotationAnimation>("Spin");
  spin->limits.from = {0, 0, 0};
  spin->limits.to = {0, 0, 90};
  spin->timeLimit = 1.0f;
  spin->gameObject().SetActive(true);
  spin->Animate(false);
  Frames(29);  // half way: 30 steps
  // The angle between the two rotations is compared, not their components, since a rotation can be
  // written as two quaternions of opposite sign.
  EXPECT_NEAR(Quat::Angle(spin->transform().rotation(), Quat::Euler(0, 0, 45)), 0.0f, 0.5f);
  Frames(40);
  EXPECT_NEAR(Quat::Angle(spin->transform().rotation(), Quat::Euler(0, 0, 90)), 0.0f, 0.1f);
  spin->Animate(true);
  Frames(70);
  EXPECT_NEAR(Quat::Angle(spin->transform().rotation(), Quat::Identity()), 0.0f, 0.1f);
}

TEST_F(UIAnimationTest, FadeWithInteractivityBlocksTouchesFromShowingUntilHidden) {
  UIFadeAnimation* fade = MakeFade();
  fade->toggleInteractivity = true;
  fade->gameObject().SetActive(true);

  fade->Animate(false);
  // Both flags drop inside the call, before a frame has run, so no touch gets through at the start
  // of the fade.
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  Frames(40);
  EXPECT_FALSE(group->interactable) << "a forward end changes nothing";
  fade->Animate(true);
  Frames(10);
  EXPECT_FALSE(group->interactable) << "only the end of a reverse run gives them back";
  Frames(30);
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(UIAnimationTest, EndlessRunGrowsItsProgressBySpeed) {
  auto* pulse = Make<UIScaleAnimation>("Pulse");
  pulse->limits = {Vec3::Zero(), Vec3::One()};
  pulse->curve = AnimationCurve::Linear(0, 0, 100, 100);  // shows the progress itself
  pulse->animateForever = true;
  pulse->speed = 2.0f;
  // A run that ends would be over after 6 steps; an endless one takes no notice of this limit.
  pulse->timeLimit = 0.1f;
  CallCounter* ended = Counter();
  pulse->OnEnd.push_back(CountInto(ended));
  pulse->gameObject().SetActive(true);
  pulse->Animate(false);
  Frames(179);  // 180 steps: 3 s
  // Progress is time multiplied by speed, 3 s at 2 per second, and both the curve and the blend
  // let it grow beyond 1.
  EXPECT_NEAR(pulse->transform().localScale.x, 6.0f, 1e-3f);
  EXPECT_EQ(ended->calls, 0);
}

TEST_F(UIAnimationTest, AnimateOnAnInactiveObjectStartsNothingAndEnablePlaysWhenAsked) {
  UIFadeAnimation* fade = MakeFade();
  // Lies between the two limits, so a step in either direction would show.
  group->alpha = 0.5f;
  fade->Animate(false);
  Frames(40);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FALSE(LoggedError());
  EXPECT_FALSE(fade->initialized);

  fade->animateOnEnable = true;
  // Activation alone starts the run here; Animate is not called again.
  fade->gameObject().SetActive(true);
  EXPECT_TRUE(fade->initialized);
  Frames(40);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(UIAnimationTest, ANewRunReplacesTheOneInProgress) {
  UIFadeAnimation* fade = MakeFade();
  CallCounter* ended = Counter();
  fade->OnEnd.push_back(CountInto(ended));
  fade->gameObject().SetActive(true);
  fade->Animate(false);
  Frames(20);
  fade->Animate(false);  // starts again from 0, not from where it was
  // The first run had reached about 0.67, while the first step of a new one gives 1/30, about
  // 0.03.
  EXPECT_LT(group->alpha, 0.1f);
  Frames(40);
  // The replaced run ends without notifying, so the listener hears the second one alone.
  EXPECT_EQ(ended->calls, 1);
}

}  // namespace tt::testing
