#include "engine/reflect/builder.h"
#include "game/powerups/fullscreen_power_effect.h"
#include "game/register_types.h"

namespace tt {

void RegisterPowerupTypes() { Registry::Add<FullscreenPowerEffect>(); }

}  // namespace tt
