#pragma once
// The benchmarks' count of heap allocations so far (operator new is replaced
// in idle_alloc_bench.cpp for the whole benchmark program).
namespace tt::bench {
long Allocations();
}  // namespace tt::bench
