#include "engine/reflect/builder.h"
#include "game/hints/first_run_hints.h"
#include "game/register_types.h"

namespace tt {

// The first run's lessons.
void RegisterHintsTypes() { Registry::Add<FirstRunHints>(); }

}  // namespace tt
