#pragma once
// Every process-wide service of the engine back to how a fresh process finds
// it (the one list of them is in engine_reset.cpp): no scene (so no routines,
// delayed calls or scene listeners), an empty physics world with no time
// carried over, no assets, a silent null audio device without clips, an
// empty in-memory preferences store (a store opened on a file is flushed
// first), fresh time, input and UI pointers, no quit request or pause
// listeners, the SDK stand-ins closed, the default screen, no render device,
// lenient payload reads and no platform phases in the frame loop.
//
// Registered types stay, and so do phases that registration installs (trigger
// contacts): they describe the program, not a run of it. Test fixtures call
// this before and after each test; the program's shutdown ends with it.
namespace tt {

void ResetEngine();

}  // namespace tt
