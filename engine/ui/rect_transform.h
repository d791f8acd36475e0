#pragma once
// The UI rectangle of an object, beside its Transform: anchors in the parent
// rect, a pivot, and a position and size relative to the anchors. The
// Transform's local scale and z rotation still apply (about the pivot), so
// scale and rotation animations work on UI; its local position does not:
// anchoredPosition places the element.
//
// The parent rect is the nearest ancestor's RectTransform, or the canvas
// (the whole screen in canvas units) for an object carrying a Canvas.
#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/ui_space.h"

namespace tt {

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100.0f, 100.0f};
  // run-time: multiplies the Transform's scale when laid out; a pressed
  // button sinks through it without touching what animations set.
  float pressScale = 1.0f;

  // The rect relative to the pivot, in canvas units (x, y is its minimum corner).
  Rect rect() const { return Layout().rect; }
  // Its bounds in screen pixels.
  Rect ScreenRect() const { return Layout().ScreenBounds(); }
  // Worked out from the parent chain on each call.
  UiLayout Layout() const;

  // The anchored position with the Transform's local z (slide animations).
  Vec3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vec3 p);

  // Lays `child` out inside a parent already laid out.
  static UiLayout LayoutIn(const UiLayout& parent, const RectTransform& child);
  // The layout of a canvas root: the whole screen.
  static UiLayout CanvasRoot(float scaleFactor, Vec2 screenPixels);

  static void Reflect(TypeBuilder<RectTransform>& b);
};

}  // namespace tt
