/*
 * Checks a full-screen overlay that Flash blends to black, reports through a callback and then
 * blends back to clear, catching touches for the whole time. The durations of the two halves come
 * first in the call, followed by the choice of unscaled time. The tests step the frame loop by
 * hand and count frames against those durations, with time paused, running or interrupted by a
 * second flash. The last one loads the prefab and checks its resting state.
 */
#include "game/ui/fader.h"

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/time.h"

namespace tt::testing {

// Builds a root with the fader and a child image as its overlay. The engine is reset on both sides
// of a test because time scale and scenes are global.
class FaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTypes();
    ResetEngine();
    // The instance is a static that outlives the scene, so it is emptied before a new fader is
    // made.
    Fader::instance.Reset();
    Scene& s = SceneManager::Active();
    GameObject* root = s.CreateObject("Fader");
    GameObject* overlay = s.CreateObject("Overlay", root);
    image = overlay->AddComponent<Image>();
    // Starts off, so a true value seen later comes from the flash.
    image->raycastTarget = false;
    fader = root->AddComponent<Fader>();
    fader->overlayImage = image;
  }
  void TearDown() override { ResetEngine(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(Time::kHeadlessFrame);
  }

  Image* image = nullptr;
  Fader* fader = nullptr;
};

TEST_F(FaderTest, UnscaledFlashRunsWhilePausedAndReachesBlackOnItsThirtiethOrThirtyFirstStep) {
  Time::SetTimeScale(0);
  Frames(1);  // a frame time to step with
  int blackOuts = 0;
  int blackStep = 0;
  Color atBlackOut;
  int step = 1;  // the first step runs inside Flash
  fader->Flash(0.5f, 2.0f, true, true, [&] {
    ++blackOuts;
    blackStep = step;
    atBlackOut = image->color;
  });
  EXPECT_TRUE(image->raycastTarget);
  EXPECT_GT(image->color.a, 0.0f);
  while (blackOuts == 0 && step < 40) {
    // Counted before the frame runs, so a callback inside that frame records the frame's own
    // number.
    ++step;
    Frames(1);
  }
  EXPECT_EQ(blackOuts, 1);
  // The step that reached 0.5 s showed black; the black-out runs on the next.
  EXPECT_TRUE(blackStep == 31 || blackStep == 32) << blackStep;
  EXPECT_EQ(atBlackOut, Color::Black());
  EXPECT_TRUE(image->raycastTarget);

  Frames(60);  // half way out
  EXPECT_GT(image->color.a, 0.0f);
  EXPECT_LT(image->color.a, 1.0f);
  EXPECT_TRUE(image->raycastTarget);
  // The way out takes 2 s, or 120 frames; 60 + 62 passes its end by two.
  Frames(62);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_FALSE(fader->IsFlashing());
  EXPECT_EQ(blackOuts, 1);
}

TEST_F(FaderTest, ScaledFlashStandsStillWhilePaused) {
  Time::SetTimeScale(0);
  Frames(1);
  bool blackOut = false;
  fader->Flash(0.5f, 2.0f, false, true, [&] { blackOut = true; });
  Frames(120);
  EXPECT_FALSE(blackOut);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_TRUE(image->raycastTarget);
  Time::SetTimeScale(1);
  // The black takes 30 frames to reach, and the two extra cover rounding and the callback's later
  // frame.
  Frames(32);
  EXPECT_TRUE(blackOut);
}

TEST_F(FaderTest, CatchesTouchesDuringTheFlashEvenWhenNotInteractable) {
  Frames(1);
  fader->Flash(0.1f, 0.1f, true, false);
  EXPECT_TRUE(image->raycastTarget);
  Frames(20);
  EXPECT_FALSE(fader->IsFlashing());
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_EQ(fader->color, Color::Clear());
}

TEST_F(FaderTest, ANewFlashCancelsTheCurrentOneAndBlendsOnFromItsColour) {
  Frames(1);
  int first = 0, second = 0;
  fader->Flash(0.5f, 2.0f, true, true, [&] { ++first; });
  Frames(10);
  const float reached = image->color.a;
  ASSERT_GT(reached, 0.0f);
  fader->Flash(0.5f, 2.0f, true, true, [&] { ++second; });
  EXPECT_GT(image->color.a, reached);  // no jump back to clear
  Frames(200);
  // The replaced flash was cut off before its black-out, so its callback is dropped and not run
  // early.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(image->raycastTarget);
}

TEST_F(FaderTest, InstanceFindsTheSceneFaderAndForgetsItWithTheScene) {
  EXPECT_EQ(Fader::Instance(), fader);
  // Destroys the scene and the fader in it, so the lookup has to return null and not the old
  // pointer.
  SceneManager::Reset();
  EXPECT_EQ(Fader::Instance(), nullptr);
}

TEST(FaderPrefab, StartsTransparentAndLetsTouchesThrough) {
  RegisterTypes();
  ResetEngine();
  AssetDb::SetRoot(TT_TEST_ASSETS);
  GameObject* copy = Instantiate(AssetDb::Prefab("prefabs/fader.json"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Fader");
  auto* fader = copy->GetComponent<Fader>();
  ASSERT_NE(fader, nullptr);
  Image* overlay = fader->overlayImage.get();
  ASSERT_NE(overlay, nullptr);
  // The reference stored in the prefab must resolve to the child of this copy.
  EXPECT_EQ(&overlay->gameObject(), copy->Find("Overlay"));
  EXPECT_EQ(overlay->color.a, 0.0f);
  EXPECT_FALSE(overlay->raycastTarget);
  EXPECT_EQ(fader->color, Color::Clear());
  ResetEngine();
}

}  // namespace tt::testing
