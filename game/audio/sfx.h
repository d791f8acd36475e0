#pragma once
// Every sound the game plays, by kind. Other code never names a clip: it
// asks the sound manager for a kind, and the sound manager's data says which
// clips the kind has.
#include <cstdint>

#include "engine/reflect/enum_names.h"

namespace tt {

enum class SFX : int32_t {
  Click = 0,
  Shoot = 1,
  HitAnimal = 2,
  HitTree = 3,
  TreeGrow = 4,
  TreeStump = 5,
  FeverMode = 6,
  PowerUp = 7,
  TreeComplete = 8,
  LevelComplete = 9,
  CamMove = 10,
  Prize = 11,
  PrizeBoss = 12,
  HitRhythm = 13,
  ShootFever = 14,
  LastChance = 15,
  Wheel = 16,
  // The game's own answers beyond the list above.
  NearMiss = 17,     // a blade passing close by an animal: a whoosh and a pop
  TrunkBreak = 18,   // a trunk's last hit: a crack, not another knock
  CooldownTap = 19,  // a tap the cooldown swallowed: a soft tick
  StarPop = 20,      // a level's stars landing one by one, each a note higher
};

}  // namespace tt

TT_ENUM_NAMES(tt::SFX, "Click", "Shoot", "HitAnimal", "HitTree", "TreeGrow", "TreeStump", "FeverMode", "PowerUp",
              "TreeComplete", "LevelComplete", "CamMove", "Prize", "PrizeBoss", "HitRhythm", "ShootFever", "LastChance",
              "Wheel", "NearMiss", "TrunkBreak", "CooldownTap", "StarPop")
