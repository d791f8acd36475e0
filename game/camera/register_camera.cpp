/*
 * Adds the camera folder's two components to the type registry.
 */
#include "engine/reflect/builder.h"
#include "game/camera/camera_shake.h"
#include "game/camera/hit_stop.h"
#include "game/register_types.h"

namespace tt {

void RegisterCameraTypes() {
  Registry::Add<CameraShake>();
  Registry::Add<HitStop>();
}

}  // namespace tt
