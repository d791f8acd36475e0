#include "engine/reflect/builder.h"
#include "game/level/difficulty.h"
#include "game/level/difficulty_preset.h"
#include "game/level/level_manager.h"
#include "game/level/score_animation.h"
#include "game/level/stats.h"
#include "game/register_types.h"
#include "game/tree/tree_preset.h"
#include "game/tree/zoning_controller.h"
#include "game/ui/ui_manager.h"

namespace tt {

void RegisterLevelTypes() {
  Registry::Add<Range>("Range");
  Registry::Add<DifficultyPreset>("DifficultyPreset");
  Registry::Add<Difficulty>("Difficulty");
  Registry::Add<LevelManager>("LevelManager");
  Registry::Add<ScoreAnimation>("ScoreAnimation");
  Registry::Add<ScoreAnimationPool>("ScoreAnimationPool");
  Registry::Add<Stats>("Stats");
  Registry::Add<HeightLimits>("HeightLimits");
  Registry::Add<TreePreset>("TreePreset");
  Registry::Add<ZoningController>("ZoningController");
  Registry::Add<UIManager>("UIManager");
}

}  // namespace tt
