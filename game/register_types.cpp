/*
 * Runs the folders' registrations once per process; the flag is set before the first of them, so
 * even a nested call returns at once.
 */
#include "game/register_types.h"

namespace tt {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFrameworkTypes();
  RegisterGameAudioTypes();
  RegisterCameraTypes();
  RegisterGameUiTypes();
  RegisterLevelTypes();
  RegisterAnimalTypes();
  RegisterTreeTypes();
  RegisterPowerupTypes();
  RegisterServiceTypes();
  RegisterPlayerTypes();
  RegisterShopTypes();
  RegisterDevtoolTypes();
  RegisterWheelTypes();
  RegisterHintsTypes();
}

}  // namespace tt
