/*
 * Checks matrix layout, composition, inversion and the camera matrices, mostly by sending points
 * through them and comparing with results worked out another way. Vectors are columns, so in a
 * product the right-hand matrix acts first. View space looks along +z, and the projections map
 * depth to -1..1. Exact comparison is kept for stored elements and the zero determinant; the rest
 * allows for rounding.
 */
#include "engine/math/mat4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tt {
namespace {

::testing::AssertionResult NearMat(const Mat4& a, const Mat4& b, float tolerance = 1e-4f) {
  for (int i = 0; i < 16; ++i) {
    // Stops at the first element that is off, so the message gives its index in storage order.
    if (std::fabs(a.m[i] - b.m[i]) > tolerance) {
      return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  if ((actual - expected).Magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Keeps w, which MultiplyPoint divides away; the clip test below needs it.
Vec4 Clip(const Mat4& m, Vec3 p) { return m * Vec4{p.x, p.y, p.z, 1}; }

// Compares against w instead of dividing by it. A point behind the camera has a negative w, and
// dividing could bring it back between -1 and 1.
bool InsideClipVolume(Vec4 c) {
  return c.w > 0 && std::fabs(c.x) <= c.w && std::fabs(c.y) <= c.w && std::fabs(c.z) <= c.w;
}

TEST(Mat4Test, IsColumnMajorWithTranslationInTheLastColumn) {
  const Mat4 t = Mat4::Translate(Vec3{1, 2, 3});
  // An element sits at column * 4 + row, so the last column starts at 12, and m[12] is At(0, 3).
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t.m[13], 2.0f);
  EXPECT_EQ(t.m[14], 3.0f);
  EXPECT_EQ(t.At(0, 3), 1.0f);
  const Mat4 transposed = t.Transposed();
  // Transposing moves the translation to the bottom row: row 3 of column 0 is index 3.
  EXPECT_EQ(transposed.m[3], 1.0f);
  EXPECT_EQ(transposed.At(3, 1), 2.0f);
  EXPECT_TRUE(NearMat(transposed.Transposed(), t));
}

TEST(Mat4Test, TrsScalesThenRotatesThenTranslates) {
  const Vec3 t{1, -2, 3};
  const Quat r = Quat::Euler(20, 30, 40);
  const Vec3 s{2, 3, 0.5f};
  const Mat4 m = Mat4::TRS(t, r, s);
  const Vec3 p{0.5f, -1, 4};
  // The same steps done by hand, without a matrix: scale each axis, rotate, then translate. The
  // uneven scale makes a swapped order give a different point.
  const Vec3 expected = t + r * Vec3::Scale(s, p);
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
  EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
  // Directions take the scale and rotation but not the translation.
  EXPECT_TRUE(Near(m.MultiplyVector(p), r * Vec3::Scale(s, p)));
  EXPECT_TRUE(NearMat(m, Mat4::Translate(t) * Mat4::Rotate(r) * Mat4::Scale(s)));
}

TEST(Mat4Test, ProductComposesRightToLeft) {
  const Mat4 a = Mat4::TRS(Vec3{1, 0, 0}, Quat::Euler(0, 90, 0), Vec3::One());
  const Mat4 b = Mat4::TRS(Vec3{0, 0, 5}, Quat::Euler(45, 0, 10), Vec3{1, 2, 1});
  const Vec3 p{1, 2, 3};
  // b is applied first. With a turn in a and an offset in b, the other order would land elsewhere.
  EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
  EXPECT_TRUE(NearMat(a * Mat4::Identity(), a));
}

TEST(Mat4Test, InverseRoundTrips) {
  // Covers an affine transform, a perspective camera, an off-centre box and a matrix with no
  // special form, so an inverse that relied on an affine bottom row would fail.
  const Mat4 cases[] = {
      Mat4::TRS(Vec3{4, -5, 6}, Quat::Euler(10, 200, -30), Vec3{0.5f, 2, 3}),
      Mat4::Perspective(60, 0.5625f, 0.3f, 100) * Mat4::LookAt(Vec3{3, 2, -5}, Vec3{0, 1, 0}, Vec3::Up()),
      Mat4::Ortho(-3, 5, -2, 7, 0.1f, 50),
      Mat4{{1, 2, 0, 1, 0, 1, 3, 0, 2, 0, 1, 1, 1, 1, 0, 2}},  // a general, non-affine one
  };
  for (const Mat4& m : cases) {
    // Multiplies on both sides, and uses the member form once and the static form once.
    EXPECT_TRUE(NearMat(m * m.Inverse(), Mat4::Identity()));
    EXPECT_TRUE(NearMat(Mat4::Inverse(m) * m, Mat4::Identity()));
  }
  // Singular (flattened on z): no inverse, and no infinities either.
  const Mat4 flat = Mat4::Scale(Vec3{1, 1, 0});
  EXPECT_EQ(flat.Determinant(), 0.0f);
  // A zero determinant gives a default-constructed matrix instead of a division by zero.
  EXPECT_TRUE(NearMat(flat.Inverse(), Mat4{}));
  EXPECT_NEAR(Mat4::Scale(Vec3{2, 3, 4}).Determinant(), 24.0f, 1e-5f);
}

TEST(Mat4Test, LookAtIsTheInverseOfTheCameraTransform) {
  const Vec3 eye{3, 2, -5}, target{0, 1, 0};
  const Mat4 view = Mat4::LookAt(eye, target);
  // Places a camera at the eye, turned towards the target with no scaling. Undoing that transform
  // is what a view matrix does, so the two must agree.
  const Mat4 camera = Mat4::TRS(eye, Quat::LookRotation(target - eye), Vec3::One());
  EXPECT_TRUE(NearMat(view, camera.Inverse()));
  // The target sits straight ahead on the camera's +z.
  EXPECT_TRUE(Near(view.MultiplyPoint(target), Vec3{0, 0, (target - eye).Magnitude()}));
}

TEST(Mat4Test, PointsInFrontOfTheCameraLandInTheClipVolume) {
  const Vec3 eye{3, 2, -5}, target{0, 1, 0};
  // The view acts first and the projection second. The clipping distances, 0.3 and 100, set the
  // test points further down.
  const Mat4 viewProj = Mat4::Perspective(60, 0.5625f, 0.3f, 100) * Mat4::LookAt(eye, target);
  const Vec3 forward = (target - eye).Normalized();
  const Quat look = Quat::LookRotation(forward);

  EXPECT_TRUE(InsideClipVolume(Clip(viewProj, target)));
  const Vec3 centre = viewProj.MultiplyPoint(target);
  // The target lies on the viewing axis, so it must land in the middle of the screen.
  EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
  EXPECT_FALSE(InsideClipVolume(Clip(viewProj, eye - forward * 3.0f)));    // behind
  EXPECT_FALSE(InsideClipVolume(Clip(viewProj, eye + forward * 200.0f)));  // past far
  EXPECT_FALSE(InsideClipVolume(Clip(viewProj, eye + forward * 0.1f)));    // before near

  // Near and far planes map to the ends of OpenGL's -1..1 depth range.
  EXPECT_NEAR(viewProj.MultiplyPoint(eye + forward * 0.3f).z, -1.0f, 1e-4f);
  EXPECT_NEAR(viewProj.MultiplyPoint(eye + forward * 100.0f).z, 1.0f, 1e-3f);

  // Nothing is mirrored: the camera's right and up are +x and +y on screen.
  const Vec3 right = viewProj.MultiplyPoint(target + look * Vec3::Right());
  const Vec3 up = viewProj.MultiplyPoint(target + look * Vec3::Up());
  // Only the sign matters along the tested axis; the other coordinate must stay at zero, which
  // also rules out a roll of the camera.
  EXPECT_GT(right.x, 0.0f);
  EXPECT_NEAR(right.y, 0.0f, 1e-5f);
  EXPECT_GT(up.y, 0.0f);
  EXPECT_NEAR(up.x, 0.0f, 1e-5f);
}

TEST(Mat4Test, PerspectiveFieldOfViewAndAspect) {
  // Half of 90 degrees has a tangent of 1, so the half-height equals the depth, and the aspect of
  // 2 doubles the half-width. The point (10, 5, 5) is therefore a corner and lands on x = y = 1.
  // Its expected z comes from the point straight ahead at the same depth, since x and y don't
  // affect it.
  const Mat4 p = Mat4::Perspective(90, 2.0f, 1, 10);
  // At depth 5 a 90 degree vertical field spans y = +-5, x = +-10.
  EXPECT_TRUE(Near(p.MultiplyPoint(Vec3{10, 5, 5}), Vec3{1, 1, p.MultiplyPoint(Vec3{0, 0, 5}).z}));
}

TEST(Mat4Test, OrthoMapsTheBoxToTheClipCube) {
  // Each axis is mapped on its own: x becomes x / 540 - 1 and y becomes y / 960 - 1, so (540, 960)
  // is the centre. Depth keeps its sign, with -1 at the near end.
  const Mat4 o = Mat4::Ortho(0, 1080, 0, 1920, -1, 1);
  EXPECT_TRUE(Near(o.MultiplyPoint(Vec3{0, 0, -1}), Vec3{-1, -1, -1}));
  EXPECT_TRUE(Near(o.MultiplyPoint(Vec3{1080, 1920, 1}), Vec3{1, 1, 1}));
  EXPECT_TRUE(Near(o.MultiplyPoint(Vec3{540, 960, 0}), Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace tt
