/*
 * Puts the reflected types of the level code, plain data as well as components, into the registry
 * with one call; a new reflected type joins this list.
 */
#include "engine/reflect/builder.h"
#include "game/level/difficulty.h"
#include "game/level/difficulty_preset.h"
#include "game/level/level_manager.h"
#include "game/level/score_animation.h"
#include "game/level/stats.h"
#include "game/register_types.h"

namespace tt {

void RegisterLevelTypes() {
  Registry::Add<Range>();
  Registry::Add<DifficultyPreset>();
  Registry::Add<Difficulty>();
  Registry::Add<LevelManager>();
  Registry::Add<ScoreAnimation>();
  Registry::Add<ScoreAnimationPool>();
  Registry::Add<Stats>();
}

}  // namespace tt
