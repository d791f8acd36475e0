// Heap allocations per frame of the real game scene, headless: standing idle
// (the tree built, its animals circling), the frame in which a trunk is
// damaged and destroyed, with its effects, score and sounds, and frames in
// fever mode with both timed power-ups running. The goal is zero in steady
// play.
//
//   build/bench/tt_bench --benchmark_filter=Allocations
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/game_setup.h"
#include "bench/alloc_count.h"
#include "bench/game_scene_rig.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_context.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_renderer.h"
#include "game/powerups/fever_controller.h"
#include "game/powerups/powerups.h"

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

long tt::bench::Allocations() { return g_allocations.load(); }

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

// Each iteration: one trunk takes a damaging hit and then its destroying one,
// and the frame runs; then, off the count, the effects play out. The first
// trees of the run make the pools, routine frames and buffers such a frame
// needs, as a player's first minute would.
static void BM_TrunkDestroyedFrameAllocations(benchmark::State& state) {
  GameSceneRig rig;
  rig.Play();
  auto hitAndDestroy = [&] {
    Trunk* t = rig.Target();
    if (t == nullptr) return false;
    t->TakeDamage(1);
    if (t->health > 0) t->TakeDamage(t->health);
    rig.Frames(1);
    return true;
  };
  for (int i = 0; i < 40; ++i) {
    if (!hitAndDestroy()) rig.Restart();
    rig.Frames(30);
  }
  long counted = 0, hits = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    const bool hit = hitAndDestroy();
    const long made = g_allocations.load() - before;
    state.PauseTiming();
    if (hit) {
      counted += made;
      ++hits;
    } else {
      rig.Restart();
    }
    rig.Frames(30);
    state.ResumeTiming();
  }
  state.counters["allocs_per_hit_frame"] = hits ? double(counted) / double(hits) : 0.0;
  state.counters["hits"] = double(hits);
}
BENCHMARK(BM_TrunkDestroyedFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(60);

// Fever's timer and gauge, both timed power-ups' progress rings and button
// looks, the speed lines and the snowfall, all running at once. Switched on
// before the count, as a player's taps would; each iteration is one frame.
static void BM_FeverAndPowerupsFrameAllocations(benchmark::State& state) {
  GameSceneRig rig;
  rig.Play();
  Scene& scene = SceneManager::Active();
  auto* fever = scene.Find("Fever")->GetComponent<FeverController>();
  auto* doubleDamage = scene.Find("Powerups/DoubleDamage")->GetComponent<DoubleDamagePower>();
  auto* slow = scene.Find("Powerups/SlowAnimals")->GetComponent<SlowEnemyPower>();
  while (!fever->activated) fever->IncreaseGauge();
  doubleDamage->Activate();
  slow->Activate();
  rig.Frames(30);  // the headers have popped in; rings, lines and snow are under way
  long frames = 0;
  const long before = g_allocations.load();
  for (auto _ : state) {
    rig.Frames(1);
    ++frames;
  }
  const long allocations = g_allocations.load() - before;
  state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
  state.counters["all_running"] = fever->activated && doubleDamage->Active() && slow->Active() ? 1.0 : 0.0;
}
BENCHMARK(BM_FeverAndPowerupsFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(150);

}  // namespace tt
