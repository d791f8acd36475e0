/*
 * Small float vectors passed by value, with the arithmetic, comparison and geometry helpers that
 * the rays, rectangles, rotations and colliders build on. Most helpers return a new value; only
 * Normalize, the compound operators, the writable index and direct writes to the fields change a
 * vector in place. Normalized, Angle and Project return zero for input too short to divide by, so
 * callers can test for that result. Code inside the structs spells out components, while the
 * bodies at the end use the free operators declared in between.
 */
#pragma once
// 2-, 3- and 4-component vectors. World axes: +x right, +y up, +z forward
// (left-handed). Equality is approximate: two vectors are equal when the
// squared length of their difference is below 1e-10, so values that went
// through a few float operations still compare equal.

#include <cmath>

#include "engine/math/mathf.h"

namespace tt {

// Compared with a squared length, so it stands for a distance of 1e-5 and needs no square root.
// The tolerance is absolute: near 1000 neighbouring floats are about 6e-5 apart, so there a
// difference of one float step already counts as unequal.
inline constexpr float kVecEqualSqr = 1e-10f;
// Below this length a vector has no usable direction.
inline constexpr float kVecNormalizeMin = 1e-5f;

struct Vec2 {
  float x = 0, y = 0;

  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }
  static constexpr Vec2 Up() { return {0, 1}; }
  static constexpr Vec2 Down() { return {0, -1}; }
  static constexpr Vec2 Left() { return {-1, 0}; }
  static constexpr Vec2 Right() { return {1, 0}; }

  // Index 0 is x and any other value gives y; there is no range check.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // The result is either exactly zero or of unit length up to rounding: (3, 4) has length 5 and
  // gives (0.6, 0.8). Callers that need a direction must handle the zero case.
  Vec2 Normalized() const {
    const float m = Magnitude();
    return m < kVecNormalizeMin ? Zero() : Vec2{x / m, y / m};
  }
  void Normalize() { *this = Normalized(); }

  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result may be neither input: Min of (1, 5) and (3, 2) is (1, 2).
  // Applied over a set of points, Min and Max give the corners of its bounding rectangle.
  static Vec2 Min(Vec2 a, Vec2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vec2 Max(Vec2 a, Vec2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  // Subtracts by component because operator- for Vec2 is declared only after the struct.
  static float Distance(Vec2 a, Vec2 b) { return Vec2{a.x - b.x, a.y - b.y}.Magnitude(); }
  // A t outside [0, 1] extrapolates past the ends. At t = 1 rounding may leave the result slightly
  // off b.
  static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Steps at most maxDelta along the straight line and returns target itself once it is within
  // reach. A negative maxDelta steps away from target.
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
  // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
  static float Angle(Vec2 a, Vec2 b);
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }

  // Any index other than 0 and 1 gives z, so callers that compute an axis must keep it in 0 to 2.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vec3 Normalized() const {
    const float m = Magnitude();
    return m < kVecNormalizeMin ? Zero() : Vec3{x / m, y / m, z / m};
  }
  void Normalize() { *this = Normalized(); }
  static Vec3 Normalize(Vec3 v) { return v.Normalized(); }

  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Cross(Right, Up) == Forward, as in any left-handed engine.
  static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
  static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 Min(Vec3 a, Vec3 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
  static Vec3 Max(Vec3 a, Vec3 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }
  static float Distance(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude(); }
  // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
  static float Angle(Vec3 a, Vec3 b);
  // As with Vec2, t is not limited here; Lerp clamps it first and then calls this.
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Steps at most maxDelta along the straight line, landing exactly on target.
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
  // Shortens v to maxLength and keeps its direction; shorter vectors come back unchanged.
  // maxLength must not be negative, since the test looks only at its square.
  static Vec3 ClampMagnitude(Vec3 v, float maxLength);
  // Zero when onNormal is (nearly) zero.
  static Vec3 Project(Vec3 v, Vec3 onNormal);
  // Removes the part of v along planeNormal, which need not be of unit length. A (nearly) zero
  // normal leaves v unchanged, because Project then returns zero.
  static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
  // Mirrors a direction off the plane with the given unit normal.
  static Vec3 Reflect(Vec3 direction, Vec3 normal);
};

// w starts at 0 like the other components, so code that wants a point with w = 1 must set it.
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

// Drops z, so ToVec3(ToVec2(v)) returns v flattened onto z = 0.
inline Vec2 ToVec2(Vec3 v) { return {v.x, v.y}; }
inline Vec3 ToVec3(Vec2 v) { return {v.x, v.y, 0}; }

// --- Vec2 operators
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
// The divisor is not checked: dividing by 0 gives infinite or NaN components.
inline Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
inline Vec2& operator+=(Vec2& a, Vec2 b) { return a = a + b; }
inline Vec2& operator-=(Vec2& a, Vec2 b) { return a = a - b; }
inline Vec2& operator*=(Vec2& a, float s) { return a = a * s; }
inline Vec2& operator/=(Vec2& a, float s) { return a = a / s; }
// Being a tolerance test, this is not transitive: a may equal b and b equal c while a and c
// differ. A vector with a NaN component is unequal even to itself.
inline bool operator==(Vec2 a, Vec2 b) { return (a - b).SqrMagnitude() < kVecEqualSqr; }
inline bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }

// --- Vec3 operators
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
inline Vec3& operator-=(Vec3& a, Vec3 b) { return a = a - b; }
inline Vec3& operator*=(Vec3& a, float s) { return a = a * s; }
inline Vec3& operator/=(Vec3& a, float s) { return a = a / s; }
inline bool operator==(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < kVecEqualSqr; }
inline bool operator!=(Vec3 a, Vec3 b) { return !(a == b); }

// --- Vec4 operators
inline Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vec4 operator-(Vec4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline Vec4 operator*(float s, Vec4 a) { return a * s; }
inline Vec4 operator/(Vec4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
inline bool operator==(Vec4 a, Vec4 b) { return (a - b).SqrMagnitude() < kVecEqualSqr; }
inline bool operator!=(Vec4 a, Vec4 b) { return !(a == b); }

// --- out-of-line bodies that need the operators above
inline Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  const Vec2 diff = target - current;
  const float dist = diff.Magnitude();
  // The zero test matters for a negative maxDelta, which fails the first comparison and would
  // otherwise divide by a zero distance.
  if (dist <= maxDelta || dist == 0.0f) return target;
  // From (0, 0) towards (3, 4) with maxDelta 1 the distance is 5, so the step is (3, 4) * 0.2 =
  // (0.6, 0.8).
  return current + diff * (maxDelta / dist);
}

inline float Vec2::Angle(Vec2 a, Vec2 b) {
  // The product of both lengths with one square root instead of two. For (1, 0) and (1, 1) it is
  // about 1.414, the cosine about 0.707 and the angle 45 degrees.
  const float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos returns NaN,
  // hence the clamp.
  return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

inline float Vec3::Angle(Vec3 a, Vec3 b) {
  const float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

inline Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 diff = target - current;
  const float dist = diff.Magnitude();
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + diff * (maxDelta / dist);
}

inline Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
  const float sqr = v.SqrMagnitude();
  // Comparing squares spares the square root for vectors that are already short enough. It also
  // returns a zero vector before the division below, as its square can't exceed maxLength squared.
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

inline Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
  const float sqr = onNormal.SqrMagnitude();
  if (sqr < 1e-15f) return Zero();
  // Dividing by the squared length makes up for a normal that is not of unit length: (3, 4, 0)
  // onto (2, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

inline Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }

// Takes away the part along the normal twice: (1, -1, 0) off (0, 1, 0) has dot product -1 and
// becomes (1, 1, 0). Flipping the normal's sign changes nothing, but its length must be 1 because
// nothing here divides by it.
inline Vec3 Vec3::Reflect(Vec3 direction, Vec3 normal) { return direction - normal * (2.0f * Dot(normal, direction)); }

}  // namespace tt
