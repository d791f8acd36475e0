/*
 * Keeps a shadow on the ground beneath its moving parent and shrinks it as the parent rises. Awake
 * records the rest pose that each LateUpdate starts from, so the shrinking does not build up over
 * frames.
 */
#include "game/animals/ground_shadow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "game/animals/movement_pattern_controller.h"

namespace tt {

void GroundShadow::Awake() {
  restPosition_ = transform().localPosition;
  restScale_ = transform().localScale;
  if (Transform* parent = transform().parent()) {
    owner_ = Handle<Transform>(parent);
    movement_ = Handle<MovementPatternController>(parent->gameObject().GetComponent<MovementPatternController>());
  }
}

void GroundShadow::LateUpdate() {
  const Transform* owner = owner_.get();
  const MovementPatternController* movement = movement_.get();
  // Until the ground height is known the shadow stays as it was.
  if (owner == nullptr || movement == nullptr || !movement->HasGround()) return;
  const Vec3 at = owner->position();
  const float ground = movement->GroundHeight();
  const float lift = std::max(0.0f, at.y - ground);
  // Follows the parent sideways but not upwards; the rest height serves as the offset above the
  // ground.
  transform().SetPosition({at.x, ground + restPosition_.y, at.z});
  // With shrinkPerUnit 0.5, a lift of 1 gives half the width, and smallest is the floor for higher
  // jumps.
  const float share = std::max(smallest, 1.0f - shrinkPerUnit * lift);
  transform().localScale = {restScale_.x * share, restScale_.y, restScale_.z * share};
}

void GroundShadow::Reflect(TypeBuilder<GroundShadow>& b) {
  b.Name("GroundShadow");
  b.Field("shrinkPerUnit", &GroundShadow::shrinkPerUnit).Field("smallest", &GroundShadow::smallest);
}

}  // namespace tt
