#include "engine/reflect/builder.h"
#include "game/powerups/fullscreen_power_effect.h"
#include "game/register_types.h"
#include "game/tree/particle_pool.h"
#include "game/tree/tree_controller.h"
#include "game/tree/tree_fx_controller.h"
#include "game/tree/tree_variant_data.h"
#include "game/tree/trunk.h"
#include "game/tree/trunk_fx.h"
#include "game/tree/trunks_pool.h"
#include "game/ui/camera_shake.h"

namespace tt {

// TreePreset and HeightLimits are declared with the level flow's types.
void RegisterTreeTypes() {
  Registry::Add<TreeVariantData>("TreeVariantData");
  Registry::Add<ChestVariantData>("ChestVariantData");
  Registry::Add<Trunk>("Trunk");
  Registry::Add<TopTrunk>("TopTrunk");
  Registry::Add<TrunksPool>("TrunksPool");
  Registry::Add<TrunkFX>("TrunkFX");
  Registry::Add<ParticlePool>("ParticlePool");
  Registry::Add<TreeFXController>("TreeFXController");
  Registry::Add<TreeController>("TreeController");
  Registry::Add<CameraShake>("CameraShake");
  Registry::Add<FullscreenPowerEffect>("FullscreenPowerEffect");
}

}  // namespace tt
