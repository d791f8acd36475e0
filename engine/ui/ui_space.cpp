#include "engine/ui/ui_space.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace tt {

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float r = degrees * Mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vec2 UiSpace::ToScreen(Vec2 local) const { return origin + Rotate(Vec2::Scale(local, scale), angle); }

Vec2 UiSpace::FromScreen(Vec2 screen) const {
  Vec2 v = Rotate(screen - origin, -angle);
  // A collapsed axis maps everything to its line; nothing lies off it.
  return {scale.x != 0.0f ? v.x / scale.x : 1e30f, scale.y != 0.0f ? v.y / scale.y : 1e30f};
}

UiSpace UiSpace::Child(Vec2 localOrigin, float localAngle, Vec2 localScale) const {
  return UiSpace{ToScreen(localOrigin), angle + localAngle, Vec2::Scale(scale, localScale)};
}

Rect UiLayout::ScreenBounds() const {
  const Vec2 corners[4] = {space.ToScreen({rect.xMin(), rect.yMin()}), space.ToScreen({rect.xMax(), rect.yMin()}),
                           space.ToScreen({rect.xMin(), rect.yMax()}), space.ToScreen({rect.xMax(), rect.yMax()})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = Vec2::Min(lo, c);
    hi = Vec2::Max(hi, c);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool UiLayout::Contains(Vec2 screenPoint) const {
  const Vec2 p = space.FromScreen(screenPoint);
  // Closed on every side: a tap on the very edge of a button still counts.
  return p.x >= rect.xMin() && p.x <= rect.xMax() && p.y >= rect.yMin() && p.y <= rect.yMax();
}

}  // namespace tt
