/*
 * Finds the camera and starts the social SDK in Awake, then answers fever changes by running a
 * routine that moves the field of view frame by frame.
 */
#include "game/powerups/camera_controller.h"

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/render/camera.h"
#include "engine/services/social_sdk.h"
#include "game/framework/event_payloads.h"

namespace tt {

void CameraController::Awake() {
  cam = Handle<Camera>(GetComponent<Camera>());
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
    return;
  }
  // The callback captures nothing, so it does not depend on this component still existing when it
  // runs.
  SocialSdk::Init([] {
    if (SocialSdk::IsInitialized()) {
      SocialSdk::ActivateApp();
    } else {
      Log::Info(kInitFailedLine);
    }
  });
}

void CameraController::OnFeverModeStateChanged(const Payload& data) {
  const float target = data[events::FeverModeStateChanged::active] ? fovLimits.x : fovLimits.y;
  // Two routines running together would both write the field of view each frame.
  StopAllRoutines();
  StartRoutine(ChangeFov(target));
}

Routine CameraController::ChangeFov(float target) {
  Camera* c = cam.get();
  if (c == nullptr) co_return;
  // Starting from the present value avoids a jump when a change is interrupted: turned back at 65
  // degrees, the view eases from 65 to 60.
  const float start = c->fieldOfView;
  float elapsed = 0.0f;
  while (elapsed <= timeLimit) {
    elapsed += Time::DeltaTime();
    // Fetched again each frame, since the camera may be gone after a wait.
    if (Camera* now = cam.get())
      now->fieldOfView = Mathf::Lerp(start, target, timeLimit > 0.0f ? elapsed / timeLimit : 1.0f);
    co_await NextFrame();
  }
}

void CameraController::Reflect(TypeBuilder<CameraController>& b) {
  b.Name("CameraController")
      .Field("timeLimit", &CameraController::timeLimit)
      .Field("fovLimits", &CameraController::fovLimits)
      .Method("OnFeverModeStateChanged", &CameraController::OnFeverModeStateChanged);
}

}  // namespace tt
