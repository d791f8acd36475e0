/*
 * Converts between local and world space by walking the parent chain. The hierarchy itself lives
 * in the game objects, so parent and child calls are forwarded there. Only local values are
 * stored: world setters convert through the parent first, and a change to an ancestor shows in the
 * next world read.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"

namespace tt {

Transform& Component::transform() const { return owner_->transform(); }

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const {
  size_t n = 0;
  // Destroyed children can still be listed; GetChild skips them too, so indices below this count
  // match.
  for (GameObject* c : gameObject().children()) n += c->IsDestroyed() ? 0 : 1;
  return n;
}

Transform* Transform::GetChild(size_t index) const {
  for (GameObject* c : gameObject().children()) {
    if (c->IsDestroyed()) continue;
    if (index-- == 0) return &c->transform();
  }
  return nullptr;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  // Scale, rotate, then move, from this level outwards. Unrotated, with scale 2 and position x 10,
  // x 1 becomes 12.
  for (const Transform* t = this; t != nullptr; t = t->parent())
    p = t->localRotation * Vec3::Scale(t->localScale, p) + t->localPosition;
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // The outermost parent is undone first, the reverse of TransformPoint.
  Vec3 p = parent() ? parent()->InverseTransformPoint(world) : world;
  Vec3 unrotated = localRotation.Inverse() * (p - localPosition);
  // A zero scale has no inverse; that axis reads 0 instead of infinity or NaN.
  auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  return Vec3{safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y),
              safeDiv(unrotated.z, localScale.z)};
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  Quat q = localRotation;
  for (const Transform* t = parent(); t != nullptr; t = t->parent()) q = t->localRotation * q;
  return q;
}

void Transform::SetRotation(Quat world) {
  Transform* p = parent();
  // World is parent times local, so the parent's inverse goes on the left.
  localRotation = p ? p->rotation().Inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  // Multiplied per axis, ignoring rotations between levels.
  for (const Transform* t = parent(); t != nullptr; t = t->parent()) s = Vec3::Scale(t->localScale, s);
  return s;
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 dir = worldTarget - position();
  // Within about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

void Transform::Reflect(TypeBuilder<Transform>& b) {
  b.Name("Transform");
  b.Field("localPosition", &Transform::localPosition)
      .Field("localRotation", &Transform::localRotation)
      .Field("localScale", &Transform::localScale)
      .Method("SetActive", &Transform::SetActive);
}

void Transform::SetActive(bool active) { gameObject().SetActive(active); }

}  // namespace tt
