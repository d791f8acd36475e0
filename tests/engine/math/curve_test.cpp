#include "engine/math/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tt {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(CurveTest, EmptyAndSingleKeyCurves) {
  AnimationCurve none;
  EXPECT_EQ(none.Evaluate(0.5f), 0.0f);
  EXPECT_EQ(none.Duration(), 0.0f);
  AnimationCurve one({Keyframe{2, 7, 1, 1}});
  EXPECT_EQ(one.Evaluate(-10), 7.0f);
  EXPECT_EQ(one.Evaluate(2), 7.0f);
  EXPECT_EQ(one.Evaluate(10), 7.0f);
  EXPECT_EQ(AnimationCurve::Linear(3, 1, 3, 5).keys.size(), 1u);
}

TEST(CurveTest, TangentsAreScaledBySegmentLength) {
  // Slope 2 over a segment of length 2: a correct Hermite is the line itself.
  const AnimationCurve line = AnimationCurve::Linear(1, 0, 3, 4);
  for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) {
    EXPECT_NEAR(line.Evaluate(t), 2.0f * (t - 1.0f), 1e-5f) << t;
  }
  EXPECT_FLOAT_EQ(line.Duration(), 2.0f);

  // Flat ends of value 0 with a slope of 1 leaving the first key: the value
  // at the middle is h10(0.5) * 1 * length = 0.125 * 2, and the curve starts
  // out with slope 1.
  AnimationCurve bump({Keyframe{0, 0, 0, 1}, Keyframe{2, 0, 0, 0}});
  EXPECT_NEAR(bump.Evaluate(1), 0.25f, 1e-6f);
  EXPECT_NEAR((bump.Evaluate(1e-3f) - bump.Evaluate(0)) / 1e-3f, 1.0f, 1e-2f);
  // The right key's inTangent shapes the arrival: slope 1 into a key at 0
  // means the curve approaches from below.
  AnimationCurve arrive({Keyframe{0, 0, 0, 0}, Keyframe{2, 0, 1, 0}});
  EXPECT_NEAR(arrive.Evaluate(1), -0.25f, 1e-6f);
}

TEST(CurveTest, EaseInOutStartsAndStopsFlat) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 10, 1, 20);
  EXPECT_FLOAT_EQ(ease.Evaluate(0), 10.0f);
  EXPECT_NEAR(ease.Evaluate(0.5f), 15.0f, 1e-5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(1), 20.0f);
  EXPECT_LT(ease.Evaluate(0.1f) - 10.0f, 0.5f);  // a line would be at 11
  EXPECT_NEAR(ease.Evaluate(0.25f) - 10.0f, 20.0f - ease.Evaluate(0.75f), 1e-5f);
  const AnimationCurve flat = AnimationCurve::Constant(0, 4, 3);
  EXPECT_FLOAT_EQ(flat.Evaluate(2.5f), 3.0f);
}

TEST(CurveTest, InfiniteTangentIsAStep) {
  AnimationCurve step({Keyframe{0, 1, 0, kInf}, Keyframe{1, 5, 0, 0}, Keyframe{2, 9, kInf, 0}});
  EXPECT_EQ(step.Evaluate(0.0f), 1.0f);
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(step.Evaluate(1.99f), 5.0f);  // the right key's inTangent steps too
  EXPECT_EQ(step.Evaluate(2.0f), 9.0f);
}

TEST(CurveTest, WrapModesBeforeAndAfterTheKeys) {
  // Keys from t = 1 to t = 3, value 10 * t, so an error in the offset of the
  // first key shows.
  struct Case {
    WrapMode mode;
    float t;
    float expected;
  };
  const Case post[] = {
      {WrapMode::Clamp, 3.5f, 30},    {WrapMode::Clamp, 100, 30}, {WrapMode::Loop, 3.5f, 15},
      {WrapMode::Loop, 7.5f, 15},     {WrapMode::Loop, 5.0f, 10}, {WrapMode::PingPong, 3.5f, 25},
      {WrapMode::PingPong, 5.5f, 15},
  };
  const Case pre[] = {
      {WrapMode::Clamp, 0.5f, 10}, {WrapMode::Clamp, -100, 10},    {WrapMode::Loop, 0.5f, 25},
      {WrapMode::Loop, -3.5f, 25}, {WrapMode::PingPong, 0.5f, 15}, {WrapMode::PingPong, -1.5f, 25},
  };
  for (const Case& c : post) {
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 30);
    curve.postWrapMode = c.mode;
    curve.preWrapMode = WrapMode::Clamp;
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f) << "post, t = " << c.t;
  }
  for (const Case& c : pre) {
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 30);
    curve.preWrapMode = c.mode;
    curve.postWrapMode = WrapMode::Clamp;
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f) << "pre, t = " << c.t;
  }

  // On a 0..1 curve: a quarter past the end.
  AnimationCurve unit = AnimationCurve::Linear(0, 0, 1, 1);
  unit.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(unit.Evaluate(1.25f), unit.Evaluate(0.25f), 1e-5f);
  unit.postWrapMode = WrapMode::PingPong;
  EXPECT_NEAR(unit.Evaluate(1.25f), unit.Evaluate(0.75f), 1e-5f);
  unit.postWrapMode = WrapMode::Clamp;
  EXPECT_EQ(unit.Evaluate(1.25f), 1.0f);
}

TEST(CurveTest, SortKeysAndAddKeyKeepTimeOrder) {
  AnimationCurve curve({Keyframe{2, 20}, Keyframe{0, 0}, Keyframe{1, 10}});
  curve.SortKeys();
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.keys[0].time, 0.0f);
  EXPECT_EQ(curve.keys[2].time, 2.0f);
  EXPECT_EQ(curve.AddKey(Keyframe{1.5f, 15}), 2);
  EXPECT_EQ(curve.AddKey(Keyframe{-1, -10}), 0);
  EXPECT_EQ(curve.keys.size(), 5u);
  EXPECT_FLOAT_EQ(curve.Duration(), 3.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15.0f);
}

}  // namespace
}  // namespace tt
