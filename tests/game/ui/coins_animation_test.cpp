/*
 * Follows a burst of pooled coins from the pop-out to the flight that ends at the counter, where
 * each coin hides itself. The fixture builds an inactive coin template and a burst that fills its
 * pool from it; the tests then count frames to check how many coins show, when they leave and
 * where they end. The last test covers a separate mover that sways sideways.
 */
#include "game/ui/coins_animation.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/ui/anim_test_support.h"

namespace tt::testing {

class CoinsAnimationTest : public AnimTest {
 protected:
  static constexpr float kFlight = 0.8f;
  const Vec3 kCounter{300, 800, 0};

  void SetUp() override {
    AnimTest::SetUp();
    GameObject* t = scene().CreateObject("CoinTemplate");
    t->SetActive(false);
    t->AddComponent<RectTransform>();
    auto* coin = t->AddComponent<AnimatedCoin>();
    coin->initialCurve = Line();
    auto* move = t->AddComponent<TransfomAngularMovement>();
    move->timeLimit = kFlight;
    move->horizontalCurve = Line();
    move->verticalCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    move->limits.to = {kCounter.x, kCounter.y, 7};  // z is dropped

    GameObject* b = scene().CreateObject("Burst");
    // The burst stays inactive until its fields are set, so its first activation already finds
    // maxCoins and coinPrefab in place.
    b->SetActive(false);
    b->AddComponent<RectTransform>();
    burst = b->AddComponent<CoinsAnimation>();
    burst->maxCoins = 10;
    burst->coinPrefab = coin;
    b->SetActive(true);
  }
  // Reads each coin's own flag, so the count does not depend on whether the burst above it is
  // active.
  int ActiveCoins() const {
    int n = 0;
    for (const auto& c : burst->coins) n += c.get()->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  // Makes the pool ready for the next draw. The coins are hidden one by one because switching off
  // their parent leaves their own flags set.
  void HideAll() {
    burst->gameObject().SetActive(false);  // stops the follow-up
    for (const auto& c : burst->coins) c.get()->gameObject().SetActive(false);
    burst->gameObject().SetActive(true);
  }

  CoinsAnimation* burst = nullptr;
};

TEST_F(CoinsAnimationTest, PoolHoldsTwoMoreCoinsThanTheMaximumAllHidden) {
  ASSERT_EQ(burst->coins.size(), 12u);
  for (const auto& c : burst->coins) {
    ASSERT_NE(c.get(), nullptr);
    EXPECT_FALSE(c.get()->gameObject().activeSelf());
    EXPECT_EQ(c.get()->transform().parent(), &burst->transform());
  }
}

TEST_F(CoinsAnimationTest, BurstShowsTwoFewerToOneMoreThanTheMaximum) {
  bool seen[12] = {};
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    Random::InitState(seed);
    burst->Animate({});
    int n = ActiveCoins();
    ASSERT_GE(n, 8);
    // With a maximum of 10 the draw runs from 8 to 11. Both asserts stop the test before an
    // out-of-range count could index past the 12 entries of seen.
    ASSERT_LE(n, 11);
    seen[n] = true;
    HideAll();
  }
  EXPECT_TRUE(seen[8] && seen[11]) << "both ends of the draw occur";
}

TEST_F(CoinsAnimationTest, PrizeComesAfterThePopOutAndCoinsLeaveOneEveryTenthOfASecond) {
  int step = 1, poppedAt = 0;
  // The callback holds step by reference, so it records the frame in which it runs.
  burst->Animate([&] { poppedAt = step; });
  const int count = ActiveCoins();
  std::vector<int> departures(static_cast<size_t>(count), 0);
  // A coin's mover initialises when its flight starts.
  for (; step < 200; ++step) {
    Frames(1);
    for (int i = 0; i < count; ++i) {
      auto* mover = burst->coins[static_cast<size_t>(i)].get()->GetComponent<TransfomAngularMovement>();
      // Zero means the coin has not left yet, so the first frame with an initialised mover is kept
      // and later ones do not overwrite it.
      if (departures[static_cast<size_t>(i)] == 0 && mover->initialized) departures[static_cast<size_t>(i)] = step;
    }
  }
  EXPECT_NEAR(poppedAt, 66, 1);  // 1.1 s
  EXPECT_EQ(departures.front(), poppedAt) << "the first coin sets off with the prize sound";
  for (int i = 1; i < count; ++i) EXPECT_NEAR(departures[i] - departures[i - 1], 6, 1) << i;
  // The whole spread gets the same one-frame tolerance as a single gap, so rounding may not add
  // up: with 10 coins the last leaves 54 frames after the first.
  EXPECT_NEAR(departures.back() - departures.front(), (count - 1) * 6, 1);
  EXPECT_EQ(ActiveCoins(), 0) << "every coin hides when it reaches the counter";
}

TEST_F(CoinsAnimationTest, CoinPopsOutGrowingThenFliesToTheCounterShrinkingPastNothing) {
  AnimatedCoin* coin = burst->coins.front().get();
  auto* rect = coin->GetComponent<RectTransform>();
  coin->Animate();
  EXPECT_TRUE(coin->gameObject().activeSelf());
  // Animate takes the first step itself, so 29 frames make 30 steps, half of the one-second
  // pop-out.
  Frames(29);
  EXPECT_NEAR(coin->transform().localScale.x, 0.5f, 0.02f);
  EXPECT_LE(rect->anchoredPosition3D().Magnitude(), AnimatedCoin::kPopOutRadius * 0.5f + 0.01f);
  Frames(40);
  const Vec3 popped = rect->anchoredPosition3D();
  EXPECT_LE(popped.Magnitude(), AnimatedCoin::kPopOutRadius + 0.01f);
  EXPECT_GT(coin->transform().localScale.x, 1.0f) << "its last step is just past a second";

  coin->AnimateAngularMovement();
  float lastScale = 1;
  Vec3 lastPos;
  for (int i = 0; i < 60 && coin->gameObject().activeSelf(); ++i) {
    // Sampled before the frame runs, so after the loop both values are those of the last frame in
    // which the coin was still visible.
    lastScale = coin->transform().localScale.x;
    lastPos = rect->anchoredPosition3D();
    Frames(1);
  }
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_LT(lastScale, 0.0f);
  EXPECT_GT(lastScale, -0.05f);
  EXPECT_NEAR(lastPos.x, kCounter.x, 1e-3f);
  EXPECT_NEAR(lastPos.y, kCounter.y, 1e-3f);
  EXPECT_FLOAT_EQ(lastPos.z, 0.0f);
}

TEST_F(AnimTest, SwayingMoverStartsEachRunOnTheOtherSide) {
  GameObject* o = scene().CreateObject("Banner");
  auto* rect = o->AddComponent<RectTransform>();
  auto* sway = o->AddComponent<AngularMovementAnimation>();
  sway->swayUnits = 40;
  sway->timeLimit = 0.5f;
  sway->horizontalCurve = Line();
  sway->verticalCurve = Line();
  // Start and end share x = 100, so any sideways offset comes from the sway.
  sway->limits = {{100, 0, 0}, {100, 500, 0}};
  sway->Animate();
  const float first = rect->anchoredPosition.x;
  Frames(40);
  sway->Animate();
  const float second = rect->anchoredPosition.x;
  EXPECT_LT(first, 100.0f);
  EXPECT_GT(second, 100.0f);
  EXPECT_NEAR(first - 100.0f, -(second - 100.0f), 0.01f);
}

}  // namespace tt::testing
