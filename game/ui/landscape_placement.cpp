/*
 * Swaps a RectTransform between its authored portrait layout and a landscape one. The first Place
 * that finds the rect copies the authored values; later calls compare the screen's shape with the
 * layout shown and rewrite the rect only when the two differ. Landscape values are resolved
 * against that copy, not against the rect's current values, so turning back and forth does not
 * drift.
 */
#include "game/ui/landscape_placement.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/ui/rect_transform.h"

namespace tt {

namespace {
// Chosen for each axis alone: wide {10, kSame} over portrait {3, 4} gives {10, 4}.
Vec2 Pick(Vec2 wide, Vec2 portrait) {
  return {wide.x != LandscapePlacement::kSame ? wide.x : portrait.x,
          wide.y != LandscapePlacement::kSame ? wide.y : portrait.y};
}
}  // namespace

void LandscapePlacement::Awake() { Place(); }

// A window can be turned (resized) while the scene runs.
void LandscapePlacement::Update() { Place(); }

void LandscapePlacement::Place() {
  if (!placed_) {
    rect_ = Handle<RectTransform>(GetComponent<RectTransform>());
    const RectTransform* rt = rect_.get();
    // placed_ stays false here, so the next frame's call tries again.
    if (rt == nullptr) return;
    // Must be taken before the first Show writes to the rect, or landscape values would be kept as
    // the portrait ones.
    portrait_ = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta, rt->transform().localScale};
    placed_ = true;
    // The portrait values are in the rect already, so only a landscape start has to write.
    if (Screen::Landscape()) Show(true);
    return;
  }
  if (Screen::Landscape() != landscape) Show(!landscape);
}

void LandscapePlacement::Show(bool wide) {
  landscape = wide;
  RectTransform* rt = rect_.get();
  if (rt == nullptr) return;
  if (!wide) {
    rt->anchorMin = portrait_.anchorMin;
    rt->anchorMax = portrait_.anchorMax;
    rt->pivot = portrait_.pivot;
    rt->anchoredPosition = portrait_.anchoredPosition;
    rt->sizeDelta = portrait_.sizeDelta;
    rt->transform().localScale = portrait_.scale;
    return;
  }
  // The shared anchor wins over anchorMin, which wins over the portrait value: anchor {0.5, kSame}
  // with anchorMin {0, 0} gives {0.5, 0}.
  rt->anchorMin = Pick(anchor, Pick(anchorMin, portrait_.anchorMin));
  rt->anchorMax = Pick(anchor, Pick(anchorMax, portrait_.anchorMax));
  rt->pivot = Pick(pivot, portrait_.pivot);
  rt->anchoredPosition = Pick(anchoredPosition, portrait_.anchoredPosition);
  rt->sizeDelta = Pick(sizeDelta, portrait_.sizeDelta);
  rt->transform().localScale = scale != kSame ? Vec3{scale, scale, scale} : portrait_.scale;
}

void LandscapePlacement::Reflect(TypeBuilder<LandscapePlacement>& b) {
  b.Name("LandscapePlacement");
  b.Field("anchorMin", &LandscapePlacement::anchorMin)
      .Field("anchorMax", &LandscapePlacement::anchorMax)
      .Field("anchor", &LandscapePlacement::anchor)
      .Field("pivot", &LandscapePlacement::pivot)
      .Field("anchoredPosition", &LandscapePlacement::anchoredPosition)
      .Field("sizeDelta", &LandscapePlacement::sizeDelta)
      .Field("scale", &LandscapePlacement::scale)
      .Field("landscape", &LandscapePlacement::landscape);
}

}  // namespace tt
