#pragma once
// The look of one zone and the heights of its trees: sky, fog, ground and
// debris, the two looks of ordinary trunks (and of a boss tree's trunks),
// the look of the top trunk and the chest of ordinary and boss trees.
//
// A sky material is read as a gradient: its `color` is the zenith and its
// `emission` the horizon and the ground below it.
#include <vector>

#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"
#include "game/tree/tree_variant_data.h"

namespace tt {

class Material;

// Ordinary trunks of a tree: a random count in [x, y); y == x gives x.
struct HeightLimits {
  int x = 0;
  int y = 0;
  static void Reflect(TypeBuilder<HeightLimits>& b);
};

class TreePreset : public DataAsset {
 public:
  // configured
  Material* skyMaterial = nullptr;
  Material* floorMaterial = nullptr;
  Material* debrisMaterial = nullptr;
  Color fogColor = Color::White();
  HeightLimits heightLimits;
  HeightLimits heightLimitsBoss;
  HeightLimits heightLimitsBonus;
  std::vector<TreeVariantData> visualVariants;      // [0] top trunk, [1] and [2] ordinary trunks
  std::vector<TreeVariantData> visualVariantsBoss;  // [0] and [1] a boss tree's trunks
  std::vector<ChestVariantData> chestVarinats;      // [0] ordinary chest, [1] boss chest

  // A boss tree takes the boss heights even on a bonus level.
  int GetRandomHeight(bool boss, bool bonusLevel) const;
  // The first look is drawn with probability 0.6, the second with 0.4.
  const TreeVariantData& GetRandomVisualVariant(bool boss) const;
  const TreeVariantData& GetTopTrunkVariant() const;
  const ChestVariantData& GetChestVisualVariant(bool boss) const;

  static void Reflect(TypeBuilder<TreePreset>& b);
};

}  // namespace tt
