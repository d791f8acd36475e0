/*
 * Runs both registrations in one call, before SetUpGame loads any data.
 */
#include "app/register_types.h"

#include "engine/register_engine_types.h"
#include "game/register_types.h"

namespace tt {

void RegisterTypes() {
  RegisterEngineTypes();
  RegisterGameTypes();
}

}  // namespace tt
