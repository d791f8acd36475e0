/*
 * Keeps a saved index into the preset list and hands the preset in force to the rest of the game.
 * Awake prepares and announces it, a completed level may move the index on, and the other two
 * handlers set its animal bounds from the level number.
 */
#include "game/level/difficulty.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"
#include "game/framework/saved_keys.h"
#include "game/level/difficulty_preset.h"
#include "game/level/level.h"

namespace tt {

int Difficulty::Index() const { return Prefs::GetInt(SavedKeys::DifficultyIndex, 0); }

void Difficulty::SetIndex(int value) {
  const int last = static_cast<int>(difficulties.size()) - 1;
  Prefs::SetInt(SavedKeys::DifficultyIndex, std::min(value, last));
}

DifficultyPreset* Difficulty::CurrentDifficulty() { return Instance()->Current(); }

DifficultyPreset* Difficulty::Current() const {
  if (difficulties.empty()) return nullptr;
  const int last = static_cast<int>(difficulties.size()) - 1;
  // A saved 7 with three presets gives the last, index 2, and a negative one gives 0. The empty
  // list is ruled out first, as clamp needs an upper bound not below the lower.
  return difficulties[std::clamp(Index(), 0, last)];
}

// Init() comes first, so listeners get the preset with its patterns already shuffled.
void Difficulty::Awake() {
  if (DifficultyPreset* preset = Current()) preset->Init();
  // This starts the level manager's game-loaded step.
  Announce();
}

void Difficulty::Announce() { Raise(difficultyUpdatedEvent, Payload{Box(static_cast<DataAsset*>(Current()))}); }

void Difficulty::OnLevelComplete(const Payload& data) {
  const int nextLevel = data[events::LevelComplete::nextLevel];
  const int count = static_cast<int>(difficulties.size());
  // On the last preset there is no step left and nothing is announced. Before it, with a limit of
  // 10, next level 10 stays and 11 steps.
  if (Index() >= count - 1) return;
  // One step at most per completed level, however far past the limit.
  if (Current()->levelLimits.y < static_cast<float>(nextLevel)) SetIndex(Index() + 1);
  Announce();
}

void Difficulty::OnLevelDataUpdated(const Payload& data) {
  if (DifficultyPreset* preset = Current())
    preset->UpdateAnimalsCount(data[events::LevelDataUpdate::level], startingMinAnimalCount, startingMaxAnimalCount);
}

void Difficulty::OnNextTree(const Payload& data) {
  DifficultyPreset* preset = Current();
  if (preset == nullptr) return;
  // With 4 levels ahead and the default starting counts, level 5 draws from [1, 4) and its boss,
  // counted as level 9, from [2, 5).
  const int ahead = data[events::NextTree::boss] ? std::max(0, bossLevelsAhead) : 0;
  preset->UpdateAnimalsCount(Level::LevelNumber() + ahead, startingMinAnimalCount, startingMaxAnimalCount);
}

void Difficulty::Reflect(TypeBuilder<Difficulty>& b) {
  b.Name("Difficulty");
  b.Field("startingMinAnimalCount", &Difficulty::startingMinAnimalCount)
      .Field("startingMaxAnimalCount", &Difficulty::startingMaxAnimalCount)
      .Field("bossLevelsAhead", &Difficulty::bossLevelsAhead)
      .Field("difficultyUpdatedEvent", &Difficulty::difficultyUpdatedEvent)
      .Field("difficulties", &Difficulty::difficulties)
      .Method("OnLevelComplete", &Difficulty::OnLevelComplete)
      .Method("OnLevelDataUpdated", &Difficulty::OnLevelDataUpdated)
      .Method("OnNextTree", &Difficulty::OnNextTree);
}

}  // namespace tt
