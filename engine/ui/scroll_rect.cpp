#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

namespace {

// Below this many screen pixels a second a glide stops.
constexpr float kRestSpeed = 1.0f;

}  // namespace

void ScrollRect::Awake() { viewport_ = Handle<RectTransform>(GetComponent<RectTransform>()); }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = Vec2{};
}

void ScrollRect::Room(Vec2& low, Vec2& high) const {
  low = high = Vec2{};
  const RectTransform* view = viewport_.get();
  const RectTransform* inner = content.get();
  if (view == nullptr || inner == nullptr) return;
  const Rect v = view->ScreenRect();
  const Rect c = inner->ScreenRect();
  // Content narrower than the viewport keeps its left edge on the viewport's,
  // content shorter keeps its top edge on it.
  if (c.width <= v.width) {
    low.x = high.x = v.xMin() - c.xMin();
  } else {
    low.x = v.xMax() - c.xMax();
    high.x = v.xMin() - c.xMin();
  }
  if (c.height <= v.height) {
    low.y = high.y = v.yMax() - c.yMax();
  } else {
    low.y = v.yMax() - c.yMax();
    high.y = v.yMin() - c.yMin();
  }
}

Vec2 ScrollRect::ScrollBy(Vec2 screenDelta) {
  RectTransform* inner = content.get();
  const RectTransform* view = viewport_.get();
  if (inner == nullptr || view == nullptr) return Vec2{};
  Vec2 low, high;
  Room(low, high);
  const Vec2 move{horizontal ? Mathf::Clamp(screenDelta.x, low.x, high.x) : 0.0f,
                  vertical ? Mathf::Clamp(screenDelta.y, low.y, high.y) : 0.0f};
  if (move.x == 0.0f && move.y == 0.0f) return move;
  // Screen pixels to the units anchoredPosition counts in: the scale of the
  // content's frame (its parent's, as content is not scaled itself).
  const UiSpace parent = inner->Layout().space;
  const Vec2 scale{std::fabs(parent.scale.x), std::fabs(parent.scale.y)};
  if (scale.x <= 0.0f || scale.y <= 0.0f) return Vec2{};
  inner->anchoredPosition = inner->anchoredPosition + Vec2{move.x / scale.x, move.y / scale.y};
  return move;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Vec2 low, high;
  Room(low, high);
  // At the top edge nothing is left to reveal upwards (low.y = 0), at the
  // bottom nothing downwards (high.y = 0); likewise left and right.
  Vec2 out{};
  if (horizontal && high.x > low.x) out.x = Mathf::Clamp01(high.x / (high.x - low.x));
  if (vertical && high.y > low.y) out.y = Mathf::Clamp01(-low.y / (high.y - low.y));
  return out;
}

void ScrollRect::BeginDrag() {
  dragging_ = true;
  velocity = Vec2{};
  dragMoved_ = Vec2{};
}

void ScrollRect::Drag(Vec2 screenDelta) {
  if (!dragging_) return;
  dragMoved_ = dragMoved_ + ScrollBy(screenDelta);
}

void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::Update() {
  const float dt = Time::UnscaledDeltaTime();
  if (dragging_) {
    // The speed of the finger over the last frames, so a flick keeps going.
    if (dt > 0.0f) velocity = Vec2::Lerp(velocity, dragMoved_ * (1.0f / dt), 0.5f);
    dragMoved_ = Vec2{};
    return;
  }
  if (!inertia || dt <= 0.0f) {
    velocity = Vec2{};
    return;
  }
  if (std::fabs(velocity.x) < kRestSpeed && std::fabs(velocity.y) < kRestSpeed) {
    velocity = Vec2{};
    return;
  }
  const Vec2 wanted = velocity * dt;
  const Vec2 moved = ScrollBy(wanted);
  // An edge stops the glide on that axis.
  if (moved.x != wanted.x) velocity.x = 0.0f;
  if (moved.y != wanted.y) velocity.y = 0.0f;
  velocity = velocity * std::pow(Mathf::Clamp01(decelerationRate), dt);
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& b) {
  b.Name("ScrollRect");
  b.Field("content", &ScrollRect::content)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("dragThreshold", &ScrollRect::dragThreshold);
}

}  // namespace tt
