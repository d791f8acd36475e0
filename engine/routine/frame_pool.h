#pragma once
// Where routine coroutine frames live. Routines start and end all through
// play (a hit flash, a dip, a fade), and a frame from the general heap each
// time would make every such frame allocate. Frames come from free lists by
// size class instead; a block, once made, stays with its class for the
// process, so play reuses the blocks its first minutes made.
#include <cstddef>

namespace tt {

class RoutineFramePool {
 public:
  // Frames above this size are rare and go to the general heap.
  static constexpr size_t kGranule = 64;
  static constexpr size_t kLargestPooled = 4096;

  static void* Allocate(size_t size);
  static void Release(void* block, size_t size) noexcept;

  // Blocks handed out and not yet released, and blocks the pool has ever
  // taken from the general heap (tests and benchmarks read them).
  static size_t InUse();
  static size_t Made();
};

}  // namespace tt
