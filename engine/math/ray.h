#pragma once
#include "engine/math/vec.h"

namespace tt {

// A half-line; `direction` is of unit length.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tt
