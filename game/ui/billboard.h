#pragma once
// Turns its object so that its forward axis points at the main camera.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Camera;

class Billboard : public Component {
 public:
  Handle<Camera> cam;  // the main camera, taken on every activation

  static void Reflect(TypeBuilder<Billboard>& b);

 protected:
  void OnEnable() override;
  // After the per-frame steps and routines, so it sees where the camera went.
  void LateUpdate() override;
};

}  // namespace tt
