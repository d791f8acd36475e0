#include "game/register_types.h"

#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "game/framework/game_event.h"
#include "game/framework/limits.h"
#include "game/framework/pool.h"

namespace tt {

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Engine
  Registry::Add<Transform>("Transform");
  // Framework
  Registry::Add<GameEvent>("GameEvent");
  Registry::Add<EventData>("EventData");
  Registry::Add<GameEventTrigger>("GameEventTrigger");
  Registry::Add<PoolItem>("PoolItem");
  Registry::Add<LayersPool>("LayersPool");
  Registry::Add<QuaternionLimits>("QuaternionLimits");
  Registry::Add<FloatLimit>("FloatLimit");
  Registry::Add<Vec3Limits>("Vec3Limits");

  RegisterAnimalTypes();  // first: the difficulty presets name movement patterns
  RegisterTreeTypes();  // before level: its tree presets name trunk looks
  RegisterLevelTypes();
  RegisterAudioTypes();
  RegisterServiceTypes();
  RegisterUiTypes();
  RegisterFaderTypes();
  RegisterHudTypes();
  RegisterRenderTypes();
  RegisterAnimationTypes();  // after render: it names animators and particles
}

}  // namespace tt
