#pragma once
// The finger (or the mouse) as three events: a tap when the pointer goes
// down, a hold in every frame it stays down, a release when it comes up.
// Presses on the interface are filtered out, so a button never throws. It
// starts frozen.
//
// The over-the-interface check asks about every touch and, when no finger
// is down, about the mouse pointer too: with a mouse a click on a button
// must not throw either.
//
// A tree that rises holds the input too, apart from the freeze, from the
// start of its rise until it has moved in: a blade that struck a rising tree
// would cut its rise short and the move to it would never come. The rise
// advances a fixed step per rendered frame, so at a low frame rate it lasts
// longer than the level's start (which thaws the freeze) takes to come.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class GameEvent;

class InputController : public Component {
 public:
  // configured
  GameEvent* tapEvent = nullptr;          // [side]
  GameEvent* tapHoldEvent = nullptr;      // [side]
  GameEvent* tapReleasedEvent = nullptr;  // [side]
  // run-time
  bool left = false;
  bool freeze = true;
  bool treeSettling = false;  // a tree is rising or moving in
  Vec3 mousePosition{};  // viewport position of the last press

  // 1 for the left half of the screen, -1 for the right.
  int Side() const { return left ? 1 : -1; }

  void ToggleFreeze(const Payload& data);
  void ToggleFreeze(bool state);
  // [0] initial placement: only later trees unfreeze.
  void OnTreeMoved(const Payload& data);
  void OnTreeRiseStart();

  static void Reflect(TypeBuilder<InputController>& b);

 protected:
  void Update() override;

 private:
  bool IsPointerOverUI();

  // The answer last logged: -1 none yet, else 0 or 1. The log line only
  // comes when the answer changes, over the whole run: a reload does not
  // bring the same line (and its allocation) back at the first tap.
  static inline int loggedAnswer_ = -1;
};

}  // namespace tt
