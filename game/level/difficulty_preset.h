#pragma once
// One step of the difficulty ladder: how many trees a level has, which rings
// the animals use, how many animals come and how they move.
#include <vector>

#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"

namespace tt {

class MovementPattern;

// One weighted entry of a draw: a tree count or a layer number.
struct Range {
  int count = 0;
  float weight = 0;

  int Count() const { return count; }
  float Weight() const { return weight; }

  static void Reflect(TypeBuilder<Range>& b);
};

class DifficultyPreset : public DataAsset {
 public:
  // configured
  int maxLayer = 1;
  Vec2 levelLimits{};  // y: the last level number this preset covers
  std::vector<MovementPattern*> patterns;
  std::vector<Range> treeCountRanges;
  std::vector<Range> layersRange;
  // run-time, reset by Init at every scene load
  int patternIndex = 0;
  int minAnimalsCount = 0;  // included
  int maxAnimalsCount = 0;  // excluded

  int MaxLayer() const { return maxLayer; }
  Vec2 LevelLimits() const { return levelLimits; }

  // Reshuffles the patterns and restarts their cycle.
  void Init();
  int GetTreeCount() const;
  int GetLayer(int maxAvailableLayer) const;
  void UpdateAnimalsCount(int levelNumber, int minCount, int maxCount);

  // A fresh draw in [minAnimalsCount, maxAnimalsCount) at every read.
  int AnimalsCount() const;
  // Not random despite the name: a fixed cycle over the shuffled list.
  MovementPattern* RandomPattern();

  // The weighted draw; 0 when nothing is chosen (weights summing to 0, or
  // float error leaving the running total just below the draw).
  static int GetWeightedCount(const std::vector<Range>& ranges);

  static void Reflect(TypeBuilder<DifficultyPreset>& b);
};

}  // namespace tt
