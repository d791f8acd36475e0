/*
 * Replays one poll's window events, in the order they came, into the engine's input and
 * application calls, and separately acts on the window's own shortcuts. Both functions only read
 * the snapshot, so feeding it twice would deliver the same events twice.
 */
#include "engine/platform/desktop/window_feed.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/ui/ui_input.h"

namespace tt {

void FeedWindowInput(const WindowInput& in, Vec2 fieldOrigin, bool focusEvents) {
  for (const WindowEvent& e : in.events) {
    switch (e.type) {
      // Positions become relative to the field: (300, 500) with an origin of (100, 0) is fed as
      // (200, 500).
      case WindowEvent::Type::PointerDown: Input::FeedPointer(e.position - fieldOrigin, true); break;
      case WindowEvent::Type::PointerUp: Input::FeedPointer(e.position - fieldOrigin, false); break;
      case WindowEvent::Type::PointerMove: Input::FeedPointerMove(e.position - fieldOrigin); break;
      case WindowEvent::Type::KeyDown: Input::FeedKey(e.key, true); break;
      case WindowEvent::Type::KeyUp: Input::FeedKey(e.key, false); break;
      case WindowEvent::Type::Paused: Application::NotifyPause(true); break;
      case WindowEvent::Type::Resumed: Application::NotifyPause(false); break;
      case WindowEvent::Type::FocusLost:
        if (focusEvents) Application::NotifyFocus(false);
        break;
      case WindowEvent::Type::FocusGained:
        if (focusEvents) Application::NotifyFocus(true);
        break;
    }
  }
  if (!in.typed.empty()) UiInput::FeedText(in.typed);
}

void ApplyWindowKeys(const WindowInput& in, GlfwWindow& window) {
  for (const WindowEvent& e : in.events) {
    if (e.type != WindowEvent::Type::KeyDown) continue;
    // Toggles once per press, as a held key brings no further KeyDown.
    if (e.key == "F11") window.SetFullscreen(!window.Fullscreen());
    if (e.key == "Q" && e.control) Application::Quit();
  }
}

}  // namespace tt
