#pragma once
// Panels that spring in: each listed panel, the moment it comes on screen,
// grows from a little small, overshoots its size and settles, in about a
// third of a second of real time (a paused game's screens spring too).
// Wider than tall: the buttons stand in a column down the middle and far
// from it, so the swing across is generous while the one along stays small
// enough that a finger on a button's resting place still lands on it
// mid-spring. Under reduced motion the panels just appear.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Transform;

class UISpringAnimation : public Component {
 public:
  // configured
  std::vector<Handle<Transform>> panels;
  float timeLimit = 0.32f;
  Vec3 fromScale{0.86f, 0.94f, 1.0f};  // of its resting scale

  // The spring's share of its resting scale at progress p in [0, 1]:
  // fromScale at 0, past 1 after a third, exactly 1 (and at rest) at 1.
  Vec3 ScaleAt(float p) const;

  static void Reflect(TypeBuilder<UISpringAnimation>& b);

 protected:
  void Awake() override;
  // After every answer of the frame, so a panel shown this frame is drawn
  // small, not first at full size.
  void LateUpdate() override;

 private:
  struct Spring {
    bool shown = false;
    float elapsed = -1.0f;  // below 0: at rest
    Vec3 rest{1, 1, 1};
  };
  std::vector<Spring> springs_;  // one per panel, made on creation
};

}  // namespace tt
