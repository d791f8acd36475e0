#pragma once
// Advances every running routine once a frame, after the per-frame steps.
// A routine's owner is any tracked target (a component, in the engine): the
// scheduler only needs to know when it is gone and to tell owners apart.
#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "engine/routine/routine.h"

namespace tt {

class RoutineScheduler {
 public:
  static RoutineHandle Start(Tracked* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAll(const Tracked* owner);
  static void Pause(RoutineHandle handle);
  static void Resume(RoutineHandle handle);
  static bool IsRunning(RoutineHandle handle);
  static bool IsPaused(RoutineHandle handle);
  static size_t Count();

  static void Step();
  // Drops every routine at once (shutdown, tests).
  static void Clear();

  // Used by awaiters: the routine being resumed right now.
  static void SetFrameWait(Routine::HandleType h);
  static bool StartChild(Routine::HandleType parent, Routine child);

 private:
  // Routines sit in slots that are reused once they end; an id carries its
  // slot in the low half and a serial in the high half, so finding one is an
  // index and an id of an ended routine never matches the slot's next one.
  struct Entry {
    uint64_t id = 0;      // 0: a free slot
    uint64_t parent = 0;  // the routine waiting on this one as its child
    const Tracked* owner = nullptr;
    Handle<Tracked> ownerHandle;
    Routine::HandleType coroutine;
    long waitFrame = 0;  // the frame in which the current wait began
    bool paused = false;
    bool stopped = false;
    bool running = false;
  };
  static Entry* Find(uint64_t id);
  static uint64_t Add(const Tracked* owner, const Handle<Tracked>& ownerHandle, Routine::HandleType coroutine,
                      uint64_t parent);
  static void Run(uint64_t id);
  static void Finish(uint64_t id);
  static void Sweep();

  static inline std::vector<Entry> slots_;
  static inline std::vector<uint32_t> freeSlots_;
  static inline std::vector<uint32_t> order_;  // live slots, in the order their routines started
  static inline uint32_t nextSerial_ = 1;
  static inline std::vector<uint64_t> runningStack_;
  static inline int depth_ = 0;
};

}  // namespace tt
