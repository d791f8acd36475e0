#include "engine/reflect/builder.h"
#include "game/register_types.h"
#include "game/ui/custom_text.h"
#include "game/ui/relative_placement.h"

namespace tt {

void RegisterHudTypes() {
  Registry::Add<CustomText>("CustomText");
  Registry::Add<ScoreText>("ScoreText");
  Registry::Add<CoinsText>("CoinsText");
  // IntText is declared once the labels it serves (coin counts in menus,
  // power-up counts) are in the scene, which the wiring check then asks for.
  Registry::Add<RelativePlacement>("RelativePlacement");
  Registry::Add<ResFixController>("ResFixController");
}

}  // namespace tt
