/*
 * Takes the main camera on activation and faces its position every late update; without a camera
 * the object keeps its last rotation.
 */
#include "game/ui/billboard.h"

#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/render/camera.h"

namespace tt {

void Billboard::OnEnable() { cam = Handle<Camera>(Camera::main()); }

void Billboard::LateUpdate() {
  Camera* camera = cam.get();
  if (camera == nullptr) return;
  transform().LookAt(camera->transform().position());
}

void Billboard::Reflect(TypeBuilder<Billboard>& b) {
  b.Name("Billboard");
  b.Field("cam", &Billboard::cam);
}

}  // namespace tt
