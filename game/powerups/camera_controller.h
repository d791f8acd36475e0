#pragma once
// The game camera's field of view: wider in fever mode, eased over
// `timeLimit`. When created it also starts the social SDK's app events.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Camera;

class CameraController : public Component {
 public:
  static constexpr const char* kInitFailedLine = "CameraController: Can't initialize the social SDK";

  // configured
  float timeLimit = 0.5f;
  Vec2 fovLimits{70.0f, 60.0f};  // x in fever mode, y outside it (degrees)
  // run-time: the camera on the same object
  Handle<Camera> cam;

  // Element 0: fever mode on. A change in progress is abandoned where it stands.
  void OnFeverModeStateChanged(const Payload& data);

  static void Reflect(TypeBuilder<CameraController>& b);

 protected:
  void Awake() override;

 private:
  Routine ChangeFov(float target);
};

}  // namespace tt
