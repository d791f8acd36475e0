#pragma once
// The one place the game's motion effects ask whether the player wants less
// motion (no camera shake, no punches or flashes, shorter tweens). The saved
// setting is an int, 1 for on, under `kReducedMotionKey`.
#include "engine/prefs/prefs.h"

namespace tt {

inline constexpr const char* kReducedMotionKey = "ReducedMotion";

inline bool ReducedMotion() { return Prefs::GetInt(kReducedMotionKey, 0) == 1; }

}  // namespace tt
