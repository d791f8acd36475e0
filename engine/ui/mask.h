#pragma once
// Clips everything under its object to its rect on screen: children outside
// it are neither drawn nor hit by the pointer. Masks nest by intersecting.
// The clip is the rect's screen bounds, so a rotated mask clips to the box
// around it. The object's own graphics are not clipped (a panel behind a
// list still shows its outline).
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Mask final : public Component {
 public:
  static void Reflect(TypeBuilder<Mask>& b);
};

}  // namespace tt
