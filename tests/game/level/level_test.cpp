/*
 * Tests the level progress kept in the preference store: the level number, the bonus flag, the
 * tree count and whether level data has been drawn. Level is used only through static calls, so
 * the store is the state the tests share, and the fixture empties it before and after each one.
 */
#include "game/level/level.h"

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "engine/prefs/prefs.h"
#include "game/level/difficulty_preset.h"

namespace tt {
namespace {

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::DeleteAll(); }
  void TearDown() override { Prefs::DeleteAll(); }
};

TEST_F(LevelTest, AFreshStoreIsLevelOneWithNothingDrawn) {
  EXPECT_EQ(Level::LevelNumber(), 1);
  EXPECT_EQ(Level::MaxTrees(), 2);
  EXPECT_FALSE(Level::BonusLevel());
  EXPECT_FALSE(Level::HasData());
  // Reads never write their defaults back.
  EXPECT_FALSE(Prefs::HasKey("LevelNumber"));
}

TEST_F(LevelTest, FlagsAreTrueOnlyForAStoredOne) {
  Prefs::SetInt("BonusLevel", 2);
  Prefs::SetInt("HasData", -1);
  EXPECT_FALSE(Level::BonusLevel());
  EXPECT_FALSE(Level::HasData());
  Level::SetBonusLevel(true);
  EXPECT_EQ(Prefs::GetInt("BonusLevel"), 1);
}

TEST_F(LevelTest, CompletingLevelsPlaysABonusLevelBeforeEveryFourth) {
  struct Step {
    int number;
    bool bonus;
  };
  // Completing an ordinary level raises the number, and arriving at a multiple of 4 sets the bonus
  // flag. Completing the bonus level only clears the flag, which is why 4, 8 and 12 are first met
  // with it set.
  const Step walk[] = {{2, false}, {3, false}, {4, true},  {4, false},  {5, false},  {6, false}, {7, false},
                       {8, true},  {8, false}, {9, false}, {10, false}, {11, false}, {12, true}};
  for (const Step& s : walk) {
    // Set again before each step, so the check below proves that completion clears it.
    Level::SetHasData(true);
    Level::OnLevelComplete();
    EXPECT_EQ(Level::LevelNumber(), s.number);
    EXPECT_EQ(Level::BonusLevel(), s.bonus) << "level " << s.number;
    EXPECT_FALSE(Level::HasData());
  }
}

TEST_F(LevelTest, NewLevelDataDrawsFromThePresetOrGivesABonusLevelOneTree) {
  Random::InitState(3);
  DifficultyPreset preset;
  // A single entry wins every time, so the 5 does not depend on the seed.
  preset.treeCountRanges = {Range{5, 1}};
  Level::GetNewLevelData(&preset);
  EXPECT_TRUE(Level::HasData());
  EXPECT_EQ(Level::MaxTrees(), 5);

  Level::SetBonusLevel(true);
  Level::GetNewLevelData(&preset);
  EXPECT_EQ(Level::MaxTrees(), 1);

  Level::SetBonusLevel(false);
  Level::SetMaxTrees(4);
  // Without a preset there is nothing to draw from, and the stored 4 stays.
  Level::GetNewLevelData(nullptr);
  EXPECT_EQ(Level::MaxTrees(), 4);
}

}  // namespace
}  // namespace tt
