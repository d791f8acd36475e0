/*
 * Puts an object at a target plus an offset, outright in Place or eased in OnTreeMoved, and swaps
 * the offset when a screen-class index arrives. A new offset moves nothing by itself; the next
 * Place or OnTreeMoved applies it.
 */
#include "game/ui/relative_placement.h"

#include "engine/core/screen.h"
#include "engine/math/mathf.h"
#include "engine/reflect/builder.h"
#include "game/framework/event_payloads.h"

namespace tt {

void RelativePlacement::Place() {
  if (Transform* target = relativeTo.get()) transform().SetPosition(target->position() + offset);
}

void RelativePlacement::OnTreeMoved(const Payload& data) {
  // Clamped because LerpUnclamped would carry the object past the goal on progress above 1.
  float progress = Mathf::Clamp01(data[events::TreeMove::progress]);
  Vec3 goal = data[events::TreeMove::location] + offset;
  // Eases from the current position, not from where the move began, so steps compound: 10 away
  // from a fixed goal, progress 0.5 and then 0.75 leave 5 and then 1.25. Progress 1 lands on the
  // goal.
  transform().SetPosition(Vec3::LerpUnclamped(transform().position(), goal, progress));
}

void RelativePlacement::OnResolutionChanged(const Payload& data) {
  int index = data[events::ResolutionFixed::shape];
  // A layout list shorter than the screen classes keeps the authored offset.
  if (index >= 0 && static_cast<size_t>(index) < offsetData.positions.size()) offset = offsetData.GetPositionAt(index);
}

void RelativePlacement::Reflect(TypeBuilder<RelativePlacement>& b) {
  b.Name("RelativePlacement");
  b.Field("offset", &RelativePlacement::offset)
      .Field("relativeTo", &RelativePlacement::relativeTo)
      .Field("offsetData", &RelativePlacement::offsetData)
      .Method("Place", &RelativePlacement::Place)
      .Method("OnTreeMoved", &RelativePlacement::OnTreeMoved)
      .Method("OnResolutionChanged", &RelativePlacement::OnResolutionChanged);
}

void ResFixController::Awake() {
  screenRatio = Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 0;
  // 1080 x 1920 is 0.5625 and sends 1; 1080 x 2400 is 0.45 and sends 0. A screen without height
  // has ratio 0 and sends 0.
  Raise(resolutionFixedEvent, Payload{Box(screenRatio >= kWideRatio ? 1 : 0)});
}

void ResFixController::Reflect(TypeBuilder<ResFixController>& b) {
  b.Name("ResFixController");
  b.Field("screenRatio", &ResFixController::screenRatio)
      .Field("resolutionFixedEvent", &ResFixController::resolutionFixedEvent);
}

}  // namespace tt
