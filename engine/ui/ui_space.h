#pragma once
// Where a UI element sits on screen: its local frame (origin at its pivot,
// in canvas units) mapped to screen pixels by a rotation and a scale. The
// scale is carried per axis; under rotation a non-uniform parent scale is
// applied to the child's offsets, not sheared into it, which is what UI
// animations (uniform pops, spins) need.
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace tt {

struct UiSpace {
  Vec2 origin{};           // screen pixels of the local origin
  float angle = 0.0f;      // degrees, counter-clockwise
  Vec2 scale{1.0f, 1.0f};  // pixels per local unit

  Vec2 ToScreen(Vec2 local) const;
  Vec2 FromScreen(Vec2 screen) const;
  // A child frame whose origin is at `localOrigin` of this one.
  UiSpace Child(Vec2 localOrigin, float localAngle, Vec2 localScale) const;
};

// A RectTransform as laid out: its frame and its rect in that frame.
struct UiLayout {
  UiSpace space;
  Rect rect;  // local, relative to the pivot

  // The axis-aligned screen rect when unrotated; the bounds of the rotated
  // rect otherwise.
  Rect ScreenBounds() const;
  bool Contains(Vec2 screenPoint) const;
};

}  // namespace tt
