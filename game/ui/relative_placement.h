#pragma once
// Keeps an object (the camera, the player's stand) at an offset from
// another, picks the offset for the screen class, and eases it along when
// the tree moves to its next place.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/reflect/value.h"
#include "game/framework/game_event.h"
#include "game/framework/offset_data.h"

namespace tt {

class RelativePlacement : public Component {
 public:
  Vec3 offset{};
  Handle<Transform> relativeTo;
  OffsetData offsetData;

  void Place();
  void OnTreeMoved(const Payload& data);
  void OnResolutionChanged(const Payload& data);

  static void Reflect(TypeBuilder<RelativePlacement>& b);
};

// Tells the layouts whether the screen is a wide one (width / height of
// 0.55 or more) once, when it is created.
class ResFixController : public Component {
 public:
  static constexpr float kWideRatio = 0.55f;

  float screenRatio = 0;
  GameEvent* resolutionFixedEvent = nullptr;

  static void Reflect(TypeBuilder<ResFixController>& b);

 protected:
  void Awake() override;
};

}  // namespace tt
