/*
 * Checks the seeded generator Rng and the static Random functions, which share one global state.
 * Each test sets its seed first, so the draws, and with them the statistical checks, repeat from
 * run to run. Bounds are asserted on every draw in the loops, while evenness is judged afterwards
 * from counts, means or the extremes seen.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

namespace tt {
namespace {

TEST(RngTest, SameSeedSameSequence) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);

  // Reseeding must restart the float and int draws together, so both are replayed in the same
  // order.
  Random::InitState(5);
  const float first = Random::value();
  const int second = Random::Range(0, 1000);
  Random::InitState(5);
  EXPECT_EQ(Random::value(), first);
  EXPECT_EQ(Random::Range(0, 1000), second);
}

TEST(RngTest, IntRangeIsHalfOpenAndUniform) {
  Rng rng(1);
  constexpr int kDraws = 100000;
  std::array<int, 10> counts{};
  for (int i = 0; i < kDraws; ++i) {
    const int v = rng.Next(-3, 7);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 7);
    // Shifts the values -3 to 6 onto the indices 0 to 9.
    ++counts[v + 3];
  }
  for (int n : counts) {
    EXPECT_NEAR(n, kDraws / 10, kDraws / 100);  // about 10 standard deviations
  }
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(rng.Next(5, 5), 5);
  EXPECT_EQ(rng.Next(5, 2), 5);
  EXPECT_EQ(Random::Range(9, 3), 9);
  // The widest span must not overflow.
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    // INT_MAX - INT_MIN is 2^32 - 1, which does not fit in an int, so the span has to be computed
    // unsigned or wider.
    const int v = rng.Next(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RngTest, FloatsStayInsideInclusiveBounds) {
  Rng rng(2);
  double sum = 0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const float u = rng.NextFloat01();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    sum += u;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);

  struct Case {
    float a, b;
  };
  // Covers reversed bounds, and a range at 1e6 where floats are 0.0625 apart, so rounding could
  // easily carry a draw past the end.
  for (const Case& c : {Case{-2, 3}, Case{3, -2}, Case{0.1f, 0.3f}, Case{1e6f, 1e6f + 1}}) {
    const float lo = std::fmin(c.a, c.b), hi = std::fmax(c.a, c.b);
    // Each starts at the opposite bound, so the first draw replaces it.
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 10000; ++i) {
      const float v = rng.Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::fmin(seenLo, v);
      seenHi = std::fmax(seenHi, v);
    }
    // Roughly spread over the whole range.
    EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f);
    EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f);
  }
  EXPECT_EQ(rng.Range(4.0f, 4.0f), 4.0f);
  EXPECT_GE(Random::Range(5.0f, 1.0f), 1.0f);
}

TEST(RandomTest, PointsFillTheUnitBallAndDisc) {
  Random::InitState(3);
  constexpr int kDraws = 20000;
  int innerBall = 0, innerDisc = 0;
  Vec3 sum;
  for (int i = 0; i < kDraws; ++i) {
    const Vec3 p = Random::insideUnitSphere();
    ASSERT_LE(p.SqrMagnitude(), 1.0f);
    // The comparison adds 1 or 0, which makes this a count.
    innerBall += p.Magnitude() < 0.5f;
    sum += p;
    const Vec2 q = Random::insideUnitCircle();
    ASSERT_LE(q.SqrMagnitude(), 1.0f);
    innerDisc += q.Magnitude() < 0.5f;
    ASSERT_NEAR(Random::onUnitSphere().Magnitude(), 1.0f, 1e-5f);
  }
  // Uniform by volume: an eighth of the ball and a quarter of the disc lie
  // within half the radius.
  EXPECT_NEAR(innerBall / double(kDraws), 0.125, 0.01);
  EXPECT_NEAR(innerDisc / double(kDraws), 0.25, 0.015);
  // Evenly spread points cancel out, so a mean away from the origin would show a lopsided
  // distribution.
  EXPECT_LT((sum / kDraws).Magnitude(), 0.02f);
}

TEST(RandomTest, RotationsAreUnitAndSpreadOut) {
  Random::InitState(4);
  constexpr int kDraws = 20000;
  Vec3 sum;
  for (int i = 0; i < kDraws; ++i) {
    const Quat q = Random::rotation();
    ASSERT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
    sum += q * Vec3::Forward();
  }
  // The mean of 20000 evenly spread unit vectors is typically about 1 / sqrt(20000) = 0.007 long.
  EXPECT_LT((sum / kDraws).Magnitude(), 0.03f);
}

}  // namespace
}  // namespace tt
