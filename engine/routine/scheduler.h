#pragma once
// Advances every running routine once a frame, after the per-frame steps.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/routine/routine.h"

namespace tt {

class Component;

class RoutineScheduler {
 public:
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAll(const Component* owner);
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
  struct Entry {
    uint64_t id;
    const Component* owner;
    Handle<Tracked> ownerHandle;
    Routine::HandleType coroutine;
    long waitFrame;  // the frame in which the current wait began
    bool paused = false;
    bool stopped = false;
    bool running = false;
  };
  static Entry* Find(uint64_t id);
  static void Run(uint64_t id);
  static void Finish(uint64_t id);
  static void Sweep();

  static inline std::vector<Entry> entries_;
  static inline uint64_t nextId_ = 1;
  static inline std::vector<uint64_t> runningStack_;
  static inline int depth_ = 0;
};

}  // namespace tt
