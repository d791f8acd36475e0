/*
 * Adds the camera's shake component, CameraShake, to the type registry.
 */
#include "engine/reflect/builder.h"
#include "game/camera/camera_shake.h"
#include "game/register_types.h"

namespace tt {

void RegisterCameraTypes() { Registry::Add<CameraShake>(); }

}  // namespace tt
