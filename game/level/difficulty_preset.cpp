#include "game/level/difficulty_preset.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/reflect/builder.h"
#include "game/framework/extensions.h"
#include "game/framework/movement_pattern.h"

namespace tt {

namespace {

// The weighted draw over the entries of `ranges` that `keep` accepts, without
// collecting them first. The draw is made even when it is not needed, so the
// random sequence does not depend on how many entries there are.
template <class Keep>
int WeightedDraw(const std::vector<Range>& ranges, Keep keep) {
  const float r = Random::value();
  const Range* first = nullptr;
  int kept = 0;
  float sum = 0;
  for (const Range& e : ranges) {
    if (!keep(e)) continue;
    if (first == nullptr) first = &e;
    ++kept;
    sum += e.weight;
  }
  if (first == nullptr) return 0;
  if (kept < 2) return first->count;
  float running = 0;
  for (const Range& e : ranges) {
    if (!keep(e)) continue;
    running += e.weight / sum;
    if (r <= running) return e.count;
  }
  return 0;
}

}  // namespace

void Range::Reflect(TypeBuilder<Range>& b) {
  b.Name("Range");
  b.Field("count", &Range::count).Field("weight", &Range::weight);
}

void DifficultyPreset::Init() {
  patternIndex = 0;
  // The run's own generator, so a seeded run deals the same patterns.
  patterns = EnumerableExtensions::Shuffle(&patterns, &Random::Generator()).ToList();
}

int DifficultyPreset::GetWeightedCount(const std::vector<Range>& ranges) {
  return WeightedDraw(ranges, [](const Range&) { return true; });
}

int DifficultyPreset::GetTreeCount() const { return GetWeightedCount(treeCountRanges); }

int DifficultyPreset::GetLayer(int maxAvailableLayer) const {
  if (layersRange.empty()) return 0;
  if (layersRange.size() < 2) return layersRange.front().count;
  auto allowed = [maxAvailableLayer](const Range& e) { return e.count <= maxAvailableLayer; };
  if (std::none_of(layersRange.begin(), layersRange.end(), allowed)) return 0;
  return WeightedDraw(layersRange, allowed);
}

void DifficultyPreset::UpdateAnimalsCount(int levelNumber, int minCount, int maxCount) {
  // The lower bound rises every 7 levels and the upper every 4, until the
  // clamps hold them.
  minAnimalsCount = std::clamp(minCount + levelNumber / 7, 1, 3);
  maxAnimalsCount = std::clamp(maxCount + levelNumber / 4, 2, 9);
}

int DifficultyPreset::AnimalsCount() const { return Random::Range(minAnimalsCount, maxAnimalsCount); }

MovementPattern* DifficultyPreset::RandomPattern() {
  if (patterns.empty()) return nullptr;
  ++patternIndex;
  if (patternIndex >= static_cast<int>(patterns.size())) patternIndex = 0;
  return patterns[patternIndex];
}

void DifficultyPreset::Reflect(TypeBuilder<DifficultyPreset>& b) {
  b.Name("DifficultyPreset");
  b.Field("maxLayer", &DifficultyPreset::maxLayer)
      .Field("levelLimits", &DifficultyPreset::levelLimits)
      .Field("patterns", &DifficultyPreset::patterns)
      .Field("treeCountRanges", &DifficultyPreset::treeCountRanges)
      .Field("layersRange", &DifficultyPreset::layersRange);
}

}  // namespace tt
