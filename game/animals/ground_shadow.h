#pragma once
// Keeps an animal's round shadow on the ground under it: when the animal
// leaves the ring (a pattern's jump, floating up in fever mode) the shadow
// stays on the floor and shrinks with the height, so the animal reads as in
// the air rather than as carrying its shadow up.
#include "engine/base/handle.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class MovementPatternController;
class Transform;

class GroundShadow : public Component {
 public:
  // Share of the shadow's size lost per unit of height: at the fever height
  // (3 units) the shadow is about half its size.
  float shrinkPerUnit = 0.15f;
  float smallest = 0.25f;  // never smaller than this share

  static void Reflect(TypeBuilder<GroundShadow>& b);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Handle<Transform> owner_;
  Handle<MovementPatternController> movement_;
  Vec3 restPosition_{};  // local, on the ring
  Vec3 restScale_{1, 1, 1};
};

}  // namespace tt
