#pragma once
// The saved state of the level being played. Every property reads or writes
// the preferences store on each access, so a crash or a reload never loses
// or doubles a step.
namespace tt {

class DifficultyPreset;

class Level {
 public:
  static int LevelNumber();
  static void SetLevelNumber(int value);
  static int MaxTrees();
  static void SetMaxTrees(int value);
  static bool BonusLevel();
  static void SetBonusLevel(bool value);
  // The tree count of the current level has been drawn.
  static bool HasData();
  static void SetHasData(bool value);

  // Draws the tree count of the current level: one tree on a bonus level,
  // otherwise from the preset. Without a preset the count stays as saved.
  static void GetNewLevelData(const DifficultyPreset* difficulty);

  // Advances to the next level: 1, 2, 3, bonus 4, 4, 5, 6, 7, bonus 8, 8 ...
  static void OnLevelComplete();
};

}  // namespace tt
