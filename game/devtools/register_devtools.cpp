/*
 * Adds the developer components to the reflection registry in one call; the list is written by
 * hand, so a new component needs its own line here.
 */
#include "engine/reflect/builder.h"
#include "game/devtools/debug_field.h"
#include "game/devtools/debug_field_listener.h"
#include "game/devtools/developer_aids.h"
#include "game/devtools/developer_panel.h"
#include "game/register_types.h"

namespace tt {

void RegisterDevtoolTypes() {
  Registry::Add<DebugField>();
  Registry::Add<DebugInputField>();
  Registry::Add<DebugToggleField>();
  Registry::Add<DebugFieldListener>();
  Registry::Add<DeveloperPanel>();
  Registry::Add<PauseEditor>();
  Registry::Add<calltest>();
  Registry::Add<ExampleClass>();
}

}  // namespace tt
