#include "game/level/level.h"

#include "engine/prefs/prefs.h"
#include "game/framework/saved_keys.h"
#include "game/level/difficulty_preset.h"

namespace tt {

namespace {
// Every fourth level is preceded by a bonus level of the same number.
constexpr int kBonusEvery = 4;
}  // namespace

int Level::LevelNumber() { return Prefs::GetInt(SavedKeys::LevelNumber, 1); }
void Level::SetLevelNumber(int value) { Prefs::SetInt(SavedKeys::LevelNumber, value); }
int Level::MaxTrees() { return Prefs::GetInt(SavedKeys::MaxTrees, 2); }
void Level::SetMaxTrees(int value) { Prefs::SetInt(SavedKeys::MaxTrees, value); }
bool Level::BonusLevel() { return SavedKeys::ReadFlag(SavedKeys::BonusLevel); }
void Level::SetBonusLevel(bool value) { SavedKeys::WriteFlag(SavedKeys::BonusLevel, value); }
bool Level::HasData() { return SavedKeys::ReadFlag(SavedKeys::HasData); }
void Level::SetHasData(bool value) { SavedKeys::WriteFlag(SavedKeys::HasData, value); }

void Level::GetNewLevelData(const DifficultyPreset* difficulty) {
  SetHasData(true);
  if (BonusLevel()) {
    SetMaxTrees(1);
  } else if (difficulty != nullptr) {
    SetMaxTrees(difficulty->GetTreeCount());
  }
}

void Level::OnLevelComplete() {
  SetHasData(false);
  // A bonus level keeps its number: the regular level of that number follows.
  if (!BonusLevel()) SetLevelNumber(LevelNumber() + 1);
  if (LevelNumber() % kBonusEvery != 0) {
    SetBonusLevel(false);
  } else {
    SetBonusLevel(!BonusLevel());
  }
}

}  // namespace tt
