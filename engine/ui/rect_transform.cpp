/*
 * Works out an element's place on screen by recursion: Layout asks ParentLayout for the nearest
 * ancestor that has a layout, which climbs until it meets a root canvas or runs out of parents.
 * LayoutIn then applies anchors, pivot, rotation and scale on the way back down. Nothing is
 * cached, so the cost of a call grows with the depth of the chain.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/ui/canvas.h"

namespace tt {

namespace {

Vec2 ScreenPixels() { return {float(Screen::width()), float(Screen::height())}; }

// A root canvas is the screen whether or not it carries a RectTransform.
const Canvas* RootCanvasOn(const GameObject& o) {
  const Canvas* c = o.GetComponent<Canvas>();
  return c != nullptr && Canvas::RootOf(o) == c ? c : nullptr;
}

UiLayout ParentLayout(const GameObject& o) {
  // Parents with neither a root canvas nor a RectTransform are passed over, so their Transforms
  // have no effect. The canvas test comes first because such an object may carry a RectTransform
  // as well.
  for (const GameObject* p = o.parent(); p != nullptr; p = p->parent()) {
    if (const Canvas* c = RootCanvasOn(*p)) return RectTransform::CanvasRoot(c->scaleFactor(), ScreenPixels());
    if (const auto* r = p->GetComponent<RectTransform>()) return r->Layout();
  }
  // Outside any canvas the screen itself, in pixels, is the parent.
  return RectTransform::CanvasRoot(1.0f, ScreenPixels());
}

}  // namespace

UiLayout RectTransform::CanvasRoot(float scaleFactor, Vec2 screen) {
  // Avoids dividing by zero. At scale 2 a 1920 by 1080 screen becomes 960 by 540 units, centred on
  // pixel (960, 540).
  const float s = scaleFactor > 0 ? scaleFactor : 1.0f;
  const Vec2 size = screen / s;
  return UiLayout{UiSpace{screen * 0.5f, 0.0f, {s, s}}, Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}};
}

UiLayout RectTransform::LayoutIn(const UiLayout& parent, const RectTransform& c) {
  const Rect& p = parent.rect;
  // In a parent 400 wide with a centred pivot, anchors 0 and 1 give -200 and 200, and a sizeDelta
  // of -20 makes the child 380 wide.
  const Vec2 lo{p.x + c.anchorMin.x * p.width, p.y + c.anchorMin.y * p.height};
  const Vec2 hi{p.x + c.anchorMax.x * p.width, p.y + c.anchorMax.y * p.height};
  const Vec2 size = (hi - lo) + c.sizeDelta;
  // The pivot sits at anchoredPosition from the anchors' point under the pivot.
  const Vec2 pivotAt = lo + Vec2::Scale(hi - lo, c.pivot) + c.anchoredPosition;
  const Transform& t = c.transform();
  const UiSpace space = parent.space.Child(pivotAt, t.localEulerAngles().z, ToVec2(t.localScale) * c.pressScale);
  return UiLayout{space, Rect{-c.pivot.x * size.x, -c.pivot.y * size.y, size.x, size.y}};
}

UiLayout RectTransform::Layout() const {
  const GameObject& o = gameObject();
  if (const Canvas* canvas = RootCanvasOn(o)) return CanvasRoot(canvas->scaleFactor(), ScreenPixels());
  return LayoutIn(ParentLayout(o), *this);
}

Vec3 RectTransform::anchoredPosition3D() const {
  return {anchoredPosition.x, anchoredPosition.y, transform().localPosition.z};
}

void RectTransform::SetAnchoredPosition3D(Vec3 p) {
  anchoredPosition = {p.x, p.y};
  // Layout ignores the local x and y, so only z is written.
  transform().localPosition.z = p.z;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& b) {
  b.Name("RectTransform");
  b.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace tt
