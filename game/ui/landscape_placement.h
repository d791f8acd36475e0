#pragma once
// Where a UI element stands on a landscape screen (a desktop window wider
// than tall). The portrait layout is the authored one; this holds the few
// values that differ across a wide screen, and puts the element back when
// the window turns portrait again. A value left out keeps its portrait one.
//
// Pure presentation: the screen classes the game announces and the camera's
// relative placement are untouched.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class RectTransform;

class LandscapePlacement : public Component {
 public:
  // Marks a value the landscape layout does not change (no layout uses it).
  static constexpr float kSame = -99999.0f;

  // configured
  Vec2 anchorMin{kSame, kSame};
  Vec2 anchorMax{kSame, kSame};
  Vec2 anchor{kSame, kSame};  // both anchors at one point
  Vec2 pivot{kSame, kSame};
  Vec2 anchoredPosition{kSame, kSame};
  Vec2 sizeDelta{kSame, kSame};
  float scale = kSame;  // uniform local scale
  // run-time
  bool landscape = false;  // the layout shown now

  // Puts the element where the screen's shape wants it, if it is not there
  // yet. Runs when the element is created and each frame after; whoever
  // measures an element not yet shown (the camera framing, before the HUD
  // comes up) calls it first.
  void Place();

  static void Reflect(TypeBuilder<LandscapePlacement>& b);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Placed {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec3 scale;
  };
  void Show(bool wide);

  Handle<RectTransform> rect_;
  Placed portrait_{};
  bool placed_ = false;  // portrait_ holds the authored values
};

}  // namespace tt
