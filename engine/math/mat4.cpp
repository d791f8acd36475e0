/*
 * Builds transform, projection and view matrices, composes them, applies them to vectors and
 * inverts them. The builders fill the column-major array directly, so indices 12 to 14 hold the
 * translation. Determinant and Inverse share one set of 2x2 minors, computed in double and
 * narrowed to float only at the end.
 */
#include "engine/math/mat4.h"

#include <cmath>

namespace tt {

Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r = Identity();
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::Rotate(Quat q) { return TRS(Vec3::Zero(), q, Vec3::One()); }

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r = Identity();
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

// Expects a unit quaternion: q is not normalised here, and another length would distort the axes.
// A 90 degree turn about y has yy = wy = 0.5, so the first column becomes (0, 0, -1) * s.x.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Each column is the rotated, scaled local axis.
  return {{(1 - 2 * (yy + zz)) * s.x, 2 * (xy + wz) * s.x, 2 * (xz - wy) * s.x, 0, 2 * (xy - wz) * s.y,
           (1 - 2 * (xx + zz)) * s.y, 2 * (yz + wx) * s.y, 0, 2 * (xz + wy) * s.z, 2 * (yz - wx) * s.z,
           (1 - 2 * (xx + yy)) * s.z, 0, t.x, t.y, t.z, 1}};
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  // Cotangent of half the vertical angle: at 90 degrees f is 1, so a point with y equal to its
  // depth lands on the top edge after the divide by w.
  const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  const float depth = zFar - zNear;
  Mat4 r{};
  r.m[0] = f / aspect;
  r.m[5] = f;
  // With m[14] this maps depth to -1..1 after the divide. For near 1 and far 3 they are 2 and -3:
  // depth 1 gives -1 / 1 = -1, depth 3 gives 3 / 3 = 1. The two planes must differ.
  r.m[10] = (zFar + zNear) / depth;
  r.m[11] = 1.0f;  // w = view depth, which is positive in front
  r.m[14] = -2.0f * zFar * zNear / depth;
  return r;
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Mat4 r = Identity();
  r.m[0] = 2.0f / (right - left);
  r.m[5] = 2.0f / (top - bottom);
  r.m[10] = 2.0f / (zFar - zNear);
  // Shifts the centre of the box to 0 after scaling: left 0 and right 10 give scale 0.2 and offset
  // -1, so x = 10 lands on 1. Opposite bounds must differ, or the divisions have a zero divisor.
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  // LookRotation falls back to the identity when the direction has no length, and picks its own
  // roll when up is parallel to it.
  const Quat q = Quat::LookRotation(target - eye, up);
  const Vec3 r = q * Vec3::Right();
  const Vec3 u = q * Vec3::Up();
  const Vec3 f = q * Vec3::Forward();
  // Inverse of a rigid transform: transposed rotation, rotated negated eye.
  return {{r.x, u.x, f.x, 0, r.y, u.y, f.y, 0, r.z, u.z, f.z, 0, -Vec3::Dot(r, eye), -Vec3::Dot(u, eye),
           -Vec3::Dot(f, eye), 1}};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      // Each result column is a applied to the same column of b, so in (a * b) * p, b acts on the
      // point first.
      r.m[col * 4 + row] = a.m[row] * b.m[col * 4] + a.m[4 + row] * b.m[col * 4 + 1] + a.m[8 + row] * b.m[col * 4 + 2] +
                           a.m[12 + row] * b.m[col * 4 + 3];
    }
  }
  return r;
}

Vec4 operator*(const Mat4& a, Vec4 v) {
  return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
          a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
          a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
          a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  const Vec4 c = *this * Vec4{p.x, p.y, p.z, 1.0f};
  // Needs a non-zero w. A Perspective matrix gives w = 0 at view depth 0, and a negative w behind
  // the eye, which flips the signs of x and y.
  const float inv = 1.0f / c.w;
  return {c.x * inv, c.y * inv, c.z * inv};
}

Mat4 Mat4::Transposed() const {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r.m[row * 4 + col] = m[col * 4 + row];
  }
  return r;
}

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c); the
// Laplace expansion of the determinant and of every cofactor is built from
// them (Eberly, "The Laplace Expansion Theorem").
struct Minors {
  // Both arrays list column pairs in the order 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i] cover
  // complementary columns. The determinant and the inverse rely on this order.
  double s[6], c[6];
};

Minors MinorsOf(const Mat4& a) {
  auto e = [&a](int row, int col) { return static_cast<double>(a.At(row, col)); };
  Minors k;
  k.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
  k.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
  k.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
  k.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
  k.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
  k.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
  k.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
  k.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
  k.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
  k.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
  k.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
  k.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
  return k;
}

double DeterminantOf(const Minors& k) {
  return k.s[0] * k.c[5] - k.s[1] * k.c[4] + k.s[2] * k.c[3] + k.s[3] * k.c[2] - k.s[4] * k.c[1] + k.s[5] * k.c[0];
}

}  // namespace

// The narrowing can turn a tiny determinant into 0: a uniform scale of 1e-16 gives about 1e-48,
// below the float range. Inverse tests the double instead and still inverts such a matrix.
float Mat4::Determinant() const { return static_cast<float>(DeterminantOf(MinorsOf(*this))); }

Mat4 Mat4::Inverse() const {
  const Minors k = MinorsOf(*this);
  const double det = DeterminantOf(k);
  // An exact test, so a nearly singular matrix is still inverted and may give very large elements.
  if (det == 0.0) return Mat4{};
  const double inv = 1.0 / det;
  auto e = [this](int row, int col) { return static_cast<double>(At(row, col)); };
  const double* s = k.s;
  const double* c = k.c;
  // The adjugate, already transposed: dividing it by the determinant gives the inverse. For
  // Scale(2, 4, 5), s[0] = 8 and c[5] = 5, so the determinant is 40; b[0][0] = 4 * 5 = 20, and 20
  // / 40 = 0.5 undoes the scale of 2.
  const double b[4][4] = {
      {e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3], -e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3],
       e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3], -e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]},
      {-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1], e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1],
       -e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1], e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]},
      {e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0], -e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0],
       e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0], -e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]},
      {-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0], e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0],
       -e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0], e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]},
  };
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r.At(row, col) = static_cast<float>(b[row][col] * inv);
  }
  return r;
}

}  // namespace tt
