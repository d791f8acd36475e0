/*
 * Registers the framework's events, pools, limits and patterns with the reflection registry.
 */
#include "engine/reflect/builder.h"
#include "game/framework/game_event.h"
#include "game/framework/limits.h"
#include "game/framework/movement_pattern.h"
#include "game/framework/offset_data.h"
#include "game/framework/pool.h"
#include "game/register_types.h"

namespace tt {

void RegisterFrameworkTypes() {
  Registry::Add<GameEvent>();
  Registry::Add<EventData>();
  Registry::Add<GameEventTrigger>();
  Registry::Add<PoolItem>();
  Registry::Add<LayersPool>();
  Registry::Add<QuaternionLimits>();
  // Both limits come from one template that picks its name by element type, so each instantiation
  // is added separately.
  Registry::Add<FloatLimit>();
  Registry::Add<Vec3Limits>();
  Registry::Add<OffsetData>();
  Registry::Add<MovementPattern>();
}

}  // namespace tt
