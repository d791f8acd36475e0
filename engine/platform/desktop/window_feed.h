#pragma once
// Hands one poll of the window's input to the engine's Input and UI.
//
// The real mouse shares the one pointer with the taps the built-in player
// and scripts feed: it is passed on as it moves and clicks, never as a
// position read every frame, so a mouse resting over the window leaves a
// fed tap where it landed.
#include "engine/math/vec.h"
#include "engine/platform/desktop/glfw_window.h"

namespace tt {

// `fieldOrigin`: the play field's bottom-left corner in framebuffer pixels
// (the field fills the window today, so the origin is zero).
// `focusEvents` false: the window's focus is nobody's business (a run a
// script or the built-in player drives; windows opened beside it take the
// focus, and no person looked away).
void FeedWindowInput(const WindowInput& in, Vec2 fieldOrigin, bool focusEvents = true);

// The window's own keys, whatever screen shows: F11 turns fullscreen on or
// off, Ctrl+Q quits as closing the window does (saved on the way out).
void ApplyWindowKeys(const WindowInput& in, GlfwWindow& window);

}  // namespace tt
