/*
 * Turns the primary pointer into tap, hold and release events, all carrying Side(). Update polls
 * the pointer each frame unless one of two independent locks is set: `freeze`, which callers
 * switch, and `treeSettling`, set when the tree starts to rise and cleared by OnTreeMoved. A press
 * fixes the position and `left`; hold and release do not measure them again.
 */
#include "game/player/input_controller.h"

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/builder.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_input.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"

namespace tt {

namespace {

// The primary pointer: the first finger, else the left mouse button.
bool PointerWentDown() {
  // While any finger is down the mouse is not consulted, here and in the helpers below.
  if (Input::TouchCount() > 0) return Input::GetTouch(0).phase == TouchPhase::Began;
  return Input::GetMouseButtonDown(0);
}
bool PointerHeld() {
  if (Input::TouchCount() > 0) {
    const TouchPhase p = Input::GetTouch(0).phase;
    // A finger that lifts is still listed in that frame with an ending phase, so a touch count
    // above zero alone does not mean held.
    return p != TouchPhase::Ended && p != TouchPhase::Canceled;
  }
  return Input::GetMouseButton(0);
}
bool PointerCameUp() {
  if (Input::TouchCount() > 0) {
    const TouchPhase p = Input::GetTouch(0).phase;
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
  }
  return Input::GetMouseButtonUp(0);
}
Vec2 PointerPosition() { return Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition(); }

}  // namespace

void InputController::Update() {
  if (freeze || treeSettling) return;
  if (PointerWentDown()) {
    // Leaves the whole update, so a press on a widget raises no hold in that frame either and
    // keeps the earlier `left`.
    if (IsPointerOverUI()) return;
    const Vec2 p = PointerPosition();
    const Vec3 screen{p.x, p.y, 0.0f};
    if (const Camera* cam = Camera::main()) {
      mousePosition = cam->ScreenToViewportPoint(screen);
    } else {
      // Without a main camera the pixels are divided by the screen size, with 1 standing in for a
      // size of zero.
      mousePosition = {p.x / float(Screen::width() > 0 ? Screen::width() : 1),
                       p.y / float(Screen::height() > 0 ? Screen::height() : 1), 0.0f};
    }
    // On a screen 1080 wide, a tap at x = 270 gives 0.25 and counts as left; exactly 0.5 counts as
    // right.
    left = mousePosition.x < 0.5f;
    Raise(tapEvent, Payload{Box(Side())});
  }
  // Not an else: the frame of a press raises the tap and then the hold.
  if (PointerHeld()) {
    if (IsPointerOverUI()) return;
    Raise(tapHoldEvent, Payload{Box(Side())});
  }
  if (PointerCameUp() && !IsPointerOverUI()) Raise(tapReleasedEvent, Payload{Box(Side())});
}

bool InputController::IsPointerOverUI() {
  bool over = false;
  // A second finger resting on a button blocks the first finger's press too.
  for (int i = 0; i < Input::TouchCount() && !over; ++i) over = UiInput::IsPointerOverUI(Input::GetTouch(i).fingerId);
  if (Input::TouchCount() == 0) over = UiInput::IsPointerOverUI(UiInput::kMousePointer);
  const int answer = over ? 1 : 0;
  // This runs several times a frame, so only a change of the answer is logged.
  if (answer != loggedAnswer_) {
    loggedAnswer_ = answer;
    Log::Dev(over ? "Debug: Tapping UI? true" : "Debug: Tapping UI? false");
  }
  return over;
}

// For a caller that hands the state over as a payload of its own.
constexpr PayloadSlot<bool> kFrozen{0, "frozen"};

// Despite the name, both overloads set the state they are given; repeating a call changes nothing.
void InputController::ToggleFreeze(const Payload& data) { freeze = data[kFrozen]; }
void InputController::ToggleFreeze(bool state) { freeze = state; }

void InputController::OnTreeMoved(const Payload& data) {
  treeSettling = false;
  // The initial step ends the settling but leaves a freeze in force; only a later move lifts it.
  if (!data[events::TreeMoved::initialStep]) freeze = false;
}

void InputController::OnTreeRiseStart() { treeSettling = true; }

void InputController::Reflect(TypeBuilder<InputController>& b) {
  b.Name("InputController");
  // ToggleFreeze is registered twice under one name, and the casts pick the overload, since its
  // bare address would be ambiguous.
  b.Field("tapEvent", &InputController::tapEvent)
      .Field("tapHoldEvent", &InputController::tapHoldEvent)
      .Field("tapReleasedEvent", &InputController::tapReleasedEvent)
      .Field("left", &InputController::left)
      .Field("freeze", &InputController::freeze)
      .Field("treeSettling", &InputController::treeSettling)
      .Field("mousePosition", &InputController::mousePosition)
      .Method("ToggleFreeze", static_cast<void (InputController::*)(const Payload&)>(&InputController::ToggleFreeze))
      .Method("ToggleFreeze", static_cast<void (InputController::*)(bool)>(&InputController::ToggleFreeze))
      .Method("OnTreeMoved", &InputController::OnTreeMoved)
      .Method("OnTreeRiseStart", &InputController::OnTreeRiseStart);
}

}  // namespace tt
