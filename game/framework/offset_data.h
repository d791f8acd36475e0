#pragma once
// Positions picked by index (screen classes, placements).
#include <vector>

#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

struct OffsetData {
  std::vector<Vec3> positions;

  Vec3 GetPositionAt(int index) const { return positions[static_cast<size_t>(index)]; }

  static void Reflect(TypeBuilder<OffsetData>& b);
};

}  // namespace tt
