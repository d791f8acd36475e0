#pragma once
// Position, rotation and scale relative to the parent object. World values
// are worked out from the parent chain on each read; chains are shallow.
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace tt {

class Transform final : public Component {
 public:
  Vec3 localPosition{};
  Quat localRotation = Quat::Identity();
  Vec3 localScale{1, 1, 1};

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const;
  Transform* GetChild(size_t index) const;

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  void Translate(Vec3 delta) { localPosition = localPosition + delta; }
  void Rotate(Vec3 eulerDegrees) { localRotation = localRotation * Quat::Euler(eulerDegrees); }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

  // The object's own active flag, so data can show and hide whole screens.
  void SetActive(bool active);

  static void Reflect(TypeBuilder<Transform>& b);
};

}  // namespace tt
