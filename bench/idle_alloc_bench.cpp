// Heap allocations per frame of the real game scene standing idle (the tree
// built, its animals circling), headless. The goal is zero in steady play.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/game_setup.h"
#include "engine/loop/frame_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_context.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_renderer.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tt {

static void BM_IdleSceneAllocationsPerFrame(benchmark::State& state) {
  Log::SetEcho(false);
  Prefs::DeleteAll();
  NullRenderDevice device;
  RenderContext::SetDevice(&device);
  SetUpGame(TT_BENCH_ASSETS);
  FrameDesc frame;
  UiRenderer ui;
  FrameLoop::draw = [&] {
    BuildFrame(SceneManager::Active(), frame, 540, 960);
    ui.Append(frame);
    device.Render(frame);
  };
  SceneManager::LoadNow(0);
  for (int i = 0; i < 240; ++i) FrameLoop::Step(Time::kHeadlessFrame);  // grown, settled, buffers warm
  long frames = 0;
  long before = g_allocations.load();
  for (auto _ : state) {
    FrameLoop::Step(Time::kHeadlessFrame);
    ++frames;
  }
  long allocations = g_allocations.load() - before;
  state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
  FrameLoop::draw = nullptr;
  TearDownGame();
  RenderContext::SetDevice(nullptr);
}
BENCHMARK(BM_IdleSceneAllocationsPerFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace tt
