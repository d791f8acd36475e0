/*
 * Turns each collider's own dimensions and its transform into a world-space shape, and answers ray
 * queries against that shape. Shape() works everything out afresh from the transform on every
 * call, so a result describes only that moment. Enabling finds the carrying body, records where
 * the next sweep starts and then joins the physics world; disabling leaves it. The mesh variant
 * uses its box only as a first test for rays and then searches its triangles.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/builder.h"
#include "engine/render/mesh_asset.h"

namespace tt {

namespace {
// Mirrored objects have negative scales, and a scale of -2 must still double a size instead of
// turning a radius or an extent negative.
Vec3 AbsScale(const Transform& t) {
  const Vec3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
}  // namespace

Rigidbody* Collider::attachedRigidbody() const { return body_.get(); }

void Collider::OnEnable() {
  body_ = Handle<Rigidbody>(GetComponentInParent<Rigidbody>());
  // Recorded again on every enabling, so the first sweep starts here and not where the collider
  // was when it was switched off.
  sweepFrom_ = Shape().BoundCentre();
  Physics::Add(this);
}

void Collider::OnDisable() { Physics::Remove(this); }

void Collider::ResetSweep() { sweepFrom_ = Shape().BoundCentre(); }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Vec3 normal;
  std::optional<float> t = Geometry::Raycast(ray, Shape(), maxDistance, normal);
  // A miss returns before `hit` is touched, so the caller keeps whatever it held.
  if (!t) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = *t;
  hit.point = ray.GetPoint(*t);
  hit.normal = normal;
  hit.triangleIndex = -1;
  return true;
}

void Collider::Reflect(TypeBuilder<Collider>& b) {
  b.Name("Collider");
  b.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

WorldShape SphereCollider::Shape() const {
  const Transform& t = transform();
  const Vec3 s = AbsScale(t);
  // A sphere stays round under uneven scale, so the largest axis decides: radius 0.5 under scale
  // (1, 3, 2) becomes 1.5.
  return WorldShape::Sphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b) {
  b.Name("SphereCollider");
  b.Base<Collider>().Field("radius", &SphereCollider::radius);
}

WorldShape BoxCollider::Shape() const {
  const Transform& t = transform();
  // `size` is edge to edge while the shape takes half extents: an edge of 1.4 under scale 2 gives
  // 1.4.
  return WorldShape::Box(t.TransformPoint(center), t.rotation(), Vec3::Scale(size, AbsScale(t)) * 0.5f);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& b) {
  b.Name("BoxCollider");
  b.Base<Collider>().Field("size", &BoxCollider::size);
}

WorldShape CapsuleCollider::Shape() const {
  const Transform& t = transform();
  const Vec3 s = AbsScale(t);
  // The clamp keeps the indexing below within x, y and z; a direction of 5 counts as 2.
  const int axis = std::clamp(direction, 0, 2);
  // The radius grows with the larger of the two scales across the axis.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = radius * across;
  // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 1 - 0.5 =
  // 0.5. A short capsule stops at 0, where both ends meet.
  const float half = std::max(0.0f, height * s[axis] * 0.5f - r);
  Vec3 local{};
  local[axis] = 1.0f;
  const Vec3 c = t.TransformPoint(center);
  const Vec3 along = (t.rotation() * local) * half;
  return WorldShape::Capsule(c - along, c + along, r);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& b) {
  b.Name("CapsuleCollider");
  b.Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

WorldShape MeshCollider::Shape() const {
  const Transform& t = transform();
  if (sharedMesh == nullptr) return WorldShape::Sphere(t.TransformPoint(center), 0.0f);
  const MeshBounds bounds = sharedMesh->Bounds();
  return WorldShape::Box(t.TransformPoint(bounds.Center()), t.rotation(),
                         Vec3::Scale(bounds.Size(), AbsScale(t)) * 0.5f);
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  if (sharedMesh == nullptr) return false;
  // Cheap rejection by the bounds before the triangles.
  Vec3 ignored;
  if (!Geometry::Raycast(ray, Shape(), maxDistance, ignored)) return false;
  const Transform& t = transform();
  bool found = false;
  // Triangle numbers run on across submeshes: after a first submesh of 12 triangles, triangle 3 of
  // the second is reported as 15.
  int base = 0;
  for (size_t s = 0; s < sharedMesh->SubMeshCount(); ++s) {
    const MeshData& data = sharedMesh->Data(s);
    const size_t triangles = data.TriangleCount();
    for (size_t i = 0; i < triangles; ++i) {
      const Vec3 a = t.TransformPoint(data.vertices[data.indices[i * 3]].position);
      const Vec3 b = t.TransformPoint(data.vertices[data.indices[i * 3 + 1]].position);
      const Vec3 c = t.TransformPoint(data.vertices[data.indices[i * 3 + 2]].position);
      std::optional<float> d = Geometry::RayTriangle(ray, a, b, c);
      // `hit.distance` means something only once `found` is set, because the caller's value may be
      // left in it. On equal distances the earlier triangle stays.
      if (!d || *d > maxDistance || (found && *d >= hit.distance)) continue;
      found = true;
      hit.collider = const_cast<MeshCollider*>(this);
      hit.distance = *d;
      hit.point = ray.GetPoint(*d);
      Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
      // Triangles are hit from either face, so the normal is turned to point against the ray.
      hit.normal = Vec3::Dot(n, ray.direction) > 0 ? n * -1.0f : n;
      hit.triangleIndex = base + static_cast<int>(i);
    }
    base += static_cast<int>(triangles);
  }
  return found;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& b) {
  b.Name("MeshCollider");
  b.Base<Collider>().Field("sharedMesh", &MeshCollider::sharedMesh);
}

}  // namespace tt
