#pragma once
// Pointer routing for the UI, once a frame right after the backends fed
// their input: hit-tests the live UI topmost first (canvas groups that do
// not block raycasts let pointers through), presses the selectable on or
// above the graphic hit, clicks it when the pointer comes up over the same
// one, moves keyboard focus, and feeds typed text to a focused input field.
//
// Touches are routed by finger id; the mouse (pointer id -1) only while no
// touch is down, since touch screens report both for one finger.
#include <string>
#include <string_view>

#include "engine/math/vec.h"

namespace tt {

class Graphic;
class Selectable;

class UiInput {
 public:
  static constexpr int kMousePointer = -1;

  // The frame step, run by the frame loop.
  static void Process();

  // Whether the pointer was over a UI element that takes hits when this
  // frame's input was routed (before any click of this frame changed the UI).
  // Without a finger id: the first touch, or the mouse when no touch is down.
  static bool IsPointerOverUI();
  static bool IsPointerOverUI(int fingerId);

  // A fresh hit test against the UI as it is now.
  static Graphic* Raycast(Vec2 screenPoint);

  static Selectable* Focused();
  static void Focus(Selectable* selectable);

  // Text typed since the last frame (UTF-8), from the window backend; the
  // focused input field takes it at the next routing.
  static void FeedText(std::string_view utf8);
  static std::string_view TypedText();

  // Forgets pointers, focus and typed text (tests, shutdown).
  static void Reset();
};

// The `press NAME` automation command: clicks the first Button of that name
// in the running scene that a finger could reach: active, interactable, and
// under no canvas group that lets taps through or takes no interaction.
bool PressButton(const std::string& objectName, std::string& why);

}  // namespace tt
