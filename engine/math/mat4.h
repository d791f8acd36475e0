#pragma once
// 4x4 matrix, column-major as OpenGL wants it: element (row, col) is
// m[col * 4 + row], and points are column vectors (M * p).
//
// Camera convention: view space is the camera's own local space, +x right,
// +y up, +z forward (the way it looks), exactly like the world. So the view
// matrix is just the inverse of the camera's transform (LookAt builds it from
// an eye and a target), and Perspective / Ortho take a point at view depth
// z = near to clip-space z = -1 and z = far to +1 (OpenGL's -1..1 range).
// Nothing is mirrored on the way, so a triangle's winding on screen is the
// winding the camera sees in the world.

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace tt {

struct Mat4 {
  float m[16];

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
  Vec4 Column(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
  Vec4 Row(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }

  static constexpr Mat4 Identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
  static Mat4 Translate(Vec3 t);
  static Mat4 Rotate(Quat r);
  static Mat4 Scale(Vec3 s);
  // Scale, then rotate, then translate: the local-to-parent matrix.
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);

  static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // View matrix of a camera at eye looking at target (see the convention above).
  static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up());

  // The all-zero matrix when this one is singular.
  Mat4 Inverse() const;
  static Mat4 Inverse(const Mat4& a) { return a.Inverse(); }
  Mat4 Transposed() const;
  float Determinant() const;

  // Full projective transform, divided by w.
  Vec3 MultiplyPoint(Vec3 p) const;
  // Affine transform: ignores the bottom row, so cheaper than MultiplyPoint.
  Vec3 MultiplyPoint3x4(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Directions: the upper 3x3 only, no translation.
  Vec3 MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& a, Vec4 v);

}  // namespace tt
