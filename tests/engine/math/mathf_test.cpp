/*
 * Checks the scalar helpers of Mathf against worked values, one group of related functions to a
 * test. The tests share no state and can run in any order. Rounding runs from a table, while the
 * damping test feeds its own results back in, as a frame loop would. Edge inputs sit beside
 * ordinary ones: negative zero, an empty range, t outside 0 to 1, negative time and a zero time
 * step.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tt {
namespace {

struct RoundCase {
  float in;
  float out;
};

TEST(MathfTest, RoundTakesHalvesToTheEvenNeighbour) {
  // Above 2^23 floats lie a whole unit apart, so adding 0.5 to 8388609 already gives 8388610; that
  // row catches rounding done as add a half and floor.
  const RoundCase cases[] = {
      {0.5f, 0},       {1.5f, 2},
      {2.5f, 2},       {3.5f, 4},
      {-0.5f, 0},      {-1.5f, -2},
      {-2.5f, -2},     {0.4999999f, 0},
      {0.5000001f, 1}, {2.4999998f, 2},
      {-3.7f, -4},     {3.7f, 4},
      {0, 0},          {8388609.0f, 8388609.0f},  // odd, > 2^23
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(Mathf::Round(c.in), c.out) << "Round(" << c.in << ")";
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << "RoundToInt(" << c.in << ")";
  }
}

TEST(MathfTest, FloorAndCeilGoTowardsInfinities) {
  // A plain cast to int would cut -0.5 to 0, so this value tells floor from truncation.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::FloorToInt(1.9f), 1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.1f), 2);
}

TEST(MathfTest, SignOfZeroIsOne) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // -0.0f compares equal to zero, so only code that reads the sign bit would answer -1 here.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, ClampedAndUnclampedInterpolation) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 2.0f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 2.0f), 6.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
  // A range that runs downwards works too: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);  // no 0 / 0
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
  // t * t * (3 - 2t) at 0.25 is 0.15625, times 10. The midpoint above would pass with a straight
  // line as well.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
}

TEST(MathfTest, RepeatAndPingPongHandleNegativeTime) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
  // fmod alone would leave -0.5; the result has to be lifted by one length into [0, 3).
  EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3), 2.5f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.25f, 1), 0.75f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(2.25f, 1), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(-0.25f, 1), 0.25f);
}

TEST(MathfTest, AnglesTakeTheShortWayRound) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 720 + 90), 90.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
  // The result is not wrapped: 350 plus half of the 20 degree turn is 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2.0f), 370.0f);  // clamped at t = 1
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
  float value = 0, velocity = 0;
  float previous = value;
  for (int frame = 0; frame < 120; ++frame) {
    // velocity is passed by reference and carries the spring's state from frame to frame.
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 0.01f);

  // maxSpeed caps the pull: after a second at most about 2 units covered.
  value = 0;
  velocity = 0;
  for (int frame = 0; frame < 60; ++frame) {
    value = Mathf::SmoothDamp(value, 100, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
  }
  EXPECT_LT(value, 2.1f);
  EXPECT_GT(value, 1.5f);

  velocity = 3;
  EXPECT_EQ(Mathf::SmoothDamp(4, 10, velocity, 0.3f, Mathf::Infinity, 0.0f), 4.0f);
  EXPECT_EQ(velocity, 3.0f);  // a paused frame leaves the spring alone
}

TEST(MathfTest, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // A relative tolerance shrinks to almost nothing at zero, so even 1e-30 counts as different.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

}  // namespace
}  // namespace tt
