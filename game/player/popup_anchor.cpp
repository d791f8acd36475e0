/*
 * Places a UI rect at the screen position of a world point beside the tree's ground model. Start
 * caches the rect and its root canvas; LateUpdate projects the point to pixels, lowers it beneath
 * the elements in `below`, and converts it to canvas units measured from the screen centre. If
 * something needed is absent or the point cannot be used, the rect keeps its last position.
 */
#include "game/player/popup_anchor.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/tree/tree_controller.h"

namespace tt {

void PopupAnchor::Start() {
  rect_ = Handle<RectTransform>(GetComponent<RectTransform>());
  canvas_ = Handle<Canvas>(Canvas::RootOf(gameObject()));
}

void PopupAnchor::LateUpdate() {
  RectTransform* rt = rect_.get();
  const Canvas* canvas = canvas_.get();
  const TreeController* t = tree.get();
  const Camera* cam = Camera::main();
  if (rt == nullptr || canvas == nullptr || t == nullptr || cam == nullptr) return;
  const GameObject* ground = t->layersModel.get();
  if (ground == nullptr) return;
  const Vec3 at = ground->transform().position() + Vec3{side, height, 0.0f};
  const Vec3 screen = cam->WorldToScreenPoint(at);
  // A point level with or behind the camera has no usable screen position.
  if (screen.z <= 0.0f) return;
  const float scale = canvas->scaleFactor();
  if (scale <= 0.0f) return;
  float y = screen.y;
  if (!below.empty()) {
    float ceiling = static_cast<float>(Screen::height());
    // Only what stands above the pop-ups' own width counts.
    const float left = screen.x, right = screen.x + rt->sizeDelta.x * scale * rt->transform().localScale.x;
    for (const Handle<RectTransform>& h : below) {
      const RectTransform* r = h.get();
      if (r == nullptr) continue;
      const Rect above = r->ScreenRect();
      // The rect is taken to reach rightward from the point; edges that just touch count as
      // overlap.
      if (above.x <= right && above.x + above.width >= left) ceiling = std::min(ceiling, above.y);
    }
    // Headroom is scaled to pixels first: ceiling 1500, headroom 200, canvas scale 1.5 and local
    // scale 1 hold y at 1200 or lower.
    y = std::min(y, ceiling - headroom * scale * rt->transform().localScale.y);
  }
  // The pop-ups' parent is anchored at the canvas's centre.
  rt->anchoredPosition = {(screen.x - 0.5f * static_cast<float>(Screen::width())) / scale,
                          (y - 0.5f * static_cast<float>(Screen::height())) / scale};
}

void PopupAnchor::Reflect(TypeBuilder<PopupAnchor>& b) {
  b.Name("PopupAnchor");
  b.Field("tree", &PopupAnchor::tree)
      .Field("side", &PopupAnchor::side)
      .Field("height", &PopupAnchor::height)
      .Field("below", &PopupAnchor::below)
      .Field("headroom", &PopupAnchor::headroom);
}

}  // namespace tt
