#include "engine/math/quat.h"

#include <cmath>

namespace tt {

namespace {

// Below this the two Lerp-style weights of Slerp are indistinguishable from
// a straight line and sin(theta) gets too small to divide by.
constexpr float kSlerpLinear = 0.9995f;

// How close cos(x) may come to zero before the decomposition calls it
// gimbal lock. Float quaternions built at exactly x = 90 land about 1e-7
// away, so this is well above noise, and the turn lost by folding z into y
// here is far below what quaternion equality can see.
constexpr double kGimbalLock = 1e-5;

float WrapDegrees(double radians) {
  double d = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
  if (d < 0.0) d += 360.0;
  float f = static_cast<float>(d);
  if (f >= 360.0f) f = 0.0f;  // 359.9999999 rounds up to 360 in float
  return f + 0.0f;            // no -0
}

// Columns are the images of Right, Up and Forward.
Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
  const float trace = r.x + u.y + f.z;
  Quat q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.Normalized();
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = axis.Normalized();
  if (n == Vec3::Zero()) return Identity();
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float x, float y, float z) {
  const float hx = x * Mathf::Deg2Rad * 0.5f;
  const float hy = y * Mathf::Deg2Rad * 0.5f;
  const float hz = z * Mathf::Deg2Rad * 0.5f;
  const Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  const Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  const Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f == Vec3::Zero()) return Identity();
  Vec3 r = Vec3::Cross(up, f);
  // Up along forward leaves no roll to honour: take the shortest turn.
  if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vec3::Forward(), f);
  r.Normalize();
  return FromBasis(r, Vec3::Cross(f, r), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.Normalized();
  const Vec3 b = to.Normalized();
  if (a == Vec3::Zero() || b == Vec3::Zero()) return Identity();
  const float d = Vec3::Dot(a, b);
  if (d < -1.0f + 1e-6f) {
    // Opposite directions: any axis perpendicular to a will do.
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  // (a x b, 1 + a.b) = (sin t * axis, 1 + cos t), which is proportional to
  // (sin(t/2) * axis, cos(t/2)): normalising it gives the rotation.
  const Vec3 c = Vec3::Cross(a, b);
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // atan2 of the relative rotation keeps small angles accurate, where
  // acos(dot) would lose them.
  const Quat r = Inverse(a) * b;
  const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quat Quat::Inverse(Quat q) {
  const float n = Dot(q, q);
  if (n <= 0.0f) return Identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1.0f - t;
  float wb = t;
  if (d < kSlerpLinear) {
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    wa = std::sin(wa * theta) / sinTheta;
    wb = std::sin(wb * theta) / sinTheta;
  }
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f || maxDegrees >= angle) return to;
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quat Quat::Normalized() const {
  const float n = std::sqrt(Dot(*this, *this));
  if (n < 1e-12f) return Identity();
  return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::EulerAngles() const {
  // Rotation matrix of R = Ry * Rx * Rz, in double and normalised so that a
  // slightly non-unit quaternion still decomposes into an exact rotation:
  //   R12 = -sin x, (R10, R11) = cos x (sin z, cos z),
  //   (R02, R22) = cos x (sin y, cos y).
  // Most of what is asked (every UI rect's layout) is not rotated at all.
  if (x == 0.0f && y == 0.0f && z == 0.0f && w != 0.0f) return Vec3::Zero();
  const double qx = x, qy = y, qz = z, qw = w;
  const double n = qx * qx + qy * qy + qz * qz + qw * qw;
  if (n <= 0.0) return Vec3::Zero();
  const double s = 2.0 / n;
  const double r00 = 1.0 - s * (qy * qy + qz * qz);
  const double r02 = s * (qx * qz + qw * qy);
  const double r10 = s * (qx * qy + qw * qz);
  const double r11 = 1.0 - s * (qx * qx + qz * qz);
  const double r12 = s * (qy * qz - qw * qx);
  const double r20 = s * (qx * qz - qw * qy);
  const double r22 = 1.0 - s * (qx * qx + qy * qy);

  const double cosX = std::sqrt(r10 * r10 + r11 * r11);
  const double ax = std::atan2(-r12, cosX);
  double ay, az;
  if (cosX > kGimbalLock) {
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  } else {
    // y and z turn about the same axis now; (R00, R20) = (cos, -sin) of
    // y - z at x = +90 and of y + z at x = -90, so with z = 0 both read alike.
    ay = std::atan2(-r20, r00);
    az = 0.0;
  }
  return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

}  // namespace tt
