#include "engine/loop/frame_loop.h"

#include "engine/audio/audio.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/math/time.h"
#include "engine/prefs/prefs.h"
#include "engine/routine/scheduler.h"
#include "engine/services/ad_sdk.h"
#include "engine/ui/ui_input.h"

namespace tt {

void FrameLoop::Step(float realDeltaSeconds) {
  Time::Advance(realDeltaSeconds);
  if (pollInput) pollInput();
  // Right after the backends fed the pointer, so the UI knows what it covers
  // before any component asks whether a tap landed on it.
  UiInput::Process();
  Scene& scene = SceneManager::Active();
  scene.RunStarts();
  scene.RunUpdates();
  RoutineScheduler::Step();
  DelayedCalls::Step();
  if (triggerContacts) triggerContacts();
  SceneManager::Active().RunLateUpdates();
  SceneManager::Active().CollectGarbage();
  SceneManager::RunPendingLoad();
  Audio::Update(realDeltaSeconds);
  AdSdk::Update(realDeltaSeconds);
  Prefs::Tick(realDeltaSeconds);
  if (draw) draw();
  Input::EndFrame();
}

}  // namespace tt
