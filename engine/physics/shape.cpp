/*
 * Answers overlap, sweep and ray queries between world-space shapes. Overlap and Sweep work on the
 * bare cores: CoreDistance picks the routine for the pair, and the result is compared with the sum
 * of the two radii. Sweep repeats that comparison along a motion, first looking for the smallest
 * gap and then bisecting back to the first touch. Raycast goes another way, with a direct formula
 * for each kind of surface. Results depend on the arguments alone; no state is kept between calls.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>

namespace tt {

WorldShape WorldShape::Sphere(Vec3 centre, float radius) {
  WorldShape s;
  s.core = Core::Point;
  // Both ends sit on the centre because CoreDistance and Raycast read b for a point as well,
  // treating it as a segment of no length.
  s.a = s.b = centre;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Capsule(Vec3 from, Vec3 to, float radius) {
  WorldShape s;
  s.core = Core::Segment;
  s.a = from;
  s.b = to;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Box(Vec3 centre, Quat rotation, Vec3 halfExtents) {
  WorldShape s;
  s.core = Core::Box;
  s.a = s.b = centre;
  s.rotation = rotation;
  s.halfExtents = halfExtents;
  return s;
}

WorldShape WorldShape::Moved(Vec3 delta) const {
  WorldShape s = *this;
  s.a = s.a + delta;
  s.b = s.b + delta;
  return s;
}

Vec3 WorldShape::BoundCentre() const { return core == Core::Segment ? (a + b) * 0.5f : a; }

float WorldShape::BoundRadius() const {
  switch (core) {
    case Core::Point: return radius;
    // A segment 4 long with radius 1 gives 2 + 1 = 3, measured from its midpoint.
    case Core::Segment: return Vec3::Distance(a, b) * 0.5f + radius;
    case Core::Box: return halfExtents.Magnitude();
  }
  return radius;
}

namespace Geometry {

namespace {

constexpr float kEpsilon = 1e-7f;
// Each golden step keeps 0.618 of the bracket, so 32 steps narrow [0, 1] to about 2e-7, near the
// limit of a float; 24 halvings reach about 6e-8.
constexpr int kGoldenSteps = 32;
constexpr int kBisectSteps = 24;
constexpr float kInvPhi = 0.618034f;

// Minimum of a convex function on [0, 1] by golden-section search; returns
// the argument, `value` the function there. The best point evaluated wins:
// a flat bottom (two shapes deep in each other) pulls the bracket to its
// edge, where the middle may already be off the bottom.
template <class F>
float MinimiseConvex(F&& f, float& value) {
  // Both ends are evaluated up front because the inner points never land on them, and the minimum
  // is often there, as when a motion stops short of its target.
  float best = 0.0f;
  value = f(0.0f);
  auto eval = [&](float x) {
    const float v = f(x);
    if (v < value) {
      value = v;
      best = x;
    }
    return v;
  };
  eval(1.0f);
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
  float f1 = eval(x1), f2 = eval(x2);
  for (int i = 0; i < kGoldenSteps; ++i) {
    // The minimum cannot lie beyond the worse inner point, so that end is cut off. The surviving
    // inner point lands where the new bracket needs one, which leaves a single evaluation per
    // step: [0, 1] with points 0.382 and 0.618 becomes [0, 0.618] with points 0.236 and 0.382.
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kInvPhi * (hi - lo);
      f1 = eval(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kInvPhi * (hi - lo);
      f2 = eval(x2);
    }
  }
  eval((lo + hi) * 0.5f);
  return best;
}

// The box's frame: its axes in world space.
void BoxAxes(const WorldShape& box, Vec3 axes[3]) {
  axes[0] = box.rotation * Vec3::Right();
  axes[1] = box.rotation * Vec3::Up();
  axes[2] = box.rotation * Vec3::Forward();
}

// The squared distance to a box is convex along a straight line, so the one-dimensional search
// finds the segment's nearest point without a case for every face, edge and corner.
float SegmentBoxSqr(Vec3 a, Vec3 b, const WorldShape& box) {
  float value = 0.0f;
  MinimiseConvex([&](float u) { return PointBoxSqr(Vec3::LerpUnclamped(a, b, u), box); }, value);
  return value;
}

// Separating-axis test, from Real-Time Collision Detection 4.4.1: the
// largest gap along the fifteen candidate axes.
float BoxBoxGap(const WorldShape& p, const WorldShape& q) {
  Vec3 pa[3], qa[3];
  BoxAxes(p, pa);
  BoxAxes(q, qa);
  const Vec3 t = q.a - p.a;
  // Starts below any real gap, since overlapping intervals give negative values that still have to
  // be compared. The largest of them is convex in a translation, which is what lets Sweep search
  // box pairs too.
  float gap = -Mathf::Infinity;
  auto along = [&](Vec3 axis) {
    const float len = axis.Magnitude();
    if (len < 1e-5f) return;  // parallel edges: the face axes cover it
    const Vec3 l = axis * (1.0f / len);
    float rp = 0, rq = 0;
    for (int i = 0; i < 3; ++i) {
      rp += p.halfExtents[i] * std::fabs(Vec3::Dot(pa[i], l));
      rq += q.halfExtents[i] * std::fabs(Vec3::Dot(qa[i], l));
    }
    // Centre distance along the axis less both half-widths: two boxes of half extent 0.5 whose
    // centres are 3 apart along x leave 3 - 0.5 - 0.5 = 2.
    gap = std::max(gap, std::fabs(Vec3::Dot(t, l)) - rp - rq);
  };
  for (int i = 0; i < 3; ++i) {
    along(pa[i]);
    along(qa[i]);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) along(Vec3::Cross(pa[i], qa[j]));
  return std::max(0.0f, gap);
}

// Expects a unit direction, as the quadratic's leading term is taken to be 1. From 5 units in
// front of a sphere of radius 1, b = -5 and c = 24, so disc = 1 and the hit is at 4. A start
// inside makes the near root negative, and it is clamped to 0.
std::optional<float> RaySphere(const Ray& ray, Vec3 centre, float radius) {
  const Vec3 m = ray.origin - centre;
  const float b = Vec3::Dot(m, ray.direction);
  const float c = Vec3::Dot(m, m) - radius * radius;
  if (c > 0.0f && b > 0.0f) return std::nullopt;  // outside and pointing away
  const float disc = b * b - c;
  if (disc < 0.0f) return std::nullopt;
  return std::max(0.0f, -b - std::sqrt(disc));
}

// The side of a capsule: an infinite cylinder about ab, kept only between
// the two ends.
std::optional<float> RayCylinderSide(const Ray& ray, Vec3 a, Vec3 b, float radius) {
  const Vec3 axis = b - a;
  const float len2 = Vec3::Dot(axis, axis);
  if (len2 < kEpsilon) return std::nullopt;
  const Vec3 n = axis * (1.0f / std::sqrt(len2));
  const Vec3 m = ray.origin - a;
  // Removing the part along the axis from both direction and offset reduces the problem to a ray
  // against a circle. dPerp is no longer of unit length, so qa has to stay in the quadratic.
  const Vec3 dPerp = ray.direction - n * Vec3::Dot(ray.direction, n);
  const Vec3 mPerp = m - n * Vec3::Dot(m, n);
  const float qa = Vec3::Dot(dPerp, dPerp);
  if (qa < kEpsilon) return std::nullopt;  // along the axis: only the ends can be hit
  const float qb = Vec3::Dot(dPerp, mPerp);
  const float qc = Vec3::Dot(mPerp, mPerp) - radius * radius;
  const float disc = qb * qb - qa * qc;
  if (disc < 0.0f) return std::nullopt;
  const float t = (-qb - std::sqrt(disc)) / qa;
  if (t < 0.0f) return std::nullopt;
  const float along = Vec3::Dot(m + ray.direction * t, n);
  // Comparing squares avoids a root, and the sign is checked first because squaring would lose it.
  // Hits past either end are left to the end spheres in Raycast.
  if (along < 0.0f || along * along > len2) return std::nullopt;
  return t;
}

// Slab test in the box's own frame; `axis` is the face the ray enters by.
std::optional<float> RayBox(const Ray& ray, const WorldShape& box, int& axis, float& side) {
  const Quat inv = box.rotation.Inverse();
  const Vec3 o = inv * (ray.origin - box.a);
  const Vec3 d = inv * ray.direction;
  // Starting at 0 rejects a box behind the ray, whose tMax is negative. A ray starting inside
  // never raises tMin, so axis stays -1 and the distance is 0.
  float tMin = 0.0f, tMax = Mathf::Infinity;
  axis = -1;
  side = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float e = box.halfExtents[i];
    if (std::fabs(d[i]) < kEpsilon) {
      if (o[i] < -e || o[i] > e) return std::nullopt;  // parallel and outside this slab
      continue;
    }
    float t1 = (-e - o[i]) / d[i], t2 = (e - o[i]) / d[i];
    // The ray enters by the low face, with its normal at -1, unless it travels towards negative
    // values, which swaps the two crossings. With half extent 1, origin -5 and direction 1, it
    // enters at 4 and leaves at 6.
    float s = -1.0f;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.0f;
    }
    if (t1 > tMin) {
      tMin = t1;
      axis = i;
      side = s;
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

}  // namespace

float ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = Vec3::Dot(ab, ab);
  if (len2 < kEpsilon) return 0.0f;
  return Mathf::Clamp01(Vec3::Dot(p - a, ab) / len2);
}

// Real-Time Collision Detection 5.1.9.
float SegmentSegmentSqr(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Vec3::Dot(d1, d1), e = Vec3::Dot(d2, d2), f = Vec3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kEpsilon && e <= kEpsilon) return Vec3::Dot(r, r);
  if (a <= kEpsilon) {
    t = Mathf::Clamp01(f / e);
  } else {
    const float c = Vec3::Dot(d1, r);
    if (e <= kEpsilon) {
      s = Mathf::Clamp01(-c / a);
    } else {
      const float b = Vec3::Dot(d1, d2);
      const float denom = a * e - b * b;
      // For parallel segments denom vanishes and many values of s are equally good, so 0 is taken;
      // the clamping of t below then moves s if needed.
      s = denom > kEpsilon ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Outside the second segment: clamp t and find s again.
      if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  const Vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
  return Vec3::Dot(gap, gap);
}

float PointBoxSqr(Vec3 p, const WorldShape& box) {
  // In the box's own frame each axis adds only the part beyond its face: half extents of 1 and a
  // local point (3, 0, 2) give 4 + 0 + 1 = 5.
  const Vec3 local = box.rotation.Inverse() * (p - box.a);
  float sqr = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float e = box.halfExtents[i];
    const float v = local[i];
    if (v < -e) sqr += (v + e) * (v + e);
    if (v > e) sqr += (v - e) * (v - e);
  }
  return sqr;
}

float CoreDistance(const WorldShape& s, const WorldShape& o) {
  using C = WorldShape::Core;
  // Has to come before the swap below, which would otherwise recurse forever on two boxes.
  if (s.core == C::Box && o.core == C::Box) return BoxBoxGap(s, o);
  if (s.core == C::Box) return CoreDistance(o, s);
  // From here `s` is a point or a segment; a point is a segment of no length.
  if (o.core == C::Box) return std::sqrt(s.core == C::Point ? PointBoxSqr(s.a, o) : SegmentBoxSqr(s.a, s.b, o));
  return std::sqrt(SegmentSegmentSqr(s.a, s.b, o.a, o.b));
}

// Shapes that just touch count as overlapping: radii 1 and 2 with centres 3 apart return true.
bool Overlap(const WorldShape& s, const WorldShape& o) { return CoreDistance(s, o) <= s.radius + o.radius; }

std::optional<float> Sweep(const WorldShape& s, Vec3 delta, const WorldShape& o) {
  const float reach = s.radius + o.radius;
  auto gap = [&](float t) { return CoreDistance(s.Moved(delta * t), o) - reach; };
  // The bisection below relies on the shapes being apart at 0, so a pair already in contact is
  // answered here.
  if (gap(0.0f) <= 0.0f) return 0.0f;
  // A motion shorter than about 0.0003 counts as standing still.
  if (delta.SqrMagnitude() < kEpsilon) return std::nullopt;
  float closest = 0.0f;
  const float at = MinimiseConvex(gap, closest);
  if (closest > 0.0f) return std::nullopt;
  // Touching at `at`, apart at 0: the first touch lies between.
  float lo = 0.0f, hi = at;
  // Throughout, lo is apart and hi is touching, so the returned share is one at which they touch.
  // Two spheres of radius 1 with centres 6 apart, one moving 10 towards the other, are closest at
  // 0.6 and first touch at 0.4.
  for (int i = 0; i < kBisectSteps; ++i) {
    const float mid = (lo + hi) * 0.5f;
    if (gap(mid) <= 0.0f) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return hi;
}

// Read `normal` only after a hit: it may also have been written for a surface that turns out to
// lie beyond maxDistance.
std::optional<float> Raycast(const Ray& ray, const WorldShape& shape, float maxDistance, Vec3& normal) {
  using C = WorldShape::Core;
  std::optional<float> t;
  if (shape.core == C::Box) {
    int axis = -1;
    float side = 1.0f;
    t = RayBox(ray, shape, axis, side);
    if (t && axis >= 0) {
      Vec3 local{};
      local[axis] = side;
      normal = shape.rotation * local;
    } else if (t) {
      normal = ray.direction * -1.0f;  // started inside
    }
  } else {
    // A capsule is its two end spheres and the side between them, and the nearest hit wins. For a
    // sphere both ends are the same, so the second test changes nothing.
    for (const std::optional<float>& candidate :
         {RaySphere(ray, shape.a, shape.radius), RaySphere(ray, shape.b, shape.radius),
          shape.core == C::Segment ? RayCylinderSide(ray, shape.a, shape.b, shape.radius) : std::nullopt}) {
      if (candidate && (!t || *candidate < *t)) t = candidate;
    }
    if (t) {
      const Vec3 p = ray.GetPoint(*t);
      const Vec3 core = Vec3::LerpUnclamped(shape.a, shape.b, ClosestOnSegment(p, shape.a, shape.b));
      normal = (p - core).Normalized();
      // A unit vector has squared length 1, so a small value means the point lies on the core
      // itself and gives no direction; the normal then faces back along the ray.
      if (normal.SqrMagnitude() < 0.5f) normal = ray.direction * -1.0f;
    }
  }
  if (!t || *t > maxDistance) return std::nullopt;
  return t;
}

std::optional<float> RayTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 e1 = b - a, e2 = c - a;
  const Vec3 p = Vec3::Cross(ray.direction, e2);
  const float det = Vec3::Dot(e1, p);
  if (std::fabs(det) < 1e-9f) return std::nullopt;  // parallel to the triangle
  const float inv = 1.0f / det;
  const Vec3 s = ray.origin - a;
  const float u = Vec3::Dot(s, p) * inv;
  // u and v are the hit's weights on b and c, and a gets the rest, so none may be negative.
  // Weights 0.25 and 0.25 are inside; 0.75 and 0.5 add up to 1.25 and lie beyond edge bc.
  if (u < 0.0f || u > 1.0f) return std::nullopt;
  const Vec3 q = Vec3::Cross(s, e1);
  const float v = Vec3::Dot(ray.direction, q) * inv;
  if (v < 0.0f || u + v > 1.0f) return std::nullopt;
  const float t = Vec3::Dot(e2, q) * inv;
  if (t < 0.0f) return std::nullopt;
  return t;
}

}  // namespace Geometry

}  // namespace tt
