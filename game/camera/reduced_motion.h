#pragma once
// The one place the game's motion effects ask whether the player wants less
// motion (no camera shake, no punches or flashes, shorter tweens): the saved
// setting the settings screen switches (game/framework/player_settings.h).
#include "game/framework/player_settings.h"

namespace tt {

inline bool ReducedMotion() { return PlayerSettings::ReducedMotion(); }

}  // namespace tt
