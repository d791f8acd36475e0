/*
 * Checks Vec3 and Vec2 arithmetic, interpolation, angles and projections against small worked
 * values. Vector equality is itself approximate, so EXPECT_EQ on two vectors accepts tiny
 * differences; where an exact result matters, a single component is compared instead. Degenerate
 * input, such as zero-length vectors, must give a defined value and not NaN.
 */
#include "engine/math/vec.h"

#include <gtest/gtest.h>

namespace tt {
namespace {

TEST(Vec3Test, EqualityIsApproximate) {
  const Vec3 a{1, 2, 3};
  // The threshold on the squared difference lies somewhere between this row and the next.
  EXPECT_TRUE(a == (Vec3{1.000001f, 2, 3}));  // squared difference 1e-12
  EXPECT_FALSE(a == (Vec3{1.0001f, 2, 3}));   // squared difference 1e-8
  EXPECT_TRUE(a != (Vec3{1, 2, 3.001f}));
  // Only the distance counts, so a sum that picked up float error still matches.
  EXPECT_EQ((Vec3{0.1f, 0.2f, 0.3f}) * 3.0f, (Vec3{0.3f, 0.6f, 0.9f}));
  EXPECT_TRUE((Vec2{5, 5}) == (Vec2{5.000001f, 5}));
  EXPECT_FALSE((Vec2{5, 5}) == (Vec2{5.001f, 5}));
}

TEST(Vec3Test, AxesAreLeftHanded) {
  // The three products go round the cycle right, up, forward; swapping the operands of a cross
  // product flips its sign.
  EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
  EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
  EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
  EXPECT_EQ(-Vec3::Up(), Vec3::Down());
  EXPECT_EQ(-Vec3::Right(), Vec3::Left());
  EXPECT_EQ(-Vec3::Forward(), Vec3::Back());
}

TEST(Vec3Test, ArithmeticAndIndexing) {
  Vec3 v{1, 2, 3};
  v += Vec3{1, 1, 1};
  v *= 2.0f;
  v -= Vec3{0, 0, 2};
  v /= 2.0f;
  // Step by step: (2, 3, 4), then (4, 6, 8), then (4, 6, 6), then halved.
  EXPECT_EQ(v, (Vec3{2, 3, 3}));
  EXPECT_EQ(2.0f * v, v * 2.0f);
  EXPECT_EQ(Vec3::Scale(v, Vec3{1, 2, 3}), (Vec3{2, 6, 9}));
  // Indexing returns a reference, so this writes z and the sum below is 2 + 3 + 7.
  v[2] = 7;
  EXPECT_FLOAT_EQ(v[0] + v[1] + v[2], 12.0f);
  Vec2 w{4, 5};
  w[1] = 6;
  EXPECT_FLOAT_EQ(w.y, 6.0f);
  EXPECT_EQ(ToVec2(Vec3{1, 2, 3}), (Vec2{1, 2}));
  EXPECT_EQ(ToVec3(Vec2{1, 2}), (Vec3{1, 2, 0}));
}

TEST(Vec3Test, NormalizedIsZeroForTinyVectors) {
  EXPECT_EQ((Vec3{0, 3, 4}).Normalized(), (Vec3{0, 0.6f, 0.8f}));
  EXPECT_EQ((Vec3{1e-6f, 0, 0}).Normalized(), Vec3::Zero());
  // Just above the cutoff the result must be full length; 1e-6 above falls below it and gives
  // zero.
  EXPECT_NEAR((Vec3{2e-5f, 0, 0}).Normalized().Magnitude(), 1.0f, 1e-6f);
  Vec3 v{0, 0, 0};
  v.Normalize();
  EXPECT_EQ(v, Vec3::Zero());  // no NaN from 0 / 0
  EXPECT_EQ((Vec2{3, 4}).Normalized(), (Vec2{0.6f, 0.8f}));
  EXPECT_EQ((Vec2{1e-6f, 0}).Normalized(), Vec2::Zero());
}

TEST(Vec3Test, LerpClampsAndUnclampedExtrapolates) {
  const Vec3 a{0, 0, 0}, b{2, 4, 6};
  EXPECT_EQ(Vec3::Lerp(a, b, 0.5f), (Vec3{1, 2, 3}));
  EXPECT_EQ(Vec3::Lerp(a, b, 1.5f), b);
  EXPECT_EQ(Vec3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vec3::LerpUnclamped(a, b, 1.5f), (Vec3{3, 6, 9}));
  EXPECT_EQ(Vec3::LerpUnclamped(a, b, -0.5f), (Vec3{-1, -2, -3}));
  EXPECT_EQ(Vec2::Lerp(Vec2{0, 0}, Vec2{2, 2}, 3.0f), (Vec2{2, 2}));
  EXPECT_EQ(Vec2::LerpUnclamped(Vec2{0, 0}, Vec2{2, 2}, 3.0f), (Vec2{6, 6}));
}

TEST(Vec3Test, MoveTowardsStepsAndLandsExactly) {
  const Vec3 target{10, 0, 0};
  EXPECT_EQ(Vec3::MoveTowards(Vec3::Zero(), target, 3.0f), (Vec3{3, 0, 0}));
  const Vec3 landed = Vec3::MoveTowards(Vec3{9, 0, 0}, target, 3.0f);
  // A float comparison, so it is exact where the vector one would forgive a small error. The step
  // of 3 is longer than the 1 unit left.
  EXPECT_EQ(landed.x, 10.0f);  // exactly, not 12 and not 9.999
  // The distance is zero here, so dividing by it for a direction would give NaN.
  EXPECT_EQ(Vec3::MoveTowards(target, target, 1.0f), target);
}

TEST(Vec3Test, AnglesAreInDegrees) {
  EXPECT_NEAR(Vec3::Angle(Vec3::Right(), Vec3::Up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec3::Angle(Vec3::Right(), Vec3{-5, 0, 0}), 180.0f, 1e-4f);
  EXPECT_NEAR(Vec3::Angle(Vec3{1, 1, 0}, Vec3::Right()), 45.0f, 1e-4f);
  // The cosine of parallel vectors can round to just above 1, where acos gives NaN. Near 1 acos
  // also magnifies rounding, hence the wider tolerance.
  EXPECT_NEAR(Vec3::Angle(Vec3{3, 3, 3}, Vec3{1, 1, 1}), 0.0f, 1e-2f);
  EXPECT_EQ(Vec3::Angle(Vec3::Zero(), Vec3::Up()), 0.0f);
  EXPECT_NEAR(Vec2::Angle(Vec2::Up(), Vec2::Right()), 90.0f, 1e-4f);
}

TEST(Vec3Test, Helpers) {
  EXPECT_EQ(Vec3::Min(Vec3{1, 5, -2}, Vec3{3, 0, -1}), (Vec3{1, 0, -2}));
  EXPECT_EQ(Vec3::Max(Vec3{1, 5, -2}, Vec3{3, 0, -1}), (Vec3{3, 5, -1}));
  EXPECT_EQ(Vec3::ClampMagnitude(Vec3{0, 10, 0}, 2.0f), (Vec3{0, 2, 0}));
  EXPECT_EQ(Vec3::ClampMagnitude(Vec3{0, 1, 0}, 2.0f), (Vec3{0, 1, 0}));
  // The axis need not be unit length: 8 / 4 times (0, 2, 0) is (0, 4, 0).
  EXPECT_EQ(Vec3::Project(Vec3{3, 4, 5}, Vec3{0, 2, 0}), (Vec3{0, 4, 0}));
  EXPECT_EQ(Vec3::Project(Vec3{3, 4, 5}, Vec3::Zero()), Vec3::Zero());
  EXPECT_EQ(Vec3::ProjectOnPlane(Vec3{3, 4, 5}, Vec3::Up()), (Vec3{3, 0, 5}));
  // v - 2 (v . n) n with v . n = -1 adds 2 to y.
  EXPECT_EQ(Vec3::Reflect(Vec3{1, -1, 0}, Vec3::Up()), (Vec3{1, 1, 0}));
  EXPECT_FLOAT_EQ(Vec3::Distance(Vec3{1, 1, 1}, Vec3{1, 4, 5}), 5.0f);
  EXPECT_FLOAT_EQ(Vec2::Distance(Vec2{1, 1}, Vec2{4, 5}), 5.0f);
  EXPECT_FLOAT_EQ(Vec2::Dot(Vec2{1, 2}, Vec2{3, 4}), 11.0f);
}

}  // namespace
}  // namespace tt
