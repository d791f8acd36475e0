/*
 * Adds the animation types of the tree and the UI to the type registry, each under an explicit
 * string that repeats its class name.
 */
#include "engine/reflect/builder.h"
#include "game/register_types.h"
#include "game/tree/top_trunk_animation.h"
#include "game/tree/trunk_hit_animation.h"
#include "game/tree/victory_animation.h"
#include "game/ui/animal_hit_ui_animation.h"
#include "game/ui/animation_helper.h"
#include "game/ui/billboard.h"
#include "game/ui/coins_animation.h"
#include "game/ui/ui_animation.h"

namespace tt {

void RegisterAnimationTypes() {
  Registry::Add<TrunkHitAnimation>("TrunkHitAnimation");
  Registry::Add<TopTrunkAnimation>("TopTrunkAnimation");
  Registry::Add<VictoryAnimation>("VictoryAnimation");
  Registry::Add<TreeVictoryAnimation>("TreeVictoryAnimation");
  // The string follows the class name letter for letter. TransfomAngularMovement below does the
  // same, and its Reflect passes that same string to b.Name, so respelling one place alone would
  // make them differ.
  Registry::Add<LevelVictoyAnimation>("LevelVictoyAnimation");
  Registry::Add<AnimationHelper>("AnimationHelper");
  Registry::Add<CoinsAnimation>("CoinsAnimation");
  Registry::Add<AnimatedCoin>("AnimatedCoin");
  Registry::Add<TransfomAngularMovement>("TransfomAngularMovement");
  Registry::Add<AngularMovementAnimation>("AngularMovementAnimation");
  // The base is registered beside its variants; UIFadeAnimation's Reflect starts from it through
  // Base<UIAnimation>.
  Registry::Add<UIAnimation>("UIAnimation");
  Registry::Add<UIFadeAnimation>("UIFadeAnimation");
  Registry::Add<UIScaleAnimation>("UIScaleAnimation");
  Registry::Add<UISlideAnimation>("UISlideAnimation");
  Registry::Add<UIRotationAnimation>("UIRotationAnimation");
  Registry::Add<AnimalHitUIAnimation>("AnimalHitUIAnimation");
  Registry::Add<Billboard>("Billboard");
}

}  // namespace tt
