/*
 * Adds Fader to the type registry under the name "Fader".
 */
#include "engine/reflect/builder.h"
#include "game/ui/fader.h"

namespace tt {

void RegisterFaderTypes() { Registry::Add<Fader>("Fader"); }

}  // namespace tt
