#pragma once
// Unit quaternions for rotations. (a * b) applies b first, then a.
// Euler angles are degrees and apply z first, then x, then y:
//   Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward)
// Positive angles follow the left-hand rule: AngleAxis(90, Up) takes Forward
// to Right, AngleAxis(90, Right) takes Forward to Down.
// Equality is approximate: |Dot(a, b)| > 1 - 1e-6, so q and -q (the same
// rotation) compare equal.

#include "engine/math/vec.h"

namespace tt {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(float x, float y, float z);
  static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Rotation whose Forward points along `forward` and whose Up lies in the
  // plane of `forward` and `up`. Identity for a zero forward.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  // Shortest rotation that takes direction `from` to direction `to`.
  static Quat FromToRotation(Vec3 from, Vec3 to);

  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees of the rotation that takes a to b.
  static float Angle(Quat a, Quat b);
  // Conjugate over the squared norm: exact for unit and non-unit input alike.
  static Quat Inverse(Quat q);
  Quat Inverse() const { return Inverse(*this); }

  // Spherical interpolation along the shorter arc.
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat SlerpUnclamped(Quat a, Quat b, float t);
  // Normalised linear interpolation along the shorter arc: cheaper than Slerp,
  // the speed is not constant.
  static Quat Lerp(Quat a, Quat b, float t);
  static Quat LerpUnclamped(Quat a, Quat b, float t);
  // Turns from towards to by at most maxDegrees, landing exactly on to.
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);

  Quat Normalized() const;
  static Quat Normalize(Quat q) { return q.Normalized(); }
  void Normalize() { *this = Normalized(); }

  // Degrees, each in [0, 360), such that Euler(q.EulerAngles()) == q. At
  // gimbal lock (x = +-90) the whole turn about the vertical goes into y and z
  // is 0.
  Vec3 EulerAngles() const;
};

inline Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit): v + 2w(u x v) + 2u x (u x v), u = q.xyz.
inline Vec3 operator*(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vec3::Cross(u, t);
}

inline Quat& operator*=(Quat& a, Quat b) { return a = a * b; }

inline bool operator==(Quat a, Quat b) { return std::fabs(Quat::Dot(a, b)) > 1.0f - 1e-6f; }
inline bool operator!=(Quat a, Quat b) { return !(a == b); }

}  // namespace tt
