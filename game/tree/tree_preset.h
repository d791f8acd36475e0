#pragma once
// The look of one zone and the heights of its trees. The materials, trunk
// looks and chests of a zone come with the tree itself; until then the zone
// is described by its colours.
#include "engine/math/color.h"
#include "engine/reflect/builder.h"
#include "engine/reflect/data_asset.h"

namespace tt {

// Ordinary trunks of a tree: a random count in [x, y); y == x gives x.
struct HeightLimits {
  int x = 0;
  int y = 0;
  static void Reflect(TypeBuilder<HeightLimits>& b);
};

class TreePreset : public DataAsset {
 public:
  // configured
  Color skyTopColor = Color::White();
  Color skyBottomColor = Color::White();
  Color floorColor = Color::White();
  Color debrisColor = Color::White();
  Color fogColor = Color::White();
  HeightLimits heightLimits;
  HeightLimits heightLimitsBoss;
  HeightLimits heightLimitsBonus;

  // A boss tree takes the boss heights even on a bonus level.
  int GetRandomHeight(bool boss, bool bonusLevel) const;

  static void Reflect(TypeBuilder<TreePreset>& b);
};

}  // namespace tt
