#pragma once
// One frame of the engine, called once a frame through the program's Tick()
// (a plain loop on desktop and headless, the browser's animation frame on the
// web, the tests). Nothing in it blocks. It sits above every other engine
// folder, since a frame touches all of them.
#include <functional>

namespace tt {

class FrameLoop {
 public:
  // Order: time, input, UI pointer routing, first-frame steps, per-frame
  // steps, routines, delayed calls, trigger contacts, late steps,
  // end-of-frame removals and scene load, audio, preferences flush, draw.
  static void Step(float realDeltaSeconds);

  // Phases that live outside the engine's own folders (input backends,
  // physics, drawing).
  static inline std::function<void()> pollInput;
  static inline std::function<void()> triggerContacts;
  static inline std::function<void()> draw;
};

}  // namespace tt
