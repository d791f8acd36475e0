#pragma once
// One frame of the game, called once a frame by the platform (a plain loop on
// desktop and headless, the browser's animation frame on the web). Nothing in
// it blocks.
#include <functional>
#include <vector>

namespace tt {

class FrameLoop {
 public:
  // Order: time, input, UI pointer routing, first-frame steps, per-frame
  // steps, routines, delayed calls, trigger contacts, late steps,
  // end-of-frame removals and scene load, preferences flush, draw.
  static void Step(float realDeltaSeconds);

  // Phases that live outside the core (input backends, physics, drawing).
  static inline std::function<void()> pollInput;
  // Runs right after pollInput, so the UI sees this frame's pointer before
  // any component asks whether a tap landed on it.
  static inline std::function<void()> uiInput;
  static inline std::function<void()> triggerContacts;
  static inline std::function<void()> draw;
  static inline std::function<void(float)> afterFrame;
};

}  // namespace tt
