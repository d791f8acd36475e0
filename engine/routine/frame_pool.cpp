/*
 * Hands out memory blocks and keeps released ones on a free list per size class for reuse. Larger
 * sizes go straight to the heap both ways, so Release must be given the size that Allocate got.
 */
#include "engine/routine/frame_pool.h"

#include <array>
#include <new>

namespace tt {

namespace {

struct FreeBlock {
  // The link lies in the freed block's own memory.
  FreeBlock* next;
};

constexpr size_t kClasses = RoutineFramePool::kLargestPooled / RoutineFramePool::kGranule;

struct PoolState {
  std::array<FreeBlock*, kClasses> free{};
  size_t inUse = 0;
  size_t made = 0;
};

PoolState& S() {
  static PoolState s;
  return s;
}

// Class c holds blocks of (c + 1) granules.
size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / RoutineFramePool::kGranule; }

}  // namespace

void* RoutineFramePool::Allocate(size_t size) {
  PoolState& s = S();
  ++s.inUse;
  if (size > kLargestPooled) return ::operator new(size);
  const size_t c = ClassOf(size);
  if (FreeBlock* block = s.free[c]) {
    s.free[c] = block->next;
    return block;
  }
  ++s.made;
  // Made at full class size, so the block fits later requests of its class: kGranule + 1 bytes get
  // two granules.
  return ::operator new((c + 1) * kGranule);
}

void RoutineFramePool::Release(void* block, size_t size) noexcept {
  if (block == nullptr) return;
  PoolState& s = S();
  --s.inUse;
  if (size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  const size_t c = ClassOf(size);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = s.free[c];
  s.free[c] = freed;
}

size_t RoutineFramePool::InUse() { return S().inUse; }
size_t RoutineFramePool::Made() { return S().made; }

}  // namespace tt
