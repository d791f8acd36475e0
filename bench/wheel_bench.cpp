// The frames of a fortune-wheel spin in the real scene: the disc's step,
// the slice highlights, the pointer's tick and the tick sound, drawn as the
// headless program draws them. A spin's frames allocate nothing.
//
//   build/bench/tt_bench --benchmark_filter=Wheel
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/alloc_count.h"
#include "bench/game_scene_rig.h"
#include "game/wheel/wheel.h"

namespace tt {

static void BM_WheelSpinFrames(benchmark::State& state) {
  GameSceneRig rig;
  GameSceneRig::Frames(2);
  SceneManager::Active().Find("Wheel")->SetActive(true);
  GameSceneRig::Frames(2);
  Wheel* wheel = SceneManager::Active().Find("Wheel/Safe/Stage/Mount/Disc")->GetComponent<Wheel>();
  // One whole spin first: routine frames, voices and the draw's buffers grow.
  wheel->Spin([] {});
  while (wheel->Spinning()) GameSceneRig::Frames(1);
  long allocations = 0, frames = 0;
  double ms = 0;
  for (auto _ : state) {
    if (!wheel->Spinning()) {
      state.PauseTiming();
      wheel->Spin([] {});  // the press, not a frame
      state.ResumeTiming();
    }
    const long before = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    GameSceneRig::Frames(1);
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
  state.counters["ms_per_frame"] = frames ? ms / double(frames) : 0.0;
}
BENCHMARK(BM_WheelSpinFrames)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace tt
