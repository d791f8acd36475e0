#pragma once
// A collider's shape in world space, as the contact tests see it: a core (a
// point, a segment or an oriented box) grown by a radius. A sphere is a point
// with a radius, a capsule a segment with a radius, a box a box with none.
//
// The distance between two cores is convex in a translation of either, so
// a sweep can look for the first touch with a one-dimensional search along
// the motion, whatever the pair of shapes.
#include <optional>

#include "engine/math/quat.h"
#include "engine/math/ray.h"
#include "engine/math/vec.h"

namespace tt {

struct WorldShape {
  enum class Core { Point, Segment, Box };

  Core core = Core::Point;
  Vec3 a{};                          // point; segment start; box centre
  Vec3 b{};                          // segment end
  Quat rotation = Quat::Identity();  // box
  Vec3 halfExtents{};                // box
  float radius = 0.0f;

  static WorldShape Sphere(Vec3 centre, float radius);
  static WorldShape Capsule(Vec3 from, Vec3 to, float radius);
  static WorldShape Box(Vec3 centre, Quat rotation, Vec3 halfExtents);

  WorldShape Moved(Vec3 delta) const;
  // A sphere holding the whole shape.
  Vec3 BoundCentre() const;
  float BoundRadius() const;
};

namespace Geometry {

// Parameter in [0, 1] of the point of segment ab closest to p.
float ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b);
// Squared distance between segments p1q1 and p2q2.
float SegmentSegmentSqr(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);
// Squared distance from p to the box (0 inside).
float PointBoxSqr(Vec3 p, const WorldShape& box);

// Distance between the cores of two shapes (0 when the cores meet); for two
// boxes a lower bound that is 0 exactly when they overlap.
float CoreDistance(const WorldShape& s, const WorldShape& o);
bool Overlap(const WorldShape& s, const WorldShape& o);

// `s` moves by `delta`; the share of the motion in [0, 1] at which it first
// touches `o`, or none.
std::optional<float> Sweep(const WorldShape& s, Vec3 delta, const WorldShape& o);

// Distance along the ray to the shape's surface; 0 when the ray starts
// inside; none when it misses within maxDistance. `normal` is the surface's
// outward normal there.
std::optional<float> Raycast(const Ray& ray, const WorldShape& shape, float maxDistance, Vec3& normal);
// Moller-Trumbore; distance along the ray to triangle abc, either face.
std::optional<float> RayTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c);

}  // namespace Geometry

}  // namespace tt
