/*
 * Adds the tree module's types to the reflection registry: presets and variant data, trunks,
 * pools, controllers, and the hit, victory and burst components. Registry::Add gets nothing but
 * the type, so names, fields and methods have to come from the type itself, as in the static
 * Reflect functions of AnimationHelper and ExplosionEffect.
 */
#include "engine/reflect/builder.h"
#include "game/register_types.h"
#include "game/tree/animation_helper.h"
#include "game/tree/explosion_effect.h"
#include "game/tree/particle_pool.h"
#include "game/tree/top_trunk_animation.h"
#include "game/tree/tree_controller.h"
#include "game/tree/tree_fx_controller.h"
#include "game/tree/tree_preset.h"
#include "game/tree/tree_variant_data.h"
#include "game/tree/trunk.h"
#include "game/tree/trunk_fx.h"
#include "game/tree/trunk_hit_animation.h"
#include "game/tree/trunks_pool.h"
#include "game/tree/victory_animation.h"
#include "game/tree/zoning_controller.h"

namespace tt {

void RegisterTreeTypes() {
  Registry::Add<HeightLimits>();
  Registry::Add<TreePreset>();
  Registry::Add<ZoningController>();
  Registry::Add<TreeVariantData>();
  Registry::Add<ChestVariantData>();
  Registry::Add<Trunk>();
  Registry::Add<TopTrunk>();
  Registry::Add<TrunksPool>();
  Registry::Add<TrunkFX>();
  Registry::Add<ParticlePool>();
  Registry::Add<TreeFXController>();
  Registry::Add<TreeController>();
  // Hit and chest animations
  Registry::Add<TrunkHitAnimation>();
  Registry::Add<TopTrunkAnimation>();
  Registry::Add<VictoryAnimation>();
  Registry::Add<TreeVictoryAnimation>();
  Registry::Add<LevelVictoyAnimation>();
  Registry::Add<AnimationHelper>();
  // The trunk's burst of pieces
  Registry::Add<ExplosionEffect>();
  // ExplosionEffect::PutBack looks for this component on each body it pushed; a body without one
  // is not moved back.
  Registry::Add<ExplosionPiece>();
}

}  // namespace tt
