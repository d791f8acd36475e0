#pragma once
// The difficulty ladder: presets from easiest to hardest and the saved index
// of the one in force, which steps forward once a level past the preset's
// last one has been reached. Announces the preset at every scene load.
#include <vector>

#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "game/framework/singleton.h"

namespace tt {

class DifficultyPreset;
class GameEvent;

class Difficulty : public Singleton<Difficulty> {
 public:
  // configured
  int startingMinAnimalCount = 1;
  int startingMaxAnimalCount = 3;
  // A boss tree draws its animals as if the level were this many levels on:
  // the last tree of a level is its hardest, and the next level, drawn at
  // its own number, comes in easier (0: every tree alike).
  int bossLevelsAhead = 0;
  GameEvent* difficultyUpdatedEvent = nullptr;
  std::vector<DifficultyPreset*> difficulties;

  // Saved; a write stores at most the index of the last preset.
  int Index() const;
  void SetIndex(int value);

  // The preset in force; the last one when the saved index runs past the
  // list. Null only when no preset is configured.
  static DifficultyPreset* CurrentDifficulty();
  DifficultyPreset* Current() const;

  // Answers the level-complete event: [0] the number of the level to come.
  void OnLevelComplete(const Payload& data);
  // Answers the game-loaded and level-data events: [1] the level number.
  void OnLevelDataUpdated(const Payload& data);
  // Answers the next-tree event before the tree is built: [0] it is the boss.
  void OnNextTree(const Payload& data);

  static void Reflect(TypeBuilder<Difficulty>& b);

 protected:
  void Awake() override;

 private:
  void Announce();
};

}  // namespace tt
