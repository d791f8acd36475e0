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

class Button;

// Where a finger would press a button (or any selectable) now, for
// `press NAME`, the built-in player and tests: the centre of the part of the button's rect that is on
// screen and outside every mask above it, provided a tap there is routed to
// that button and it is interactable. Otherwise false, with one line saying
// what would take the tap (or why there is nothing to tap). Nothing is
// clicked: the caller taps the point through the pointer, as a person would.
// When a tap there would hit something else, `screenPoint` is that point.
bool FingerPoint(const Selectable& button, Vec2& screenPoint, std::string& why);
// The same for the first Button of that name in the running scene (an active
// one when there is one).
bool FingerPoint(const std::string& objectName, Vec2& screenPoint, std::string& why);

}  // namespace tt
