/*
 * Tests how a difficulty preset makes its random choices: weighted counts, tree layers up to a
 * limit, animal counts that grow with the level, and movement patterns taken in turn. The draws
 * come from the global random generator, which the fixture seeds before each test so results
 * repeat. That shared sequence also makes the number of draws part of the contract, not just the
 * values returned.
 */
#include "game/level/difficulty_preset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/math/random.h"
#include "game/framework/movement_pattern.h"

namespace tt {
namespace {

std::vector<Range> Ranges(std::initializer_list<std::pair<int, float>> entries) {
  std::vector<Range> out;
  for (auto [count, weight] : entries) out.push_back(Range{count, weight});
  return out;
}

class DifficultyPresetTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::InitState(7); }
};

TEST_F(DifficultyPresetTest, WeightedCountFollowsTheWeights) {
  // The weights sum to 4, so the expected shares are 1/4, 1/4 and 2/4. With 40000 draws the
  // standard deviation is at most 0.0025, which puts the 0.015 tolerance six deviations out.
  const std::vector<Range> ranges = Ranges({{2, 1}, {3, 1}, {4, 2}});
  std::map<int, int> seen;
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) ++seen[DifficultyPreset::GetWeightedCount(ranges)];
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[2] / double(draws), 0.25, 0.015);
  EXPECT_NEAR(seen[3] / double(draws), 0.25, 0.015);
  EXPECT_NEAR(seen[4] / double(draws), 0.5, 0.015);
}

TEST_F(DifficultyPresetTest, WeightedCountEdgeCases) {
  for (int i = 0; i < 50; ++i) {
    // One entry always wins, whatever its weight.
    EXPECT_EQ(DifficultyPreset::GetWeightedCount(Ranges({{5, 0}})), 5);
    // Nothing can be chosen when the weights sum to 0.
    EXPECT_EQ(DifficultyPreset::GetWeightedCount(Ranges({{1, 0}, {2, 0}})), 0);
    // A zero weight is never chosen beside a positive one.
    EXPECT_EQ(DifficultyPreset::GetWeightedCount(Ranges({{1, 0}, {2, 1}})), 2);
  }
}

TEST_F(DifficultyPresetTest, SingleEntryStillDrawsSoTheSequenceDoesNotShift) {
  Random::InitState(99);
  DifficultyPreset::GetWeightedCount(Ranges({{5, 1}}));
  const float afterOne = Random::value();
  Random::InitState(99);
  // Discards one value in place of the single-entry call above. The next values match only if that
  // call drew exactly once.
  Random::value();
  EXPECT_EQ(Random::value(), afterOne);
}

TEST_F(DifficultyPresetTest, LayersAboveTheAvailableOneAreNeverDrawn) {
  DifficultyPreset preset;
  preset.layersRange = Ranges({{1, 1}, {2, 5}, {3, 5}});
  // With a limit of 1 only the first entry is left, despite its small weight. A limit of 0 leaves
  // none, and the result is 0.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(preset.GetLayer(1), 1);
  for (int i = 0; i < 200; ++i) EXPECT_LE(preset.GetLayer(2), 2);
  EXPECT_EQ(preset.GetLayer(0), 0);
  // A single entry is returned without looking at the limit.
  preset.layersRange = Ranges({{3, 1}});
  EXPECT_EQ(preset.GetLayer(1), 3);
}

TEST_F(DifficultyPresetTest, AnimalCountRangeGrowsWithTheLevel) {
  struct Case {
    int level, minStart, maxStart, min, max;
  };
  // Both steps use whole-number division. Level 7 adds 7/7 = 1 to the lower bound and 7/4 = 1 to
  // the upper, giving 2 and 4. Level 100 would give 15 and 28, and the clamps bring these to 3 and
  // 9.
  const Case cases[] = {
      {1, 1, 3, 1, 3},   // the first level
      {7, 1, 3, 2, 4},   // lower bound +1 every 7 levels, upper +1 every 4
      {28, 1, 3, 3, 9},  // 1 + 4 clamped to 3; 3 + 7 clamped to 9
      {0, 0, 0, 1, 2},   // the clamps also hold from below
      {100, 1, 3, 3, 9},
  };
  DifficultyPreset preset;
  for (const Case& c : cases) {
    preset.UpdateAnimalsCount(c.level, c.minStart, c.maxStart);
    EXPECT_EQ(preset.minAnimalsCount, c.min) << "level " << c.level;
    EXPECT_EQ(preset.maxAnimalsCount, c.max) << "level " << c.level;
  }
  preset.UpdateAnimalsCount(1, 1, 3);
  for (int i = 0; i < 100; ++i) {
    // The upper bound is exclusive: with bounds 1 and 3 the result is 1 or 2.
    const int n = preset.AnimalsCount();
    EXPECT_GE(n, 1);
    EXPECT_LT(n, 3);
  }
}

TEST_F(DifficultyPresetTest, PatternsCycleFromTheSecondOfTheShuffledList) {
  MovementPattern a, b, c;
  DifficultyPreset preset;
  preset.patterns = {&a, &b, &c};
  // A leftover index that Init has to discard, since the cycle must begin at position 1 whatever
  // was here.
  preset.patternIndex = 2;
  preset.Init();

  // Copied after Init because Init reorders the list, and the expected numbers are positions in
  // the new order.
  std::vector<MovementPattern*> shuffled = preset.patterns;
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), std::vector<MovementPattern*>{&a, &b, &c}.begin()));
  const int expected[] = {1, 2, 0, 1, 2, 0, 1};
  for (int i : expected) EXPECT_EQ(preset.RandomPattern(), shuffled[i]);

  DifficultyPreset single;
  single.patterns = {&a};
  single.Init();
  EXPECT_EQ(single.RandomPattern(), &a);
  EXPECT_EQ(single.RandomPattern(), &a);
}

}  // namespace
}  // namespace tt
