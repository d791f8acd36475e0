#pragma once
// Pins the score pop-ups to where the blades strike: beside the bottom trunk
// of the standing tree, on the side away from the chest's spin, so a "+1"
// rises from the impact instead of appearing over the chest. The bottom
// trunk always stands at the ground (the stack sinks), so the point moves
// only with the camera and the tree's place; it is projected each frame.
//
// A pop-up never rises into the banner slot: the point is held low enough
// that a pop-up's top, risen, stays under the slot's bottom (on a wide
// screen the slot stands just above the chest).
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Camera;
class Canvas;
class RectTransform;
class TreeController;

class PopupAnchor : public Component {
 public:
  // configured
  Handle<TreeController> tree;
  float side = 1.15f;    // world units right of the stack's axis
  float height = 0.35f;  // world units above the ground
  std::vector<Handle<RectTransform>> below;  // the pop-ups stay under these
  float headroom = 0.0f;  // the pop-ups' rise and height above the point, in their own units

  static void Reflect(TypeBuilder<PopupAnchor>& b);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Handle<RectTransform> rect_;
  Handle<Canvas> canvas_;
};

}  // namespace tt
