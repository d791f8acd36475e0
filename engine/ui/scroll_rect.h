#pragma once
// A scroll view: the pointer drags `content` inside this object's rect (its
// viewport, which usually carries a Mask and an image that catches the
// drag). The content stops at its edges: it never leaves a gap inside the
// viewport, and content smaller than the viewport stays with its top (or
// left) edge on the viewport's. Let go while moving and it glides on,
// slowing by `decelerationRate` each second, on unscaled time so that lists
// scroll while the game is paused.
//
// A press that starts on a button inside the content stays a press until
// the pointer has moved `dragThreshold` screen pixels; from then on it
// drags the content and the button is let go without a click.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/rect_transform.h"

namespace tt {

class ScrollRect final : public Component {
 public:
  Handle<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of the speed left after a second
  float dragThreshold = 10.0f;      // screen pixels

  // run-time: screen pixels a second while gliding.
  Vec2 velocity{};

  // From UiInput, in screen pixels.
  void BeginDrag();
  void Drag(Vec2 screenDelta);
  void EndDrag();
  bool IsDragging() const { return dragging_; }

  // Moves the content by up to `screenDelta` within its edges; returns the
  // move made.
  Vec2 ScrollBy(Vec2 screenDelta);
  // How far down (or along) the content is shown: 0 at its top (left) edge,
  // 1 at its bottom (right) edge; 0 when it does not scroll on that axis.
  Vec2 NormalizedPosition() const;

  static void Reflect(TypeBuilder<ScrollRect>& b);

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The moves along each axis that keep the content's edges outside the
  // viewport's, as [low, high] in screen pixels.
  void Room(Vec2& low, Vec2& high) const;

  Handle<RectTransform> viewport_;
  bool dragging_ = false;
  Vec2 dragMoved_{};  // screen pixels moved during this frame's drags
};

}  // namespace tt
