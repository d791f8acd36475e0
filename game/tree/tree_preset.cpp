/*
 * Picks the height and looks of a zone's trees from lists set in data. The height is drawn from
 * one of three ranges, and the looks go through Entry, which turns a missing list entry into an
 * empty look instead of reading past the end.
 */
#include "game/tree/tree_preset.h"

#include "engine/math/random.h"
#include "engine/reflect/builder.h"
#include "engine/render/material.h"

namespace tt {

namespace {
// A preset short of looks draws nothing rather than crashing the tree.
const TreeVariantData kNoLook{};
const ChestVariantData kNoChest{};

// Returns a reference, so the fallback must outlive the call; the two namespace constants do, a
// temporary would dangle.
template <class T, class D>
const T& Entry(const std::vector<T>& list, size_t index, const D& fallback) {
  return index < list.size() ? list[index] : fallback;
}
}  // namespace

void HeightLimits::Reflect(TypeBuilder<HeightLimits>& b) {
  b.Name("HeightLimits");
  b.Field("x", &HeightLimits::x).Field("y", &HeightLimits::y);
}

int TreePreset::GetRandomHeight(bool boss, bool bonusLevel) const {
  const HeightLimits& limits = boss ? heightLimitsBoss : bonusLevel ? heightLimitsBonus : heightLimits;
  return Random::Range(limits.x, limits.y);
}

const TreeVariantData& TreePreset::GetRandomVisualVariant(bool boss) const {
  // One draw serves both kinds of tree, but ordinary looks start at index 1 because 0 is the top
  // trunk: a draw of 0.7 gives index 2 there and index 1 for a boss.
  const bool second = Random::value() > 0.6f;
  if (boss) return Entry(visualVariantsBoss, second ? 1 : 0, kNoLook);
  return Entry(visualVariants, second ? 2 : 1, kNoLook);
}

const TreeVariantData& TreePreset::GetTopTrunkVariant() const { return Entry(visualVariants, 0, kNoLook); }

const ChestVariantData& TreePreset::GetChestVisualVariant(bool boss) const {
  return Entry(chestVarinats, boss ? 1 : 0, kNoChest);
}

void TreePreset::Reflect(TypeBuilder<TreePreset>& b) {
  b.Name("TreePreset");
  b.Field("skyMaterial", &TreePreset::skyMaterial)
      .Field("floorMaterial", &TreePreset::floorMaterial)
      .Field("debrisMaterial", &TreePreset::debrisMaterial)
      .Field("fogColor", &TreePreset::fogColor)
      .Field("heightLimits", &TreePreset::heightLimits)
      .Field("heightLimitsBoss", &TreePreset::heightLimitsBoss)
      .Field("heightLimitsBonus", &TreePreset::heightLimitsBonus)
      .Field("visualVariants", &TreePreset::visualVariants)
      .Field("visualVariantsBoss", &TreePreset::visualVariantsBoss)
      .Field("chestVarinats", &TreePreset::chestVarinats);
}

}  // namespace tt
