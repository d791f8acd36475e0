#include "engine/math/quat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"

namespace tt {
namespace {

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  if ((actual - expected).Magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(QuatTest, PositiveAnglesFollowTheLeftHandRule) {
  EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3::Up()) * Vec3::Forward(), Vec3::Right()));
  EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3::Right()) * Vec3::Forward(), Vec3::Down()));
  EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3::Forward()) * Vec3::Right(), Vec3::Up()));
  // The axis need not be unit length.
  EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3{0, 5, 0}) * Vec3::Forward(), Vec3::Right()));
  EXPECT_EQ(Quat::AngleAxis(30, Vec3::Zero()), Quat::Identity());
}

TEST(QuatTest, EulerAppliesZThenXThenY) {
  // Pitch down by x, then yaw by y: the yaw no longer moves the nose.
  EXPECT_TRUE(Near(Quat::Euler(90, 90, 0) * Vec3::Forward(), Vec3::Down()));
  // z before x: Right rolls up to Up, and the pitch then tips Up to Forward
  // (x before z would have left Right on the x axis, then rolled it to Up).
  EXPECT_TRUE(Near(Quat::Euler(90, 0, 90) * Vec3::Right(), Vec3::Forward()));
  // z before y: Right rolls to Up, which the yaw keeps (y first gives Back).
  EXPECT_TRUE(Near(Quat::Euler(0, 90, 90) * Vec3::Right(), Vec3::Up()));
  // x before y: Up pitches to Forward, then yaws to Right (y first: Back).
  EXPECT_TRUE(Near(Quat::Euler(90, 90, 0) * Vec3::Up(), Vec3::Right()));

  Random::InitState(7);
  for (int i = 0; i < 50; ++i) {
    const Vec3 e{Random::Range(-360.0f, 360.0f), Random::Range(-360.0f, 360.0f), Random::Range(-360.0f, 360.0f)};
    const Quat composed =
        Quat::AngleAxis(e.y, Vec3::Up()) * Quat::AngleAxis(e.x, Vec3::Right()) * Quat::AngleAxis(e.z, Vec3::Forward());
    EXPECT_EQ(Quat::Euler(e), composed);
    EXPECT_EQ(Quat::Euler(e.x, e.y, e.z), composed);
  }
}

TEST(QuatTest, EulerAnglesReadBackTheSameRotation) {
  struct Case {
    Vec3 in;
    Vec3 expected;
  };
  const Case cases[] = {
      {{30, 40, 50}, {30, 40, 50}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, 370}, {0, 0, 10}},
      {{0, 180, 0}, {0, 180, 0}},
      {{170, 0, 0}, {10, 180, 180}},  // the same turn, read with x in [-90, 90]
      // Gimbal lock: y and z turn about the same axis, so it all goes in y.
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 out = Quat::Euler(c.in).EulerAngles();
    EXPECT_TRUE(Near(out, c.expected, 1e-2f)) << "from " << c.in.x << ", " << c.in.y << ", " << c.in.z;
    EXPECT_EQ(Quat::Euler(out), Quat::Euler(c.in));
  }

  Random::InitState(11);
  for (int i = 0; i < 500; ++i) {
    // Half of the draws sit at or right next to the lock.
    const float x =
        i % 2 ? Random::Range(-720.0f, 720.0f) : (i % 4 ? 90.0f : -90.0f) + Random::Range(-1e-3f, 1e-3f) * (i % 3);
    const Quat q = Quat::Euler(x, Random::Range(-720.0f, 720.0f), Random::Range(-720.0f, 720.0f));
    const Vec3 e = q.EulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_GE(e[axis], 0.0f);
      ASSERT_LT(e[axis], 360.0f);
    }
    ASSERT_EQ(Quat::Euler(e), q) << "x " << x;
  }
}

TEST(QuatTest, ProductAppliesTheRightOperandFirst) {
  const Quat a = Quat::Euler(10, 20, 30);
  const Quat b = Quat::Euler(-40, 50, 60);
  const Vec3 v{1, 2, 3};
  EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
  EXPECT_FALSE(Near((a * b) * v, (b * a) * v));
  Quat c = a;
  c *= b;
  EXPECT_EQ(c, a * b);
}

TEST(QuatTest, InverseUndoesTheRotation) {
  const Quat q = Quat::Euler(12, 34, 56);
  EXPECT_EQ(q * Quat::Inverse(q), Quat::Identity());
  EXPECT_EQ(q.Inverse(), Quat::Inverse(q));
  EXPECT_TRUE(Near(Quat::Inverse(q) * (q * Vec3{4, 5, 6}), Vec3{4, 5, 6}));
  // A non-unit quaternion still inverts exactly.
  const Quat scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
  const Quat product = scaled * Quat::Inverse(scaled);
  EXPECT_NEAR(product.w, 1.0f, 1e-5f);
}

TEST(QuatTest, EqualityIgnoresSignAndTinyDifferences) {
  const Quat q = Quat::Euler(10, 20, 30);
  EXPECT_EQ(q, (Quat{-q.x, -q.y, -q.z, -q.w}));
  EXPECT_EQ(q, q * Quat::AngleAxis(0.01f, Vec3::Up()));
  EXPECT_NE(q, q * Quat::AngleAxis(1.0f, Vec3::Up()));
}

TEST(QuatTest, AngleBetweenRotations) {
  const Quat q = Quat::Euler(10, 20, 30);
  EXPECT_NEAR(Quat::Angle(q, q * Quat::AngleAxis(30, Vec3{1, 2, 3})), 30.0f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(q, q * Quat::AngleAxis(0.05f, Vec3::Up())), 0.05f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(270, Vec3::Up())), 90.0f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
}

TEST(QuatTest, SlerpFollowsTheShorterArc) {
  const Quat a = Quat::Identity();
  const Quat b = Quat::AngleAxis(90, Vec3::Up());
  EXPECT_EQ(Quat::Slerp(a, b, 0.5f), Quat::AngleAxis(45, Vec3::Up()));
  EXPECT_EQ(Quat::Slerp(a, b, 0.25f), Quat::AngleAxis(22.5f, Vec3::Up()));
  EXPECT_EQ(Quat::Slerp(a, b, 2.0f), b);
  EXPECT_EQ(Quat::Slerp(a, b, -1.0f), a);
  EXPECT_EQ(Quat::SlerpUnclamped(a, b, 1.5f), Quat::AngleAxis(135, Vec3::Up()));
  EXPECT_EQ(Quat::SlerpUnclamped(a, b, -0.5f), Quat::AngleAxis(-45, Vec3::Up()));
  // 270 one way is 90 the other.
  EXPECT_EQ(Quat::Slerp(a, Quat::AngleAxis(270, Vec3::Up()), 0.5f), Quat::AngleAxis(-45, Vec3::Up()));
  // Nearly equal inputs take the linear path without dividing by ~0.
  const Quat c = Quat::AngleAxis(0.001f, Vec3::Up());
  EXPECT_EQ(Quat::Slerp(a, c, 0.5f), Quat::AngleAxis(0.0005f, Vec3::Up()));
}

TEST(QuatTest, LerpIsNormalisedAndClamped) {
  const Quat a = Quat::Identity();
  const Quat b = Quat::AngleAxis(90, Vec3::Up());
  const Quat mid = Quat::Lerp(a, b, 0.5f);
  EXPECT_NEAR(Quat::Dot(mid, mid), 1.0f, 1e-5f);
  EXPECT_EQ(mid, Quat::AngleAxis(45, Vec3::Up()));  // symmetric, so exact at the middle
  EXPECT_EQ(Quat::Lerp(a, b, 3.0f), b);
  EXPECT_NE(Quat::LerpUnclamped(a, b, 1.5f), b);
  EXPECT_EQ(Quat::Lerp(a, Quat::AngleAxis(270, Vec3::Up()), 0.5f), Quat::AngleAxis(-45, Vec3::Up()));
}

TEST(QuatTest, LookRotationPointsForwardAndKeepsUp) {
  EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Right()) * Vec3::Forward(), Vec3::Right()));
  EXPECT_EQ(Quat::LookRotation(Vec3::Right()), Quat::AngleAxis(90, Vec3::Up()));
  const Vec3 dir = Vec3{1, -2, 3}.Normalized();
  const Quat q = Quat::LookRotation(dir);
  EXPECT_TRUE(Near(q * Vec3::Forward(), dir));
  EXPECT_NEAR((q * Vec3::Right()).y, 0.0f, 1e-5f);  // no roll: right stays level
  EXPECT_GT((q * Vec3::Up()).y, 0.0f);
  // A chosen up rolls the camera.
  EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Forward(), Vec3::Right()) * Vec3::Up(), Vec3::Right()));
  // Degenerate input still gives a rotation that looks the right way.
  EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up()));
  EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
}

TEST(QuatTest, FromToRotationTakesOneDirectionToAnother) {
  const Vec3 pairs[][2] = {
      {Vec3::Forward(), Vec3::Right()}, {Vec3{1, 2, 3}, Vec3{-3, 0.5f, 2}}, {Vec3::Up(), Vec3::Down()},
      {Vec3::Right(), Vec3::Left()},    {Vec3{0, 0, 2}, Vec3{0, 0, 5}},
  };
  for (const auto& p : pairs) {
    EXPECT_TRUE(Near(Quat::FromToRotation(p[0], p[1]) * p[0].Normalized(), p[1].Normalized()));
  }
}

TEST(QuatTest, RotateTowardsTurnsAtMostTheStep) {
  const Quat from = Quat::Identity();
  const Quat to = Quat::AngleAxis(90, Vec3::Up());
  const Quat step = Quat::RotateTowards(from, to, 30);
  EXPECT_NEAR(Quat::Angle(from, step), 30.0f, 1e-3f);
  EXPECT_EQ(step, Quat::AngleAxis(30, Vec3::Up()));
  EXPECT_EQ(Quat::RotateTowards(from, to, 120), to);
  EXPECT_EQ(Quat::RotateTowards(to, to, 5), to);
}

}  // namespace
}  // namespace tt
