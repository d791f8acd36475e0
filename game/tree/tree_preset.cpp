#include "game/tree/tree_preset.h"

#include "engine/math/random.h"

namespace tt {

void HeightLimits::Reflect(TypeBuilder<HeightLimits>& b) { b.Field("x", &HeightLimits::x).Field("y", &HeightLimits::y); }

int TreePreset::GetRandomHeight(bool boss, bool bonusLevel) const {
  const HeightLimits& limits = boss ? heightLimitsBoss : bonusLevel ? heightLimitsBonus : heightLimits;
  return Random::Range(limits.x, limits.y);
}

void TreePreset::Reflect(TypeBuilder<TreePreset>& b) {
  b.Field("skyTopColor", &TreePreset::skyTopColor)
      .Field("skyBottomColor", &TreePreset::skyBottomColor)
      .Field("floorColor", &TreePreset::floorColor)
      .Field("debrisColor", &TreePreset::debrisColor)
      .Field("fogColor", &TreePreset::fogColor)
      .Field("heightLimits", &TreePreset::heightLimits)
      .Field("heightLimitsBoss", &TreePreset::heightLimitsBoss)
      .Field("heightLimitsBonus", &TreePreset::heightLimitsBonus);
}

}  // namespace tt
